// The recalculation of document totals by the names the programs call: the whole company with
// the wait dialog "ESPERAR", every type or only the uncalculated documents, one type, one
// document by number, and the agent's commission of an order or a delivery note.
#pragma once

#include <string>

namespace window {
class TDialog;
}
namespace controls {
class TMeter;
}

namespace migration {

// Builds the wait dialog "ESPERAR" in the configured font, recalculates every document of the
// company folder in it, ends the dialog and lets messages run. Nobody has to answer anything.
void RECALCULARDOCUMENTOSBRELKO(const std::string& folder);

// Every type in order, in the given dialog (its controls are built here; nullptr: no dialog).
// Without all documents only the uncalculated ones (and, when the communication centre is
// installed, the calculated ones without breakdown rows); the dialog then stays hidden until
// a document is found to need it, unless that check is on.
void RECALCULARDOCUMENTOS(const std::string& folder, window::TDialog* dialog,
                          bool all_documents = true);
// True while RECALCULARDOCUMENTOS runs (messages about too many VAT rates stay silent).
bool RecalculationRunning();

// One type of the company folder, shown in `meter` (may be nullptr): every document, or with
// `only_uncalculated` those with LCALCULA false. Inside RECALCULARDOCUMENTOS they follow its
// choices (all documents, the breakdown check).
void RECALCULARPEDIDOSPROVEEDORES(const std::string& folder, controls::TMeter* meter,
                                  bool only_uncalculated, window::TDialog* dialog);
void RECALCULARALBARANESPROVEEDORES(const std::string& folder, controls::TMeter* meter,
                                    bool only_uncalculated, window::TDialog* dialog);
void RECALCULARFACTURASPROVEEDORES(const std::string& folder, controls::TMeter* meter,
                                   bool only_uncalculated, window::TDialog* dialog);
void RECALCULARPRESUPUESTOSCLIENTES(const std::string& folder, controls::TMeter* meter,
                                    bool only_uncalculated, window::TDialog* dialog);
void RECALCULARPEDIDOSCLIENTES(const std::string& folder, controls::TMeter* meter,
                               bool only_uncalculated, window::TDialog* dialog);
void RECALCULARALBARANESCLIENTES(const std::string& folder, controls::TMeter* meter,
                                 bool only_uncalculated, window::TDialog* dialog);
void RECALCULARFACTURASCLIENTES(const std::string& folder, controls::TMeter* meter,
                                bool only_uncalculated, window::TDialog* dialog);
void RECALCULARTICKET(const std::string& folder, controls::TMeter* meter, bool only_uncalculated,
                      window::TDialog* dialog);
void RECALCULARHTICKET(const std::string& folder, controls::TMeter* meter, bool only_uncalculated,
                       window::TDialog* dialog);

// Recalculates one document of the current company (CPATHDBF): type "1" supplier order, "2"
// supplier delivery note, "3" supplier invoice, "4" customer quote, "5" customer order, "6"
// customer delivery note, "7" customer invoice, "8" open ticket, "9" closed ticket; the series
// counts for invoices and tickets. False for another type or a document that is not there.
bool RECALCULARDOCUMENTOPORNUMERO(const std::string& type, const std::string& series,
                                  double number);

// The current header's commission (NCOMISION) when it is 0: the lines' commissions (line total x
// line NCOMISION / 100) as a percentage of the document's net, written under a record lock; left
// alone when the net is 0. The header and lines are open work areas by alias.
void RECALCULARCOMISIONPEDIDO(const std::string& header_alias, const std::string& lines_alias);
void RECALCULARCOMISIONALBARAN(const std::string& header_alias, const std::string& lines_alias);

}  // namespace migration
