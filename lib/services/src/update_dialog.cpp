/*
 * Shows the window of an update program, with a company list, two progress meters and labels
 * filled from a spec, and runs the update inside it. Run builds the dialog, stays in it until it
 * closes and then releases its parts. The work is the spec's on_start, called from the dialog's
 * start hook; while it runs it reports back through the browse and meter methods and calls Pump to
 * let messages through. running_ blocks closing until the work returns or Close is called.
 */
#include "services/update_dialog.h"

#include <utility>

#include "controls/browse_bitmaps.h"
#include "controls/tmeter.h"
#include "controls/tsay.h"
#include "controls/twbrowse.h"
#include "kit/font.h"
#include "kit/gdi_objects.h"
#include "kit/message_loop.h"
#include "resources/program_resource_ids.h"
#include "services/close_order.h"
#include "stock/tbutton.h"
#include "users/user_look.h"
#include "window/tdialog.h"
#include "xbase/area_guard.h"
#include "xbase/work_area.h"

namespace services {
namespace {

constexpr COLORREF kTitleColour = RGB(0, 132, 105);
constexpr COLORREF kLabelColour = RGB(126, 139, 122);
// The colour of the product's name (the product family "FE").
constexpr COLORREF kProductColour = RGB(0, 84, 147);

// Callers give a positive height. It is negated because Windows reads a negative font height as
// the height of the characters and a positive one as that of the whole cell.
std::shared_ptr<kit::TFont> Arial(int height, bool bold, int width = 0) {
  return kit::TFont::New(
      {.cFaceName = "Arial", .nWidth = width, .nHeight = -height, .lBold = bold});
}

// The dialog now running, or null. Run puts the earlier value back when it ends, so one dialog may
// run inside another.
UpdateDialog*& OpenDialog() {
  static UpdateDialog* open = nullptr;
  return open;
}

}  // namespace

UpdateDialog* UpdateDialog::Open() { return OpenDialog(); }

// Gives 0 when no dialog is open and also while the open one has no window yet.
intptr_t UpdateDialog::OpenWindowHandle() {
  const UpdateDialog* open = Open();
  if (!open || !open->dialog() || !open->dialog()->hWnd) return 0;
  return reinterpret_cast<intptr_t>(open->dialog()->hWnd);
}

UpdateDialog::UpdateDialog(UpdateDialogSpec spec) : spec_(std::move(spec)) {}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::Build() {
  dialog_ = window::TDialog::New({.cResName = spec_.resource,
                                  .nClrText = 0,
                                  .nClrPane = RGB(255, 255, 255),
                                  .oIcon = kit::TIcon::New("Brelko"),
                                  .oFont = Arial(14, true, 5)});
  dialog_->lResize16 = false;
  window::TDialog* dlg = dialog_.get();
  std::vector<std::shared_ptr<window::TControl>> controls;
  // Binds a label of the resource to a font, a colour and a fixed text. With own_text no text is
  // supplied, so the empty string passed for it is not used. Label and font go into keep_, which
  // outlives Build; the local vector does not.
  const auto say = [&](int id, std::string text, std::shared_ptr<kit::TFont> font, COLORREF colour,
                       bool own_text = false) {
    controls::SayRedefineArgs args{.nClrText = colour, .oFont = font};
    if (!own_text) args.bText = [text] { return xb::Value(text); };
    auto label = controls::TSay::ReDefine(id, dlg, args);
    controls.push_back(label);
    keep_.push_back(label);
    keep_.push_back(font);
  };
  say(IDC_INS_TITULO, spec_.title, Arial(20, true), kTitleColour);
  say(IDC_INS_PRODUCTO, spec_.product, Arial(28, false), kProductColour);
  say(IDC_INS_LBL_DESTINO, "", Arial(12, true), kLabelColour, true);
  say(IDC_INS_LBL_ORIGEN, "", Arial(12, true), kLabelColour, true);
  say(IDC_INS_DESTINO, spec_.destination, Arial(12, false), kLabelColour);
  say(IDC_INS_ORIGEN, spec_.origin, Arial(12, false), kLabelColour);
  say(IDC_INS_ESTADO, "", Arial(12, false), kLabelColour);

  // Both marks are loaded once and captured by the row function, so drawing a row loads nothing.
  const xb::Value done = controls::XLOADBITMAP(nullptr, xb::Value("BMPSIACT"));
  const xb::Value pending = controls::XLOADBITMAP(nullptr, xb::Value("BMPNOACT"));
  controls::BrowseArgs browse;
  browse.aHeaders = {"#", "Cod.", "Nombre"};
  browse.aColSizes = {16, 30, 185};
  browse.cAlias = spec_.company_alias;
  // Builds the cells of one row from the record the company list stands on. Their order must match
  // aHeaders: mark, code, name.
  browse.bLine = [done, pending, alias = spec_.company_alias,
                  company_done = spec_.company_done]() -> controls::Cells {
    xb::WorkArea* list = xb::AreaOf(alias);  // closed as the dialog closes
    if (!list) return {};
    const xb::Value code = list->FieldGet(list->FieldPos("CODEMP"));
    // Asked each time a row is built, so a refresh is enough to change the mark of a finished
    // company. Without a company_done function the row shows the pending mark.
    const bool converted = company_done && company_done(std::string(code.TextOr()));
    return {converted ? done : pending, code, list->FieldGet(list->FieldPos("CNOMBRE"))};
  };
  browse_ = controls::TWBrowse::ReDefine(IDC_INS_EMPRESAS, dlg, browse);
  browse_->nLineStyle = users::NLINESTYLE();
  browse_->SetColor(0, GetSysColor(users::LCOLORBRW() ? COLOR_BTNFACE : COLOR_WINDOW));
  browse_->nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
  browse_->nClrForeFocus = GetSysColor(COLOR_HIGHLIGHTTEXT);

  std::vector<std::shared_ptr<stock::TButton>> buttons;
  for (int id : {IDC_INS_BOTON1, IDC_INS_BOTON2, IDC_INS_BOTON3, IDC_INS_BOTON4, IDC_INS_BOTON5}) {
    // Bound without actions; init_ hides these buttons.
    buttons.push_back(stock::TButton::ReDefine(id, dlg));
    keep_.push_back(buttons.back());
  }

  // Meters start at 0 of 100; SetTables and SetCompanies later bring in the real totals. The font
  // is kept in keep_ for as long as the dialog runs.
  const auto meter = [&](int id) {
    auto font = Arial(14, false, 5);
    keep_.push_back(font);
    return controls::TMeter::ReDefine(id, controls::HeldValue(xb::Value(0)), dlg,
                                      {.nTotal = 100,
                                       .oFont = font,
                                       .nClrPane = RGB(192, 192, 192),
                                       .nClrText = RGB(128, 128, 128),
                                       .nClrBar = RGB(0, 0, 255),
                                       .nClrBText = RGB(255, 255, 0)});
  };
  companies_ = meter(IDC_INS_MTR_EMPRESAS);
  tables_ = meter(IDC_INS_MTR_TABLAS);

  dialog_->bStart = [this] {
    // A close order from the management panel waits until the work has ended.
    const MainWorkScope work;
    // Stays true for as long as on_start runs, unless Close clears it earlier. bValid in Run reads
    // it.
    running_ = true;
    if (spec_.on_start) spec_.on_start();
    running_ = false;
  };
  // Only stored here and called from bInit in Run, because GetDlgItem needs the window to exist.
  // An id from the hidden list that the dialog lacks is skipped.
  init_ = [this, buttons, dlg] {
    for (const auto& button : buttons) button->Hide();
    for (int id : spec_.hidden) {
      if (HWND item = GetDlgItem(dlg->hWnd, id)) ShowWindow(item, SW_HIDE);
    }
    if (spec_.on_init) spec_.on_init();
  };
}

void UpdateDialog::Run() {
  Build();
  UpdateDialog* previous = OpenDialog();
  OpenDialog() = this;
  dialog_->Activate({.lCentered = true,
                     // Closing is refused while the work goes on.
                     .bValid =
                         [this](window::TWindow&) {
                           // During the work on_close is not even asked. After it, on_close
                           // decides, and without one the dialog may close.
                           if (running_) return false;
                           return spec_.on_close ? spec_.on_close() : true;
                         },
                     .bInit = [this](window::TDialog&) { init_(); }});
  OpenDialog() = previous;
  controls::DELBMPBRW();
  // Released only after Activate has returned. The browse and meter methods test these pointers,
  // so a late call to one of them does nothing.
  companies_.reset();
  tables_.reset();
  browse_.reset();
  keep_.clear();
  dialog_.reset();
}

void UpdateDialog::Close() {
  // Must be cleared before End, or bValid would refuse the closing while on_start is still
  // running.
  running_ = false;
  if (dialog_) dialog_->End(IDOK);
}

void UpdateDialog::DisableBrowse() {
  if (browse_) browse_->Disable();
}

void UpdateDialog::EnableBrowse() {
  if (browse_) browse_->Enable();
}

void UpdateDialog::RefreshBrowse() {
  if (!browse_) return;
  // The program walks the company list itself: the current company takes its own row while the
  // companies above it fit, else the last row (the list scrolled only as far as it must).
  browse_->nRowPos = browse_->nRowCount();
  browse_->UpStable();
  browse_->Refresh();
}

void UpdateDialog::GoTopBrowse() {
  if (!browse_) return;
  browse_->lHitTop = false;  // the program may have moved the list since the browse did
  browse_->GoTop();
}

// The work runs inside the dialog's start hook, so messages wait until it calls this; long steps
// need it for the window to repaint.
void UpdateDialog::Pump() { kit::SYSREFRESH(); }

void UpdateDialog::StepTables() {
  // Set again at each step, because mouse messages handled in between can put the normal cursor
  // back.
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  if (tables_) tables_->Set(tables_->nValue() + 1);
}

// An empty text keeps the caption already shown, so a caller can move the meter alone. Position
// and total are set together, as in 3 of 12.
void UpdateDialog::SetTables(double position, double total, const std::string& text) {
  if (!tables_) return;
  if (!text.empty()) tables_->cText = text;
  tables_->SetCount(position, total);
}

void UpdateDialog::SetCompanies(double position, double total, const std::string& text) {
  if (!companies_) return;
  if (!text.empty()) companies_->cText = text;
  companies_->SetCount(position, total);
}

void UpdateDialog::EndMeters() {
  // Each meter is set to its own total, for instance 40 of 40, so both end full even if fewer
  // steps were counted. Meters that are not built are passed over.
  for (controls::TMeter* meter : {companies_.get(), tables_.get()}) {
    if (meter) meter->SetCount(meter->nTotal, meter->nTotal);
  }
}

}  // namespace services
