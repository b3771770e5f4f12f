// PROCESOS: the document tables of a company (stock history, supplier and customer documents with
// their lines, comments and VAT breakdowns, receipts and remittances, payments and refunds,
// agents' settlements, work parts, production orders, rectification links, guarantees,
// warehouse entries and barcode batches) converted from the origin's data folder.
#pragma once

#include <string>
#include <string_view>

#include "migration/table_steps.h"

namespace migration {

// PROCESOS: converts the document tables into the destination company folder from the origin
// data folder (the templates come from the destination installation's DBF). A table that
// cannot be converted is reported, skipped and recorded; the others go on. Always true.
bool PROCESOS(const std::string& destination, const std::string& origin, const RunFacts& run);

// CNUMFACREC: the invoice the current supplier invoice of `invoices_alias` rectifies: when the
// links of `links_alias` have a row for its series and number, the first character of that row's
// CFACORIGEN + "/" + its characters 2 to 8; otherwise the invoice's own CNUMFACREC.
std::string CNUMFACREC(std::string_view links_alias, std::string_view invoices_alias);

// The groups PROCESOS runs, in its order; each answers false when one of its tables was skipped.
bool ConvertStockHistory(const StepContext& context);        // Histmovi
bool ConvertSupplierDocuments(const StepContext& context);   // PedProT .. FacProC
bool ConvertCustomerDocuments(const StepContext& context);   // PreCliT .. FacCliD
bool ConvertReceipts(const StepContext& context);            // Recibos .. PagDevP
bool ConvertWorkDocuments(const StepContext& context);       // LiquidT .. ComProd
bool ConvertRectifications(const StepContext& context);      // FacRec .. FacRecDP
bool ConvertDocumentCompanions(const StepContext& context);  // Garancab .. HTicketB

}  // namespace migration
