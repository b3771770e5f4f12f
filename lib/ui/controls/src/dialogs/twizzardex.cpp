// The page wizard and its separator label.
#include "controls/twizzardex.h"

#include <algorithm>
#include <cmath>

#include "controls/screen_helpers.h"
#include "kit/dc_scopes.h"
#include "controls/tbitmap.h"

namespace controls {
namespace {

// The default GUI font scaled in height, bold: the band's title.
std::shared_ptr<kit::TFont> WizardTitleFont() {
  // The stock height may be negative, so the sign is removed before scaling and put back after:
  // -11 gives 15.95, rounded to 16, and the font asks for -16. A negative height means character
  // height and not cell height.
  LOGFONTA lf{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  const int height = static_cast<int>(std::lround(std::abs(lf.lfHeight) * 1.45));
  return kit::TFont::New(
      {.cFaceName = lf.lfFaceName, .nHeight = -height, .lBold = true, .nCharSet = lf.lfCharSet});
}

// Draws a text in a rectangle of the band with the font given (transparent, black).
void WizardBandText(HDC hDC, HFONT hFont, const std::string& text, RECT rc, UINT format) {
  const kit::SelectedObject font(hDC, hFont);
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, RGB(0, 0, 0));
  // DT_NOPREFIX makes an ampersand print as itself instead of underlining the next letter.
  DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_NOPREFIX);
}

}  // namespace

// ---- TSepSay ----

bool TSepSay::IsKindOf(std::string_view cClass) const {
  return cClass == "TSEPSAY" || TSay::IsKindOf(cClass);
}

std::shared_ptr<TSepSay> TSepSay::New(const SayNewArgs& args) {
  auto o = std::make_shared<TSepSay>();
  SayNewArgs a = args;
  // Works on a copy because args is const. A colour given by the caller wins; otherwise the label
  // takes the pane colour of an owner that is not a dialog, and the button-face colour in a dialog
  // or with no owner.
  if (!a.nClrBack) {
    const bool plainWindow = a.oWnd && !window::IsKindOf(a.oWnd, "TDIALOG");
    a.nClrBack = plainWindow ? a.oWnd->nClrPane : GetSysColor(COLOR_BTNFACE);
  }
  o->InitSay(a);
  if (o->hWnd) {
    // A static takes its sunken edge from SS_SUNKEN only as it is created: the edge is given too.
    SetWindowLongPtrA(o->hWnd, GWL_STYLE, GetWindowLongPtrA(o->hWnd, GWL_STYLE) | SS_SUNKEN);
    SetWindowLongPtrA(o->hWnd, GWL_EXSTYLE,
                      GetWindowLongPtrA(o->hWnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
    // Windows caches the frame, so a changed edge style shows only after SWP_FRAMECHANGED. The
    // other flags leave position, size, order and activation alone.
    SetWindowPos(o->hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  } else {
    // With no window yet, the style is left in the field for when one is created.
    o->nStyle |= SS_SUNKEN;
  }
  return o;
}

// ---- TWizzardEx ----

std::shared_ptr<TWizzardEx> TWizzardEx::New(const WizardArgs& a) {
  auto o = std::make_shared<TWizzardEx>();
  const auto [dpiX, dpiY] = ALOGPIXELS();
  // Set before the dialog is built, since ScaleX and ScaleY use them for its size. 96 dpi is scale
  // 1, so 120 dpi gives 1.25.
  o->nDeltaX = dpiX / 96.0;
  o->nDeltaY = dpiY / 96.0;
  o->cTitle = a.cTitle;
  o->nColorTexto = a.nClrText;
  o->cNameTitle = a.cNameTitle;
  o->oDlg = window::TDialog::New({.cCaption = a.cTitle,
                                  .lPixels = true,
                                  .oFont = a.oFont,
                                  .nWidth = o->ScaleX(a.nWidth),
                                  .nHeight = o->ScaleY(a.nHeight)});
  // The 10 by 10 area is provisional: CreaCtrls moves the control once the client size is known.
  // The dialog must exist first, as it is the owner here.
  o->oPages = stock::TPages::New(
      {.nTop = 0, .nLeft = 0, .nBottom = 10, .nRight = 10, .oWnd = o->oDlg.get()});
  for (const auto& name : a.aDialogs) o->Add(name);
  return o;
}

// Rounds to the nearest pixel: 3 at a scale of 1.25 is 3.75 and becomes 4.
int TWizzardEx::ScaleX(int n) const { return static_cast<int>(std::lround(n * nDeltaX)); }
int TWizzardEx::ScaleY(int n) const { return static_cast<int>(std::lround(n * nDeltaY)); }

// These are parallel lists in which page n uses index n - 1. Each page must add one entry to every
// list, even an empty callback, or later pages would run each other's tests.
void TWizzardEx::AddPage(const WizardPageArgs& page) {
  aDialogs.push_back(page.cResName);
  oPages->aResources.push_back(page.cResName);
  abShows.push_back(page.bShow);
  abNexts.push_back(page.bNext);
  abWhenNexts.push_back(page.bWhenNext);
  aHide.push_back(page.bHide);
  abPrevious.push_back(page.bPrevious);
}

// Both callbacks are stored before the dialog opens, because its init step uses bInit. The
// controls are created first, so bInit already finds the buttons and the band.
void TWizzardEx::Activate(WizardAction bNewInit, WizardAction bNewAceptar) {
  bInit = std::move(bNewInit);
  bAceptar = std::move(bNewAceptar);
  oDlg->Activate({.lCentered = true, .bInit = [this](window::TDialog&) {
                    CreaCtrls();
                    if (bInit) bInit(*this);
                  }});
}

// Lays out the window from the real client area: the title band on top, the pages below it, then a
// separator and the button row. Runs from the dialog's init step.
void TWizzardEx::CreaCtrls() {
  window::TDialog* dlg = oDlg.get();
  const kit::TRect client = dlg->GetCliRect();
  const int width = client.nWidth(), height = client.nHeight();
  const int band = ScaleY(kBandHeight);

  oTopImg = TBitmap::New({.nRow = 1,
                          .nCol = 1,
                          .nWidth = ScaleX(2000),
                          .nHeight = band,
                          .cResName = cNameTitle,
                          .lNoBorder = true,
                          .oWnd = dlg,
                          .lPixel = true});
  oTopImg->bPainted = [this](HDC hDC, PAINTSTRUCT*, window::TWindow*) { PaintTitle(hDC); };
  oSay1 = TSepSay::New(
      {.nRow = band + 2, .nCol = 0, .oWnd = dlg, .lPixel = true, .nWidth = width, .nHeight = 2});

  // The pages control lays its page dialogs over its whole area when it is sized.
  oPages->Move(ScaleY(69), 0, width, std::max(height - ScaleY(72) - ScaleY(43), 1), true);
  // nOption mirrors the pages control's own counter, and the button actions below step from it.
  nOption = oPages->nOption;

  const int bw = ScaleX(kButtonWidth), bh = ScaleY(kButtonHeight), gap = ScaleX(10);
  const int top = height - ScaleY(38);
  struct Spec {
    const char* caption;
    stock::ButtonAction action;
  };
  const Spec specs[] = {
      {"&Anterior", [this](stock::TButton&) { ShowPage(nOption - 1); }},
      {"&Siguiente",
       [this](stock::TButton&) {
         // One page on; on the last page the press finishes the wizard.
         if (nOption < oPages->Len()) {
           ShowPage(nOption + 1);
           return;
         }
         OnOk();
         // OnOk runs the caller's callback, which may have closed the dialog itself, so the window
         // is checked before End.
         if (oDlg->hWnd) oDlg->End(IDOK);
       }},
      {"&Cancelar", [this](stock::TButton&) { oDlg->End(IDCANCEL); }},
  };
  aBtns.clear();
  for (size_t i = 0; i < 3; ++i) {
    // Sets the buttons from the right edge: with width 600, bw 80 and gap 10 they start at 330,
    // 420 and 510, leaving a gap of 10 after the last.
    const int left = width - static_cast<int>(3 - i) * (bw + gap);
    auto button = stock::TButton::New({.nRow = top,
                                       .nCol = left,
                                       .cCaption = specs[i].caption,
                                       .oWnd = dlg,
                                       .bAction = specs[i].action,
                                       .nWidth = bw,
                                       .nHeight = bh,
                                       .lPixel = true,
                                       .lCancel = i == 2});
    // Comes before UpdateButtons, because BTNFLAT rewrites the style and would clear the disabled
    // state.
    BTNFLAT(button->hWnd);
    aBtns.push_back(button);
  }
  oSay2 = TSepSay::New({.nRow = height - ScaleY(44),
                        .nCol = 0,
                        .oWnd = dlg,
                        .lPixel = true,
                        .nWidth = width,
                        .nHeight = 2});
  UpdateButtons();
  dlg->AEvalWhen();
}

// Pages count from 1; a number without a text here gives two empty strings, and the band then
// shows only the counter.
std::pair<std::string, std::string> TWizzardEx::PageTexts(int n) {
  switch (n) {
    case 1:
      return {"Bienvenido al asistente de la configuración del escritorio Qelb",
              "Este asistente le ayudará a definir y configurar la información a visualizar en "
              "su escritorio Qelb."};
    case 2:
      return {"Selección de la presentación y permisos de uso",
              "Elija la distribución de presentación de los datos y configure el permiso de "
              "visualización para cada usuario, posicionándose sobre el mismo y haciendo doble "
              "clic."};
    case 3:
      return {"Selección de la información a presentar",
              "Seleccione el elemento y arrástrelo al cuadrante elegido para su visualización."
              "\r\nPara eliminar un elemento, arrástrelo sobre la papelera."};
    default:
      return {};
  }
}

// Reads the current page at each paint, so a page change needs only an invalidated band. The title
// goes in the upper half, the description in the lower, and a counter such as (2/3) in the bottom
// right corner.
void TWizzardEx::PaintTitle(HDC hDC) {
  if (!oTopImg || !oTopImg->hWnd) return;
  const int band = oTopImg->GetCliRect().nHeight();
  const int width = oDlg->GetCliRect().nWidth();
  const auto [title, description] = PageTexts(oPages->nOption);
  const auto titleFont = WizardTitleFont();
  const HFONT guiFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (titleFont) {
    WizardBandText(hDC, titleFont->hFont(), title, RECT{120, 10, width, band / 2},
                   DT_SINGLELINE | DT_VCENTER);
  }
  WizardBandText(hDC, guiFont, description, RECT{120, band / 2, width - 60, band}, DT_WORDBREAK);
  const std::string counter =
      "(" + std::to_string(oPages->nOption) + "/" + std::to_string(oPages->Len()) + ")";
  WizardBandText(hDC, guiFont, counter, RECT{width - 40, band - 18, width, band}, DT_SINGLELINE);
}

// The test runs anew at each call, so a page can appear or vanish as the wizard's state changes. A
// page without a test, or a number out of range, counts as not hidden.
bool TWizzardEx::Hidden(int n) {
  if (n < 1 || n > static_cast<int>(aHide.size())) return false;
  const auto& hide = aHide[static_cast<size_t>(n) - 1];
  return hide && hide(*this);
}

void TWizzardEx::GoNext() { MoveFromPage(+1, abNexts); }

void TWizzardEx::GoPrev() { MoveFromPage(-1, abPrevious); }

// The current page's leave test can veto the move; a page without one lets it pass. The search
// then skips hidden pages: from page 2 with page 3 hidden, a step of +1 lands on 4. If none is
// left in that direction, the wizard stays where it is.
void TWizzardEx::MoveFromPage(int step, const std::vector<WizardTest>& leave) {
  // With no page selected, 0 - 1 wraps to the largest size_t, and the bounds check below then
  // skips the leave test.
  const size_t current = static_cast<size_t>(oPages->nOption) - 1;
  if (current < leave.size() && leave[current] && !leave[current](*this)) return;
  for (int n = oPages->nOption + step; n >= 1 && n <= oPages->Len(); n += step) {
    if (Hidden(n)) continue;
    ShowPage(n);
    // The show callback runs after the switch, so it finds its page already current.
    if (const auto& show = abShows[static_cast<size_t>(n) - 1]) show(*this);
    return;
  }
}

// Switches directly, without leave tests, hidden checks or show callbacks; those belong to
// MoveFromPage. A number out of range is ignored, so callers may pass nOption - 1 from page 1.
void TWizzardEx::ShowPage(int n) {
  if (n < 1 || n > oPages->Len()) return;
  oPages->SetOption(n);
  // Read back from the control and not taken from n, so the two cannot drift apart.
  nOption = oPages->nOption;
  if (oTopImg && oTopImg->hWnd) InvalidateRect(oTopImg->hWnd, nullptr, TRUE);
  if (auto page = oPages->Page(n)) oDlg->nHelpId = page->nHelpId;
  UpdateButtons();
}

void TWizzardEx::UpdateButtons() {
  // Until CreaCtrls has made all three buttons there is nothing to update.
  if (aBtns.size() < 3) return;
  const int n = oPages->nOption;
  const bool last = n >= oPages->Len();
  if (n > 1) {
    EnableBtn(1);
  } else {
    DisableBtn(1);
  }
  aBtns[1]->SetText(last ? "&Terminar" : "&Siguiente");
  bool next = true;
  if (last) {
    // On the last page cargo decides whether the wizard may finish, and an empty cargo allows it.
    // Earlier pages use their own bWhenNext test, and without one the button stays enabled.
    next = !cargo || cargo();
  } else if (const auto& when = abWhenNexts[static_cast<size_t>(n) - 1]) {
    next = when(*this);
  }
  if (next) {
    EnableBtn(2);
  } else {
    DisableBtn(2);
  }
}

// Buttons count from 1 in the order they were created: previous, next, cancel. Other numbers do
// nothing.
void TWizzardEx::EnableBtn(int n) {
  if (n >= 1 && n <= static_cast<int>(aBtns.size())) aBtns[static_cast<size_t>(n) - 1]->Enable();
}

void TWizzardEx::DisableBtn(int n) {
  if (n >= 1 && n <= static_cast<int>(aBtns.size())) aBtns[static_cast<size_t>(n) - 1]->Disable();
}

// Calls every page's hide test again, so the count holds only for the present state.
int TWizzardEx::nVisibles() {
  int count = 0;
  for (int n = 1; n <= static_cast<int>(aHide.size()); ++n) count += Hidden(n) ? 0 : 1;
  return count;
}

void TWizzardEx::OnOk() {
  if (bAceptar) bAceptar(*this);
}

}  // namespace controls
