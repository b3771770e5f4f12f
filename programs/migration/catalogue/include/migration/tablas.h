// TABLAS: the first conversion step of each company: its reference tables (currencies, VAT
// kinds, zones, provinces, properties, families, payment methods, remittance accounts, groups,
// print formats, keyboards, departments and the company parameters), and with the first company
// the installation-wide tables of the destination's DBF.
#pragma once

#include <string>
#include <vector>

#include "migration/table_steps.h"

namespace migration {

// Converts the company's reference tables from the origin data folder (the origin company folder
// for level 9, origin\DBF for level 7, the origin root for levels 4 to 6) into the destination
// company folder; for the first company of the run also the installation-wide tables
// (destination root\DBF from origin root\DBF); otherwise the tables meter advances 9 times in
// their place. Steps that could not be done are recorded; always true.
bool TABLAS(const std::string& company, const std::string& origin, const RunFacts& run,
            bool first_company);

// The groups TABLAS runs, in its order; each runs its steps under the one failure policy.
// `context.folders`: destination company folder, origin data folder, destination root\DBF.
void ConvertCompanyReferenceTables(const StepContext& context);  // Divisas .. Huecos
void ConvertCurrencies(const StepContext& context);              // Divisas
void ConvertPaymentMethods(const StepContext& context);          // FPago
// The installation-wide tables of `installation` (destination root\DBF) from `origin_dbf`
// (origin root\DBF); `context` as above (level 7 reads the agenda from its data folder).
void ConvertInstallationTables(const StepContext& context, const std::string& installation,
                               const std::string& origin_dbf);
void ConvertPrintFormats(const StepContext& context);  // WCabDoc, WLinDoc, WLinDocC
void ConvertInstallationPrintTables(const StepContext& company, const std::string& installation,
                                    const std::string& origin_dbf);
// Claves; `origin_dbf` (origin root\DBF) holds the company list the contact fields come from.
void ConvertCompanyParameters(const StepContext& context, const std::string& origin_dbf);
void ConvertKeyboardTables(const StepContext& context);  // ClavesC .. Depart

// The users, groups and listing rights (CarryOverPermissions) and the report tables
// (CarryOverReportTables) the first company carries over; `installation` and `origin_dbf` are
// the DBF folders of the two roots, `profile` the origin's.
void CarryOverReportsAndPermissions(const std::string& installation, const std::string& origin_dbf,
                                    const OriginProfile& profile);

// The company-level catalogue rows of the plain tables (data, not code), for the tests.
std::vector<TableStep> CompanyReferenceSteps();

}  // namespace migration
