// MAESTROS: the master files of a company (agents, customers, suppliers, articles and their
// plain companions, templates, routes and calls) converted from the origin's data folder.
#pragma once

#include <string>

#include "migration/table_steps.h"

namespace migration {

// MAESTROS: converts the master files into the destination company folder from the origin data
// folder (the templates come from the destination installation's DBF). A table that cannot be
// converted is reported, skipped and recorded; the others go on.
void MAESTROS(const std::string& destination, const std::string& origin, const RunFacts& run);

// The groups MAESTROS runs, in its order; each answers false when one of its tables was skipped.
bool ConvertAgents(const StepContext& context);
bool ConvertCustomers(const StepContext& context);
bool ConvertSuppliers(const StepContext& context);
bool ConvertPlainMasters(const StepContext& context);
// Stocks and Articulo (with the barcode and supplier-price rows of the articles), then, for
// origins of level 7 or later older than 2006, the stock walk and its history rows.
bool ConvertArticles(const StepContext& context);
bool ConvertOldStocksAndHistory(const StepContext& context);
bool ConvertArticlePrices(const StepContext& context);
bool ConvertKits(const StepContext& context);
bool ConvertComponents(const StepContext& context);     // Componen, Producto
bool ConvertTemplateLines(const StepContext& context);  // PlantLin, PlantAtp
bool ConvertPromotions(const StepContext& context);
// GestDoc and GDocTipo (when the company folder holds GestDoc.dbf). False, with the rest of the
// master files to be skipped, when the index and the origin's lookup tables could not be opened.
bool ConvertDocumentLinks(const StepContext& context);
bool ConvertElectronicInvoicing(const StepContext& context);

}  // namespace migration
