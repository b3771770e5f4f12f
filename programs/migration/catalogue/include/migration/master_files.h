// MAESTROS: the master files of a company (agents, customers, suppliers, articles and their
// plain companions, templates, routes and calls) converted from the origin's data folder.
#pragma once

#include <string>

#include "migration/table_steps.h"

namespace migration {

// MAESTROS: converts the master files into the destination company folder from the origin data
// folder (the templates come from the destination installation's DBF). A table that cannot be
// converted is reported, skipped and recorded; the others go on.
void MAESTROS(const std::string& destination, const std::string& origin);

// The groups MAESTROS runs, in its order; each answers false when one of its tables was skipped.
bool ConvertAgents(const StepFolders& folders);
bool ConvertCustomers(const StepFolders& folders);
bool ConvertSuppliers(const StepFolders& folders);
bool ConvertPlainMasters(const StepFolders& folders);
// Stocks and Articulo (with the barcode and supplier-price rows of the articles), then, for
// origins of level 7 or later older than 2006, the stock walk and its history rows.
bool ConvertArticles(const StepFolders& folders);
bool ConvertOldStocksAndHistory(const StepFolders& folders);
bool ConvertArticlePrices(const StepFolders& folders);
bool ConvertKits(const StepFolders& folders);
bool ConvertComponents(const StepFolders& folders);     // Componen, Producto
bool ConvertTemplateLines(const StepFolders& folders);  // PlantLin, PlantAtp
bool ConvertPromotions(const StepFolders& folders);
// GestDoc and GDocTipo (when the company folder holds GestDoc.dbf). False, with the rest of the
// master files to be skipped, when the index and the origin's lookup tables could not be opened.
bool ConvertDocumentLinks(const StepFolders& folders);
bool ConvertElectronicInvoicing(const StepFolders& folders);

}  // namespace migration
