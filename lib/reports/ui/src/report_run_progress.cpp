// The progress dialog of a report run.
#include "reports_ui/report_run_progress.h"

#include <windows.h>

#include <array>
#include <vector>

#include "controls/tbitmap.h"
#include "controls/tmeter.h"
#include "controls/tsay.h"
#include "kit/message_loop.h"
#include "printing/qz_report.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"

namespace reports_ui {
namespace {

// Shows a modeless dialog while a report run works: a picture for each stage, a page text, a meter
// and a cancel button. Begin builds it, StageDone, Step and ShowPage bring it up to date, and End
// takes it down. They share controls_, which is null whenever no dialog is up, so a call outside
// that span leaves the screen alone. Cancelling only sets a flag; the run has to ask for it.
constexpr int kProgressDialog = 20167;
constexpr int kProgressPicture = 100;
constexpr int kProgressFirstState = 121;  // 121..125, the stages in order
constexpr int kProgressPage = 116;
constexpr int kProgressMeter = 130;

}  // namespace

struct RunProgress::Controls {
  std::shared_ptr<window::TDialog> dialog;
  std::shared_ptr<controls::TBitmap> picture;
  std::array<std::shared_ptr<controls::TBitmap>, 5> states;
  // Kept apart from the pictures, so IsDone answers correctly even for a stage whose picture could
  // not be made.
  std::array<bool, 5> done{};
  std::shared_ptr<controls::TSay> page;
  std::shared_ptr<controls::TMeter> meter;
  std::shared_ptr<stock::TButton> cancel;
};

RunProgress::RunProgress() = default;

RunProgress::~RunProgress() { End(); }

void RunProgress::Begin(int rows) {
  // The old dialog goes before the flags are reset, so nothing set while it closes carries over
  // into the new run.
  End();
  cancelled_ = false;
  steps_ = 0;
  auto c = std::make_unique<Controls>();
  c->dialog = window::TDialog::New({.cResName = kProgressDialog});
  window::TDialog* raw = c->dialog.get();
  c->picture = controls::TBitmap::ReDefine(
      kProgressPicture, raw, {.cResName = std::string("BMP_INFORMACION"), .lTransparent = true});
  for (size_t n = 0; n < c->states.size(); ++n) {
    c->states[n] = controls::TBitmap::ReDefine(kProgressFirstState + static_cast<int>(n), raw,
                                               {.cResName = std::string(kStageToDo)});
  }
  c->page = controls::TSay::ReDefine(kProgressPage, raw, {});
  // The total is at least 1, so a run of 0 rows still gets a meter with a usable range.
  c->meter = controls::TMeter::ReDefine(kProgressMeter, controls::HeldValue(xb::Value(0)), raw,
                                        {.nTotal = static_cast<double>(std::max(rows, 1))});
  // The actions hold this object's address, which is why the destructor has to end the dialog.
  c->cancel = stock::TButton::ReDefine(IDCANCEL, raw,
                                       {.bAction = [this](stock::TButton&) { cancelled_ = true; }});
  // Closing the dialog also asks the run to stop.
  c->dialog->Activate({.lCentered = true,
                       .bValid =
                           [this](window::TWindow&) {
                             cancelled_ = true;
                             return true;
                           },
                       .lModal = false});
  controls_ = std::move(c);
  kit::SYSREFRESH();
}

void RunProgress::StageDone(reports::RunStage stage) {
  // Stages count from 1, so stage 1 is index 0. A stage of 0 wraps round to the largest size_t and
  // fails the range check below.
  const size_t n = static_cast<size_t>(stage) - 1;
  if (!controls_ || n >= controls_->states.size()) return;
  controls_->done[n] = true;
  if (controls_->states[n]) controls_->states[n]->SetBMP(std::string(kStageDone));
  kit::SYSREFRESH();
}

void RunProgress::Step() {
  // Steps are counted even with no dialog up; only the drawing needs the meter's window.
  ++steps_;
  if (controls_ && controls_->meter && controls_->meter->hWnd) controls_->meter->Set(steps_);
  kit::SYSREFRESH();
}

void RunProgress::ShowPage(int page) {
  if (!controls_ || !controls_->page || !controls_->page->hWnd) return;
  controls_->page->SetText(xb::Value("Página " + std::to_string(page)));
  kit::SYSREFRESH();
}

void RunProgress::End() {
  if (!controls_) return;
  // Taking the controls out first makes a nested End return at once, should closing the dialog
  // lead back here.
  std::unique_ptr<Controls> c = std::move(controls_);
  if (c->dialog && c->dialog->hWnd) {
    // Without this, the dialog's own closing would run the validation set in Begin and mark the
    // run as cancelled.
    c->dialog->bValid = nullptr;
    c->dialog->End(IDCANCEL);
    if (c->dialog->hWnd) DestroyWindow(c->dialog->hWnd);
  }
  kit::SYSREFRESH();
}

printing::QZProgressWindow RunProgress::EngineWindow() const {
  if (!controls_) return {};
  return {controls_->dialog, controls_->cancel, controls_->meter};
}

window::TDialog* RunProgress::dialog() const {
  return controls_ ? controls_->dialog.get() : nullptr;
}

bool RunProgress::IsDone(reports::RunStage stage) const {
  const size_t n = static_cast<size_t>(stage) - 1;
  return controls_ && n < controls_->done.size() && controls_->done[n];
}

}  // namespace reports_ui
