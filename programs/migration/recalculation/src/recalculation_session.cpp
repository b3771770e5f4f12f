// RECALCULARDOCUMENTOS and the functions per type and per document.
#include <windows.h>

#include <optional>
#include <string>

#include "base/call_frames.h"
#include "base/data_paths.h"
#include "document_types.h"
#include "migration/document_recalculation.h"
#include "migration/program_group_paths.h"
#include "type_walk.h"
#include "wait_dialog.h"
#include "window/tdialog.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using recalculation::CompanyScope;
using recalculation::DocumentTypes;

// What RECALCULARDOCUMENTOS decided, for the type functions it runs.
struct Session {
  // Borrowed from the stack of RECALCULARDOCUMENTOS, so it must not outlive that call.
  const CompanyScope* scope = nullptr;
  bool all_documents = true;
  // Makes WalkType also take calculated headers that have no breakdown row.
  bool check_breakdown = false;
};

// Holds a value only while RECALCULARDOCUMENTOS runs; its presence is what RecalculationRunning
// reports.
std::optional<Session>& Running() {
  static std::optional<Session> running;
  return running;
}

// The walk of the type at `index` of the recalculation order.
void RecalculateType(size_t index, const std::string& folder, controls::TMeter* meter,
                     bool only_uncalculated, window::TDialog* dialog) {
  recalculation::DialogMeter shown(meter, dialog);
  recalculation::WalkOptions options;
  options.only_uncalculated = only_uncalculated;
  const Session* session = Running() ? &*Running() : nullptr;
  // Without a session the flag alone decides: not only the uncalculated means all. Within one,
  // both can be false: the walk then visits every header but recalculates just the uncalculated
  // ones and, with the check, those lacking breakdown rows.
  options.all_documents = session ? session->all_documents : !only_uncalculated;
  options.check_breakdown = session != nullptr && session->check_breakdown;
  // Sharing the session's scope spares each type a reload of the parameters, currencies, customers
  // and articles.
  if (session != nullptr && session->scope != nullptr) {
    recalculation::WalkType(DocumentTypes()[index], *session->scope, options, shown);
    return;
  }
  // A type function called by itself builds its own scope, which puts the previous data path back
  // on return.
  const CompanyScope scope(folder);
  recalculation::WalkType(DocumentTypes()[index], scope, options, shown);
}

}  // namespace

bool RecalculationRunning() { return Running().has_value(); }

void RECALCULARDOCUMENTOS(const std::string& folder, window::TDialog* dialog, bool all_documents) {
  const base::CallFrame frame("RECALCULARDOCUMENTOS");
  const CompanyScope scope(folder);
  const bool check = ISIBRASTCENTRALINSTALLED();
  // Set before any type runs, so that the type functions find the shared scope and
  // WarnLeftOutRates stays quiet.
  Running() = Session{&scope, all_documents, check};
  // Declared after the scope, so destroyed before it: on every way out the session is cleared
  // while its pointer is still valid.
  struct Clear {
    ~Clear() { Running().reset(); }
  } clear;

  // Bound to the dialog before it is activated, and kept alive until all the walks end.
  const recalculation::WaitDialogControls controls(dialog);
  if (dialog != nullptr) {
    dialog->Activate({.lCentered = true, .lModal = false});
    // There may be nothing to recalculate, so the dialog stays hidden until DialogMeter::Show
    // reveals it at the first header that needs work.
    if (!all_documents && !check && dialog->hWnd != nullptr) ShowWindow(dialog->hWnd, SW_HIDE);
    recalculation::PaintWhole(dialog);
  }
  using TypeFunction = void (*)(const std::string&, controls::TMeter*, bool, window::TDialog*);
  // Supplier orders and delivery notes keep no breakdown: the check does not widen them.
  const TypeFunction types[] = {RECALCULARPEDIDOSPROVEEDORES,
                                RECALCULARALBARANESPROVEEDORES,
                                RECALCULARFACTURASPROVEEDORES,
                                RECALCULARPRESUPUESTOSCLIENTES,
                                RECALCULARPEDIDOSCLIENTES,
                                RECALCULARALBARANESCLIENTES,
                                RECALCULARFACTURASCLIENTES,
                                RECALCULARTICKET,
                                RECALCULARHTICKET};
  for (size_t i = 0; i < std::size(types); ++i) {
    // With all_documents false and the check on, types 0 and 1 get true and types 2 to 8 get
    // false, as the latter must look beyond the uncalculated headers.
    const bool only_uncalculated = i < 2 ? !all_documents : !all_documents && !check;
    types[i](scope.folder(), controls.meter(), only_uncalculated, dialog);
  }
}

// The index passed here and in the eight functions below is the position in DocumentTypes, and
// must agree with the order of the array above.
void RECALCULARPEDIDOSPROVEEDORES(const std::string& folder, controls::TMeter* meter, bool only,
                                  window::TDialog* dialog) {
  RecalculateType(0, folder, meter, only, dialog);
}
void RECALCULARALBARANESPROVEEDORES(const std::string& folder, controls::TMeter* meter, bool only,
                                    window::TDialog* dialog) {
  RecalculateType(1, folder, meter, only, dialog);
}
void RECALCULARFACTURASPROVEEDORES(const std::string& folder, controls::TMeter* meter, bool only,
                                   window::TDialog* dialog) {
  RecalculateType(2, folder, meter, only, dialog);
}
void RECALCULARPRESUPUESTOSCLIENTES(const std::string& folder, controls::TMeter* meter, bool only,
                                    window::TDialog* dialog) {
  RecalculateType(3, folder, meter, only, dialog);
}
void RECALCULARPEDIDOSCLIENTES(const std::string& folder, controls::TMeter* meter, bool only,
                               window::TDialog* dialog) {
  RecalculateType(4, folder, meter, only, dialog);
}
void RECALCULARALBARANESCLIENTES(const std::string& folder, controls::TMeter* meter, bool only,
                                 window::TDialog* dialog) {
  RecalculateType(5, folder, meter, only, dialog);
}
void RECALCULARFACTURASCLIENTES(const std::string& folder, controls::TMeter* meter, bool only,
                                window::TDialog* dialog) {
  RecalculateType(6, folder, meter, only, dialog);
}
void RECALCULARTICKET(const std::string& folder, controls::TMeter* meter, bool only,
                      window::TDialog* dialog) {
  RecalculateType(7, folder, meter, only, dialog);
}
void RECALCULARHTICKET(const std::string& folder, controls::TMeter* meter, bool only,
                       window::TDialog* dialog) {
  RecalculateType(8, folder, meter, only, dialog);
}

bool RECALCULARDOCUMENTOPORNUMERO(const std::string& type, const std::string& series,
                                  double number) {
  // "1" to "9": the recalculation order is the numbering.
  const std::string kind = xb::AllTrim(type);
  // " 3 " is trimmed and gives index 2, supplier invoices; "", "0" and "10" return false before a
  // scope touches the data path.
  if (kind.size() != 1 || kind[0] < '1' || kind[0] > '9') return false;
  // The scope is made on the current data path, which reloads its parameters and rules. No session
  // is set, so a left-out rate does show its box.
  const CompanyScope scope(base::CPATHDBF());
  return recalculation::RecalculateDocument(DocumentTypes()[kind[0] - '1'], scope, series, number);
}

}  // namespace migration
