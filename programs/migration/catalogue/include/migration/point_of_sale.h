// PROCESOS2: the last conversion step of a company: the till tables (closes, tickets, cash
// movements, ticket payments) and the accounting journals, then the running totals the program
// keeps on master records (articles' pending and accumulated quantities, the delivery notes'
// invoice reference, the customers' risk) rebuilt from the converted documents.
// PROCESOSRUTAS: the stored image paths of an origin older than 2012 turned into copies in the
// company's document folder, and two folder settings moved into the configuration-path store.
#pragma once

#include <string>

#include "migration/table_steps.h"

namespace migration {

// Converts the till and journal tables of the destination company folder from the origin data
// folder, then rebuilds the running totals from the destination's documents (which PROCESOS has
// converted before). A table that cannot be opened is reported, skipped and recorded; the others
// go on. The tables meter advances 8 times.
void PROCESOS2(const std::string& destination, const std::string& origin, const RunFacts& run);

// The stored paths of the company (`destination`: its folder, `code`: its CODEMP): images of
// articles, families, agents, payment methods and print formats copied into destination\Images
// and their records pointed at the copy ("..\DBF<nn>\Images\<name>", the old path kept in
// CIMAGENORI); the bank-link folder of the installation's Config and the Tesmir folder of the
// company's Claves stored in the configuration-path store for the company.
void PROCESOSRUTAS(const std::string& destination, const std::string& code, const RunFacts& run);

// The groups PROCESOS2 runs, in its order; each answers false when something was skipped.
bool ConvertTillTables(const StepContext& context);         // Cierre .. TicketC
bool ConvertJournals(const StepContext& context);           // TempDia, TDiaNew, TDiaNic
bool RebuildStockTotals(const StepContext& context);        // Articulo: NPENDREC .. NSALACU
bool RebuildInvoiceReferences(const StepContext& context);  // AlbCliT: CFACTURA
bool RebuildCustomerRisk(const StepContext& context);       // Clientes: NRIESGOALC, NMOROSOS

}  // namespace migration
