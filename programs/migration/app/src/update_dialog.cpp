/*
 * Connects the shared update dialog to the migration. While Run is active this object is both the
 * progress sink and what Open returns, and the start callback hands it to the migration as its
 * view.
 */
#include "brelko/update_dialog.h"

#include <utility>

#include "controls/tmeter.h"
#include "migration/company_list.h"
#include "migration/migration_state.h"

namespace brelko {
namespace {

UpdateDialog*& OpenDialog() {
  static UpdateDialog* open = nullptr;
  return open;
}

}  // namespace

UpdateDialog* UpdateDialog::Open() { return OpenDialog(); }

// Codes compare as text: with "003" current, "001" to "003" count as done and "004" does not.
UpdateDialog::UpdateDialog(UpdateDialogTexts texts, bool vacio, bool lBorrarDestino)
    : shared_(
          {.resource = vacio ? "RINDEX" : "DLGINS",
           .title = std::move(texts.title),
           .product = std::move(texts.product),
           .destination = std::move(texts.destination),
           .origin = std::move(texts.origin),
           .company_alias = migration::kCompanyListAlias,
           // A company is done once the loop has reached it.
           .company_done =
               [](const std::string& code) { return code <= migration::State().current_company; },
           .on_init = [] { migration::INICIODLG(); },
           .on_start = [this, lBorrarDestino] { migration::START(*this, lBorrarDestino); }}) {}

UpdateDialog::~UpdateDialog() = default;

// The text is set on the meter directly, because SetTables ignores an empty one and the old text
// would stay.
void UpdateDialog::StartTables(double total, const std::string& text) {
  if (controls::TMeter* meter = tables_meter()) meter->cText = text;
  shared_.SetTables(0, total, "");
}

void UpdateDialog::EndTables() {
  if (controls::TMeter* meter = tables_meter()) shared_.SetTables(meter->nTotal, meter->nTotal, "");
}

// The sink and the open pointer are set first because the callbacks fire inside the modal run; the
// previous sink must outlive it.
void UpdateDialog::Run() {
  migration::ProgressSink* previous = &migration::Progress();
  migration::SetProgressSink(this);
  OpenDialog() = this;
  shared_.Run();
  migration::SetProgressSink(previous);
  OpenDialog() = nullptr;
}

}  // namespace brelko
