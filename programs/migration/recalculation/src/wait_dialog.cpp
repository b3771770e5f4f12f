#include "wait_dialog.h"

#include <windows.h>

#include "base/process_state.h"
#include "controls/tbitmap.h"
#include "controls/tmeter.h"
#include "controls/tsay.h"
#include "kit/font.h"
#include "kit/message_loop.h"
#include "migration/document_recalculation.h"
#include "resources/program_resource_ids.h"
#include "stock/dialog_classes.h"
#include "window/tdialog.h"

namespace migration {
namespace recalculation {

WaitDialogControls::WaitDialogControls(window::TDialog* dialog) {
  if (dialog == nullptr) return;
  // Drawn transparent (its ground colour left out): the picture on the dialog's own background.
  keep_.push_back(controls::TBitmap::ReDefine(
      IDC_ESP_BITMAP, dialog, {.cResName = std::string("BMP_INFORMACION"), .lTransparent = true}));
  const auto label = [&](int id, const char* text) {
    keep_.push_back(
        controls::TSay::ReDefine(id, dialog, {.bText = [text] { return xb::Value(text); }}));
  };
  label(IDC_ESP_TEXTO1, "Recalculando totales");
  label(IDC_ESP_TEXTO2, "de documentos");
  meter_ = controls::TMeter::ReDefine(IDC_ESP_METER, controls::HeldValue(xb::Value(0)), dialog,
                                      {.nTotal = 100,
                                       .nClrPane = GetSysColor(COLOR_BTNFACE),
                                       .nClrText = GetSysColor(COLOR_BTNTEXT),
                                       .nClrBar = GetSysColor(COLOR_HIGHLIGHT),
                                       .nClrBText = GetSysColor(COLOR_HIGHLIGHTTEXT)});
}

void DialogMeter::Set(double position, double total, const std::string& text) {
  // A new count (another total or text) and the end are shown at once; the positions between a
  // few dozen times a second, as each paint and each pump is a round trip to the window system
  // (one per document was much of a recalculation's time).
  const bool new_count = meter_ != nullptr && (meter_->nTotal != total || !text.empty());
  const Clock::time_point now = Clock::now();
  if (!new_count && position < total && now - last_shown_ < std::chrono::milliseconds(20)) return;
  last_shown_ = now;
  if (meter_ != nullptr) {
    if (!text.empty()) meter_->cText = text;
    // A new count (another total or text) is painted at once, even at 0.
    if (meter_->nTotal != total || !text.empty()) {
      meter_->SetCount(position, total);
    } else {
      meter_->Set(position);
    }
  }
  kit::SYSREFRESH();
}

void DialogMeter::Show() {
  if (dialog_ != nullptr && dialog_->hWnd != nullptr && !IsWindowVisible(dialog_->hWnd)) {
    ShowWindow(dialog_->hWnd, SW_SHOW);
    PaintWhole(dialog_);
  }
}

void PaintWhole(window::TDialog* dialog) {
  if (dialog == nullptr || dialog->hWnd == nullptr || !IsWindowVisible(dialog->hWnd)) return;
  RedrawWindow(dialog->hWnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace recalculation

void RECALCULARDOCUMENTOSBRELKO(const std::string& folder) {
  stock::RegisterDialogClasses();
  const auto font = kit::TFont::New({.cFaceName = base::CFONTNAME(),
                                     .nWidth = base::NFONTVSIZE(),
                                     .nHeight = base::NFONTHSIZE()});
  const auto dialog = window::TDialog::New({.cResName = std::string("ESPERAR"), .oFont = font});
  RECALCULARDOCUMENTOS(folder, dialog.get(), true);
  dialog->End(IDOK);
  kit::SYSREFRESH();
}

}  // namespace migration
