#include "menus/tbar.h"

#include <algorithm>
#include <array>

#include "base/program_hooks.h"
#include "controls/tbitmap_paint.h"
#include "controls/tcolors.h"
#include "kit/dc_scopes.h"
#include "kit/ini_file.h"
#include "kit/screen_metrics.h"
#include "bar_paint_buffer.h"
#include "menus/bar_desktop.h"
#include "menus/button_images.h"
#include "menus/menu_builder.h"
#include "menus/menu_paint.h"
#include "menus/tbtnbmp.h"
#include "users/user_look.h"
#include "window/drawing.h"
#include "window/window_persistence.h"
#include "window/window_table.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace menus {
namespace {

constexpr COLORREF kBarQzPane = 3292412;  // RGB 252,60,50
constexpr int kFoldedHeight = 30;

const std::array<const char*, 8> kSpecialTitles = {
    "Gestión de asientos",           "Gestión de movimientos NIC/NIIF",
    "Gestión de apuntes periódicos", "Plan general contable",
    "PROVEEDORES por provincias",    "CLIENTES por provincias",
    "CLIENTES por comunidades",      "Gráficos"};

bool OwnerIsPanelHost(const window::TWindow* oWnd) {
  return window::IsKindOf(oWnd, "TMDICHILD") || window::IsKindOf(oWnd, "TSHELL") ||
         window::IsKindOf(oWnd, "TPANELC");
}

int ModeOfText(const std::string& cMode) {
  static const std::array<const char*, 5> kModes = {"TOP", "LEFT", "RIGHT", "BOTTOM", "FLOAT"};
  const std::string mode = xb::Upper(xb::AllTrim(cMode));
  for (size_t i = 0; i < kModes.size(); ++i) {
    if (mode == kModes[i]) return static_cast<int>(i) + 1;
  }
  return 1;
}

// The header bitmap and pane of a mode-2 bar by product: these programs' row, else the fallback.
struct ProductHeader {
  COLORREF nPane;
  std::string cBmpHeader;
};
ProductHeader HeaderOfProduct(const std::string& cBmpHeader) {
  std::string product;
  if (base::HookSupplied(base::kHookProduct)) {
    const xb::Value value = base::CallHook(base::kHookProduct);
    if (value.IsText()) product = xb::Upper(xb::AllTrim(value.AsText()));
  }
  if (product == "ZELMAR") return {kBarQzPane, cBmpHeader};
  return {kBarQzPane, "25001"};
}

HBITMAP LoadHeaderBitmap(const std::string& cName) {
  if (cName.empty()) return nullptr;
  if (cName.find('.') != std::string::npos) return LOADBMPOWN(cName);
  const bool digits =
      std::all_of(cName.begin(), cName.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? LOADBMPOWN(std::stoi(cName)) : LOADBMPOWN(cName);
}

std::shared_ptr<controls::TColors> BarScheme() {
  auto scheme = controls::OCOLOR();
  return scheme ? scheme : controls::TColors::New();
}

bool IsCombo(const std::shared_ptr<window::TWindow>& oCtrl) {
  return window::IsKindOf(oCtrl.get(), "TCOMBOBOX");
}

int ControlLeft(window::TWindow& oCtrl) {
  if (auto* ctrl = dynamic_cast<window::TControl*>(&oCtrl)) return ctrl->GetLeft();
  return oCtrl.nLeft;
}
int ControlTop(window::TWindow& oCtrl) {
  if (auto* ctrl = dynamic_cast<window::TControl*>(&oCtrl)) return ctrl->GetTop();
  return oCtrl.nTop;
}
bool StartsGroupOf(const std::shared_ptr<window::TWindow>& oCtrl) {
  const auto* btn = dynamic_cast<const TBtnBmp*>(oCtrl.get());
  return btn && btn->lGroup;
}

// Fills a rectangle: the vertical gradient while fast paint is on, else the mid colour.
void BarGradient(HDC hDC, const kit::TRect& rect, COLORREF nFrom, COLORREF nTo) {
  if (LSPEED()) {
    window::VERTICALGRADIENT(hDC, {rect.nTop - 1, rect.nLeft, rect.nBottom, rect.nRight}, nFrom,
                             nTo);
  } else {
    window::FILLSOLIDRECT(hDC, rect, window::COLORMEDIO(nFrom, nTo));
  }
}

void DrawKeyedBitmap(HDC hDC, HBITMAP hBmp, int nX, int nY) {
  window::PALBMPDRAW(hDC, nY, nX, hBmp, nullptr, 0, 0, RGB(255, 0, 0));
}

}  // namespace

void OwnerResized(window::TWindow* oOwner) {
  if (!oOwner || !oOwner->hWnd) return;
  const kit::TRect client = oOwner->GetCliRect();
  SendMessageA(oOwner->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.nWidth(), client.nHeight()));
}

SIZE BarScreenSize() { return {kit::SystemMetric(SM_CXSCREEN), kit::SystemMetric(SM_CYSCREEN)}; }

bool IsSpecialTitle(const std::string& cTitle) {
  const std::string title = xb::AllTrim(cTitle);
  if (title.find(kSpecialTitles.front()) != std::string::npos ||
      title.find(kSpecialTitles.back()) != std::string::npos) {
    return true;
  }
  return std::any_of(kSpecialTitles.begin(), kSpecialTitles.end(),
                     [&](const char* special) { return title == special; });
}

bool IsLedgerTitle(const std::string& cTitle) {
  const std::string title = xb::AllTrim(cTitle);
  if (title.find(kSpecialTitles[0]) != std::string::npos) return true;
  return title == kSpecialTitles[1] || title == kSpecialTitles[2];
}

std::string BarTitleText(const std::string& cTitle) {
  if (!cTitle.empty() && cTitle[0] >= '0' && cTitle[0] <= '9') return cTitle.substr(1);
  return cTitle;
}

bool TBar::IsKindOf(std::string_view cClass) const {
  return cClass == "TBAR" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TBar> TBar::New(const BarArgs& a) {
  auto o = std::make_shared<TBar>();
  window::TWindow* owner = a.oWnd;
  o->oWnd = owner;
  o->nBtnWidth = a.nBtnWidth;
  o->nBtnHeight = a.nBtnHeight;
  o->l3DBar = a.l3D;
  o->oCursor = a.oCursor;
  const bool look07 = base::LLOOK07();
  const std::string mode = xb::Upper(xb::AllTrim(a.cMode));
  const kit::TRect client = owner && owner->hWnd ? owner->GetCliRect() : kit::TRect{};
  o->nTop = mode == "BOTTOM" ? client.nBottom - a.nBtnHeight : -1;
  o->nLeft = mode == "RIGHT" ? client.nRight - a.nBtnWidth - (a.l3D ? 3 : 0) : -1;
  o->nBottom = mode == "TOP" ? a.nBtnHeight : client.nBottom + 1;
  o->nRight = (mode == "TOP" || mode == "BOTTOM") ? client.nRight
              : mode == "LEFT"                    ? a.nBtnWidth + (a.l3D ? 3 : 0)
                                                  : client.nRight + 1;

  o->nMode = ModeOfText(mode);
  if (o->nMode == 1 && OwnerIsPanelHost(owner)) o->nMode = 2;
  if (users::LCLASSIC()) {
    o->nMode = 1;
    o->l3DBar = true;
  }
  const std::string title = owner ? owner->GetText() : "";
  if (IsSpecialTitle(title)) {
    o->lSpecial = true;
    if (!(IsLedgerTitle(title) && look07)) {
      o->nMode = 1;
      o->l3DBar = true;
    }
  }
  if (a.nMode) o->nMode = *a.nMode;
  o->l3DLook = o->l3DBar;

  o->nLineStyle = o->nMode - 2;
  o->nClrText = GetSysColor(COLOR_BTNTEXT);
  o->nClrPane = GetSysColor(COLOR_BTNFACE);
  o->nStyle = WS_CHILD | WS_CLIPCHILDREN | (a.lHidden ? 0 : WS_VISIBLE) | (look07 ? 0 : WS_BORDER);
  o->aResScreen = BarScreenSize();

  if (o->nMode == 2) {
    o->bRClicked = [](int, int, WPARAM, window::TWindow*) { return true; };
    const ProductHeader header = HeaderOfProduct(a.cBmpHeader);
    o->nClrPane = header.nPane;
    o->cBmpHeader = header.cBmpHeader;
    o->hBmpHeader = LoadHeaderBitmap(o->cBmpHeader);
    if (look07) {
      const auto scheme = BarScheme();
      const bool ledger = IsLedgerTitle(title);
      o->nHBmpHeader = 0;
      o->nTop = -1;
      o->nLeft = -1;
      o->nRight = client.nRight;
      o->nBottom = ledger ? 68 : o->lTitle ? 80 : 50;
      o->lCaptionBtns = true;
      o->nBtnWidth = 48;
      o->nBtnHeight = 45;
      if (BarScreenSize().cx <= 1024 || ledger) {
        o->lCaptionBtns = false;
        o->nBtnWidth = o->nBtnHeight = 25;
      }
      o->nMode = 1;
      o->lSuperior = true;
      o->nClrBar1 = scheme->nClrTPane1();
      o->nClrBar2 = scheme->nClrTPane2();
      o->nClrPane = scheme->nClrGroup();
      o->nClrBorder = scheme->nClrBorde();
      o->oFontLast = kit::TFont::Wrap(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
      o->bResized = [self = std::weak_ptr<TBar>(o)](int, int, int) {
        if (auto bar = self.lock()) bar->ResizeLFF2();
      };
    } else {
      o->nHBmpHeader = o->hBmpHeader ? window::BMPHEIGHT(o->hBmpHeader) : 0;
      const int width = o->hBmpHeader ? window::BMPWIDTH(o->hBmpHeader) : 130;
      o->nRight = o->nLeft + width;
      o->nBtnWidth = o->nMode == 1 ? 31 : width - 5;
      o->nBtnHeight = 29;
    }
  }
  o->oBrush = kit::TBrush::Solid(o->nClrPane);
  o->bRClicked = [](int, int, WPARAM, window::TWindow*) { return true; };
  o->bLClicked = [](int, int, WPARAM) { return true; };
  o->Register(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
  o->Create();
  if (!o->hWnd) return o;
  if (owner) owner->oBar = o;

  if (owner && window::IsKindOf(owner, "TMDIFRAME") && !window::LDIRECTMODE()) {
    kit::Seam<BarDesktop>::Get().FrameBarCreated(*o, *owner);
  }
  return o;
}

std::shared_ptr<TBar> TBar::NewAt(const BarAtArgs& a) {
  auto o = std::make_shared<TBar>();
  o->oWnd = a.oWnd;
  o->nTop = a.nTop;
  o->nLeft = a.nLeft;
  o->nBottom = a.nTop + a.nHeight - 1;
  o->nRight = a.nLeft + a.nWidth - 1;
  o->nBtnWidth = a.nBtnWidth;
  o->nBtnHeight = a.nBtnHeight;
  o->l3DBar = o->l3DLook = a.l3D;
  o->oCursor = a.oCursor;
  o->nMode = ModeOfText(a.cMode);
  o->nLineStyle = a.nLineStyle;
  o->nClrText = GetSysColor(COLOR_BTNTEXT);
  o->nClrPane = a.l3D ? GetSysColor(COLOR_BTNFACE) : 8421504;
  if (a.nLineStyle == 0) {
    o->nMode = 2;
    o->nBtnWidth = o->nBtnHeight = 80;
    o->bRClicked = [](int, int, WPARAM, window::TWindow*) { return true; };
  }
  o->oBrush = kit::TBrush::Solid(o->nClrPane);
  o->nStyle = WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | (base::LLOOK07() ? 0 : WS_BORDER);
  o->aResScreen = BarScreenSize();
  o->Register(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
  o->Create();
  if (o->hWnd && a.oWnd) a.oWnd->oBar = o;
  return o;
}

// ---- Controls ----

void TBar::Add(const std::shared_ptr<window::TWindow>& oCtrl, std::optional<int> nAt) {
  if (!oCtrl) return;
  if (nAt && *nAt >= 1 && *nAt <= static_cast<int>(aControls.size())) {
    aControls.insert(aControls.begin() + (*nAt - 1), oCtrl);
  } else {
    aControls.push_back(oCtrl);
  }
  if (nAt && *nAt >= 1 && *nAt <= static_cast<int>(aOrgControls.size())) {
    aOrgControls.insert(aOrgControls.begin() + (*nAt - 1), oCtrl);
  } else {
    aOrgControls.push_back(oCtrl);
  }
  if (window::IsKindOf(oCtrl.get(), "TCOMBOBOX")) {
    oCombo = oCtrl;
    lTieneCombo = true;
  }
}

void TBar::AddGroup(int nAt) { SetGroupStart(nAt, true); }

void TBar::DelGroup(int nAt) { SetGroupStart(nAt, false); }

void TBar::SetGroupStart(int nAt, bool lOn) {
  if (nAt < 1 || nAt > static_cast<int>(aControls.size())) return;
  auto* btn = dynamic_cast<TBtnBmp*>(aControls[nAt - 1].get());
  if (!btn || btn->lGroup == lOn) return;
  btn->lGroup = lOn;
  nGroups += lOn ? 1 : -1;
  const int shift = lOn ? 8 : -8;
  for (size_t i = nAt - 1; i < aControls.size(); ++i) {
    auto* ctrl = dynamic_cast<window::TControl*>(aControls[i].get());
    if (!ctrl) continue;
    if (nMode == 2 || nMode == 3) {
      ctrl->SetTop(ctrl->GetTop() + shift);
    } else {
      ctrl->SetLeft(ctrl->GetLeft() + shift);
    }
  }
}

void TBar::Del(int nAt) {
  if (nAt < 1 || nAt > static_cast<int>(aControls.size())) return;
  const auto gone = aControls[nAt - 1];
  auto* btn = dynamic_cast<TBtnBmp*>(gone.get());
  if (btn && btn->lGroup && nAt < static_cast<int>(aControls.size())) {
    if (auto* next = dynamic_cast<TBtnBmp*>(aControls[nAt].get())) {
      if (!next->lGroup) {
        next->lGroup = true;
      } else {
        --nGroups;
      }
    }
  } else if (btn && btn->lGroup) {
    --nGroups;
  }
  aControls.erase(aControls.begin() + (nAt - 1));
  std::erase(aOrgControls, gone);
  if (btn) {
    std::erase_if(aBotones, [btn](const std::shared_ptr<BarEntry>& entry) {
      const auto* bmp = dynamic_cast<const BtnBmpEntry*>(entry.get());
      return bmp && bmp->Button().get() == btn;
    });
  }
  if (gone == oCombo) {
    oCombo.reset();
    lTieneCombo = false;
  }
  if (gone->hWnd) DestroyWindow(gone->hWnd);
  BtnAdjust();
}

std::vector<std::shared_ptr<TBtnBmp>> TBar::Buttons() const {
  std::vector<std::shared_ptr<TBtnBmp>> out;
  for (const auto& ctrl : aControls) {
    if (auto btn = std::dynamic_pointer_cast<TBtnBmp>(ctrl)) out.push_back(btn);
  }
  return out;
}

// ---- Layout ----

bool TBar::IsTopBar2007() const { return lSuperior && base::LLOOK07(); }

bool TBar::FullScreen() const {
  const auto main = window::WNDMAIN();
  return main && main->lFullScreen;
}

int TBar::GetBtnTop(bool lGroup) {
  if (nMode == 1 || nMode == 4) {
    if (IsTopBar2007()) return BarScreenSize().cx <= 1024 ? 45 : 34;
    return l3DBar ? 3 : -1;
  }
  if (nMode == 2 || nMode == 3) {
    if (lGroup) ++nGroups;
    const int count = static_cast<int>(aControls.size());
    return (l3DBar ? 2 : 0) + count * (nBtnHeight - (l3DBar ? 3 : 0)) + nGroups * 8 + 2;
  }
  return static_cast<int>(aControls.size()) / 2 * nBtnHeight;  // floating: two columns
}

int TBar::GetBtnLeft(bool lGroup, std::optional<int> nAt) {
  if (nMode == 2 || nMode == 3) return l3DBar ? 2 : 0;
  if (nMode == 5) return static_cast<int>(aControls.size()) % 2 * nBtnWidth;
  int left = 0;
  if (nAt && *nAt >= 1 && *nAt <= static_cast<int>(aControls.size())) {
    if (*nAt == 1) {
      left = l3DBar ? 9 : 0;
    } else {
      auto& previous = *aControls[*nAt - 2];
      left = ControlLeft(previous) + previous.nWidth();
    }
    for (size_t i = *nAt - 1; i < aControls.size(); ++i) {
      if (auto* ctrl = dynamic_cast<window::TControl*>(aControls[i].get())) {
        ctrl->SetLeft(ctrl->GetLeft() + nBtnWidth + (lGroup ? 8 : 0));
      }
    }
  } else if (aControls.empty()) {
    if (base::LLOOK07()) {
      left = lSuperior && lTitle ? 18 : 0;
    } else {
      left = l3DBar ? 9 : 0;
    }
  } else {
    auto& last = *aControls.back();
    left = ControlLeft(last) + last.nWidth() + 2;
  }
  if (lGroup) {
    left += 8;
    ++nGroups;
  }
  if (l3DBar) left += 2;
  return left;
}

void TBar::StackButtons() {
  int y = nHBmpHeader ? nHBmpHeader + 2 : (l3DBar ? 2 : -1);
  for (const auto& ctrl : aControls) {
    if (StartsGroupOf(ctrl)) y += 8;
    if (auto* c = dynamic_cast<window::TControl*>(ctrl.get())) c->SetTop(y);
    y += nBtnHeight + (l3DBar ? -3 : 1);
  }
}

void TBar::BtnAdjust() {
  if (base::LLOOK07()) {
    BtnAdjustFF();
    return;
  }
  if (nMode == 1 || nMode == 4) {
    int x = l3DBar ? 11 : 0;
    for (const auto& ctrl : aControls) {
      if (StartsGroupOf(ctrl)) x += 8;
      if (auto* c = dynamic_cast<window::TControl*>(ctrl.get())) c->SetLeft(x);
      x += nBtnWidth;
    }
  } else if (nMode == 2 || nMode == 3) {
    StackButtons();
  } else if (nMode == 5) {
    LayFloatingGrid();
  }
}

void TBar::BtnAdjustFF() {
  if (nMode == 1 || nMode == 4) {
    if (lSuperior && lTitle) {
      AdjustWndBtn();
      return;
    }
    const int h = nHeight();
    int x = (l3DBar ? 2 : -1) + 15;
    for (const auto& ctrl : aControls) {
      if (StartsGroupOf(ctrl)) x += 8;
      int top = h / 2 - ctrl->nHeight() / 2;
      if (top > h) top = 4;
      if (auto* c = dynamic_cast<window::TControl*>(ctrl.get())) c->Move(top, x);
      x += nBtnWidth + 2;
    }
  } else if (nMode == 2 || nMode == 3) {
    StackButtons();
  } else if (nMode == 5) {
    LayFloatingGrid();
  }
}

void TBar::AdjustWndBtn() {
  int x = FullScreen() ? 32 : 15;
  const bool folded = 32 > nHeight();
  for (const auto& ctrl : aControls) {
    if (IsCombo(ctrl)) continue;
    auto* c = dynamic_cast<window::TControl*>(ctrl.get());
    if (!c) continue;
    int w = nBtnWidth + (window::LBLACKLOOK() ? 15 : 0);
    int h = 45;
    if (lSpecial) {
      w = nBtnWidth;
      h = nBtnHeight;
    }
    int top = lTitle ? 32 : 2;
    if (folded) {
      top = 4;
      h = 25;
      if (auto* btn = dynamic_cast<TBtnBmp*>(c); btn && btn->hFondo) {
        DeleteObject(btn->hFondo);
        btn->hFondo = nullptr;
      }
    }
    c->Move(top, x, w, h);
    x += w;
  }
}

void TBar::ResizeLFF2() {
  if (!hWnd) return;
  const int right = GetCliRect().nRight;
  if (oCombo) {
    if (auto* combo = dynamic_cast<window::TControl*>(oCombo.get())) {
      combo->Move(5, right - combo->nWidth() - 10);
    }
    lTieneCombo = true;
  }
  AdjustWndBtn();
  bool hidden = false;
  std::shared_ptr<window::TWindow> previous;
  oLastVisible.reset();
  for (const auto& ctrl : aControls) {
    if (ctrl == oCombo) continue;
    auto* btn = dynamic_cast<TBtnBmp*>(ctrl.get());
    if (ControlLeft(*ctrl) + ctrl->nWidth() > right - 40) {
      if (!hidden) oLastVisible = previous;
      hidden = true;
      ShowWindow(ctrl->hWnd, SW_HIDE);
      if (btn) btn->lOcultado = true;
    } else {
      if (!lPlegado) ShowWindow(ctrl->hWnd, SW_SHOWNA);
      if (btn) btn->lOcultado = false;
      previous = ctrl;
    }
  }
  lHideBtns = hidden;
  nHideBtns = static_cast<int>(std::count_if(aControls.begin(), aControls.end(), [](const auto& c) {
    return !c->hWnd || !IsWindowVisible(c->hWnd);
  }));
  InvalidateRect(hWnd, nullptr, FALSE);
}

void TBar::HideTitle() {
  lTitle = false;
  SetHeight(50);
  ResizeLFF2();
}

void TBar::ShowTitle() {
  lTitle = true;
  SetHeight(80);
  ResizeLFF2();
}

void TBar::Fold(bool lFold) {
  if (lFold) {
    if (!nRealH) nRealH = nHeight();
    SetHeight(kFoldedHeight);
    lPlegado = true;
    for (const auto& ctrl : aControls) {
      if (!IsCombo(ctrl)) ShowWindow(ctrl->hWnd, SW_HIDE);
    }
  } else {
    SetHeight(nRealH ? nRealH : 80);
    lPlegado = false;
    for (const auto& ctrl : aControls) ShowWindow(ctrl->hWnd, SW_SHOWNA);
    ResizeLFF2();
  }
  OwnerResized(oWnd);
  RefreshHermanos();
}

void TBar::Up() {
  if (aControls.empty()) return;
  const int h = nHeight();
  const int step =
      aControls.size() > 1 ? ControlTop(*aControls[1]) - ControlTop(*aControls[0]) : nBtnHeight + 2;
  if (ControlTop(*aControls.front()) >= nHBmpHeader) {
    lTop = true;
  } else {
    for (auto it = aControls.rbegin(); it != aControls.rend(); ++it) {
      auto* c = dynamic_cast<window::TControl*>(it->get());
      if (!c) continue;
      const int top = c->GetTop() + step;
      c->SetTop(top);
      const bool show = top >= nHBmpHeader && top + step <= h - 15;
      ShowWindow(c->hWnd, show && !lPlegado ? SW_SHOWNA : SW_HIDE);
    }
  }
  lBottom = ControlTop(*aControls.back()) + step < h - 15;
  lTop = ControlTop(*aControls.front()) > nHBmpHeader;
  InvalidateRect(hWnd, nullptr, FALSE);
}

void TBar::Down() {
  if (aControls.empty()) return;
  const int h = nHeight();
  const int step =
      aControls.size() > 1 ? ControlTop(*aControls[1]) - ControlTop(*aControls[0]) : nBtnHeight + 2;
  if (ControlTop(*aControls.back()) <= h - nBtnHeight - 15) {
    lBottom = true;
  } else {
    for (const auto& ctrl : aControls) {
      auto* c = dynamic_cast<window::TControl*>(ctrl.get());
      if (!c) continue;
      const int top = c->GetTop() - step;
      c->SetTop(top);
      const bool show = top > nHBmpHeader && top + step < h - 15;
      if (top <= nHBmpHeader) lTop = false;
      ShowWindow(c->hWnd, show && !lPlegado ? SW_SHOWNA : SW_HIDE);
    }
  }
  lBottom = ControlTop(*aControls.back()) + step < h - 15;
  lTop = ControlTop(*aControls.front()) > nHBmpHeader;
  InvalidateRect(hWnd, nullptr, FALSE);
}

// The mode comes first: docking lays the owner out again, its controls around the bar as it now
// stands.
void TBar::GoTop() {
  nMode = 1;
  DockFloating();
  Adjust();
  BtnAdjust();
}
void TBar::GoLeft() {
  nMode = 2;
  DockFloating();
  Adjust();
  BtnAdjust();
}
void TBar::GoRight() {
  nMode = 3;
  DockFloating();
  Adjust();
  BtnAdjust();
}
void TBar::GoDown() {
  nMode = 4;
  DockFloating();
  Adjust();
  BtnAdjust();
}
void TBar::Adjust() {
  if (!hWnd || !oWnd || !oWnd->hWnd) return;
  if (nMode == 2 && nLineStyle == 0) {
    int h = oWnd->GetCliRect().nHeight();
    if (oWnd->oMsgBar) {
      if (auto* msg = dynamic_cast<window::TWindow*>(oWnd->oMsgBar.get())) h -= msg->nHeight();
    }
    SetHeight(h);
    const int height = nHeight();
    for (const auto& ctrl : aControls) {
      const int top = ControlTop(*ctrl);
      const bool above = top < nHBmpHeader;
      const bool below = top + ctrl->nHeight() > height - 15;
      if (above) lTop = false;
      if (below) lBottom = false;
      ShowWindow(ctrl->hWnd, !above && !below && !lPlegado ? SW_SHOWNA : SW_HIDE);
    }
  } else if (nMode != 5) {
    int msgHeight = 0;
    if (oWnd->oMsgBar) {
      if (auto* msg = dynamic_cast<window::TWindow*>(oWnd->oMsgBar.get())) {
        msgHeight = msg->nHeight();
      }
    }
    BARADJUST(hWnd, nMode, oWnd->oMsgBar != nullptr, msgHeight);
  }
  if (oCombo) {
    if (auto* combo = dynamic_cast<window::TControl*>(oCombo.get())) {
      combo->Move(5, GetCliRect().nRight - combo->nWidth() - 10);
    }
  }
}

void TBar::MenuContextual(int, int) {
  if (!lHideBtns) return;
  const auto buttons = aControls;
  const int first = std::max(0, static_cast<int>(buttons.size()) - nHideBtns);
  MENUBEGIN(true);
  for (size_t i = first; i < buttons.size(); ++i) {
    auto btn = std::dynamic_pointer_cast<TBtnBmp>(buttons[i]);
    if (!btn) continue;
    std::string prompt = !btn->cCaption.empty()       ? btn->cCaption
                         : !btn->cToolTipText.empty() ? btn->cToolTipText
                                                      : " ";
    MenuItemArgs args{.cPrompt = prompt, .cResName = btn->cResName1};
    if (btn->bAction) {
      args.bAction = [weak = std::weak_ptr<TBtnBmp>(btn)](TMenuItem&) {
        if (auto b = weak.lock(); b && b->bAction) b->bAction(*b);
      };
    }
    MENUADDITEM(args);
  }
  const auto menu = MENUEND();
  if (menu) menu->Activate(nHeight(), nWidth() - 20, this);
}

void TBar::RefreshHermanos() {
  if (!oWnd) return;
  for (const auto& ctrl : oWnd->aControls) {
    if (ctrl.get() == this || !ctrl->hWnd || !IsWindowEnabled(ctrl->hWnd)) continue;
    InvalidateRect(ctrl->hWnd, nullptr, TRUE);
  }
}

void TBar::SaveIni(const std::string& cName, const std::string& cIniFile) {
  if (aControls.empty()) return;
  const kit::TIni ini(cIniFile);
  ini.Set("ButtonBar", "1", cName + "," + std::to_string(nMode % 10));
  const std::string section = "ButtonBar." + cName;
  ini.DelSection(section);
  const auto tf = [](bool l) { return std::string(l ? "T" : "F"); };
  int n = 0;
  for (const auto& btn : Buttons()) {
    const std::string value = btn->cResName1 + "," + btn->cResName2 + "," + btn->cBmpFile1 + "," +
                              btn->cBmpFile2 + "," + btn->cMsg + "," + btn->cAction + "," +
                              tf(btn->lGroup) + "," + tf(btn->lAdjust) + "," + btn->cToolTipText +
                              "," + tf(btn->lPressed);
    ini.Set(section, "Button" + std::to_string(++n), value);
  }
}

std::vector<BarEntry*> TBar::Entries() {
  std::vector<BarEntry*> out;
  for (const auto& entry : aBotones) out.push_back(entry.get());
  return out;
}

// ---- Events ----

Answer TBar::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_ERASEBKGND) return Answer::Number(1);
  if (nMsg == WM_SETTINGCHANGE && base::LLOOK07()) {
    const SIZE screen = BarScreenSize();
    if (screen.cx != aResScreen.cx || screen.cy != aResScreen.cy) {
      aResScreen = screen;
      if (lSuperior) {
        if (screen.cx <= 1024) {
          lCaptionBtns = false;
          nBtnWidth = nBtnHeight = 25;
          SetHeight(68);
        } else {
          lCaptionBtns = true;
          nBtnWidth = 48;
          nBtnHeight = 45;
          SetHeight(80);
        }
        ResizeLFF2();
        InvalidateRect(hWnd, nullptr, FALSE);
        OwnerResized(oWnd);
      }
    }
  }
  return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

Answer TBar::Display() { return controls::DisplayThroughPaint(*this); }

Answer TBar::Paint() {
  if (!hWnd) return Answer::Pass();
  const controls::ControlDC dc(*this);
  const kit::TRect client = GetCliRect();
  const BarPaintBuffer buffer(dc.get(), client.nWidth(), client.nHeight());
  if (users::LCLASSIC()) {
    const RECT all{0, 0, client.nWidth(), client.nHeight()};
    FillRect(buffer.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
    PaintClassic(buffer.get());
  } else if (base::LLOOK07() && nMode == 1) {
    if (lSuperior) {
      PaintLFF2(buffer.get());
    } else {
      PaintLFF(buffer.get());
    }
  } else if (nLineStyle == 0) {
    PaintQZ(buffer.get());
  } else {
    PaintClassic(buffer.get());
  }
  return Answer::Number(0);
}

void TBar::PaintLFF2(HDC hDC) {
  const auto scheme = BarScheme();
  const kit::TRect rc = GetCliRect();
  const int w = rc.nRight, h = rc.nBottom;
  const int band = lTitle ? 30 : 0;
  const bool dark = window::LBLACKLOOK();
  const bool full = FullScreen();
  if (!nRealH) nRealH = nHeight();
  const std::string caption = oWnd ? BarTitleText(oWnd->GetText()) : "";

  window::FILLSOLIDRECT(hDC, {0, 0, h, w}, nClrPane);
  if (band) BarGradient(hDC, {1, 0, 1 + band, w - 1}, nClrBar1, nClrBar2);
  if (dark) {
    BarGradient(hDC, {1 + band, 0, h, w}, nClrBar1, nClrBar2);
  } else {
    window::FILLSOLIDRECT(hDC, {1 + band, 0, h, w}, scheme->nClrGroup());
  }

  if (lTitle) {
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    {
      const kit::SelectedObject selected(hDC, font);
      SetTextColor(hDC, RGB(255, 255, 255));
      SetBkMode(hDC, TRANSPARENT);
      const int margin = BarScreenSize().cx <= 1024 ? 13 : 5;
      const int x = full ? 40 : lPlegado ? 7 + margin : 0;
      const int limit = lTieneCombo ? w - 1 - 190 : w - 1;
      RECT text{x, 1, limit, 1 + band};
      DrawTextA(hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    DeleteObject(font);
  }

  if (lHideBtns) {
    rcArrow = {rc.nTop + 34, w - 20, h - 4, w - 6};
    if (lOverArrow) window::BOX(hDC, rcArrow, scheme->nClrBorde());
    const int shift = lArrowDown ? 1 : 0;
    const kit::SelectedObject font(
        hDC, oFontLast ? oFontLast->hFont() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, dark ? RGB(255, 255, 255) : RGB(0, 0, 0));
    RECT arrow{rcArrow.nLeft + shift, rcArrow.nTop + shift, rcArrow.nRight + shift,
               rcArrow.nBottom + shift};
    DrawTextA(hDC, "»", 1, &arrow, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else {
    rcArrow = {0, 0, 0, 0};
  }

  if (lTitle && !full) {
    const int dots = h > 70 ? 7 : 5;
    for (int k = 0; k < dots; ++k) {
      window::FILLSOLIDRECT(hDC, {40 + 4 * k, 6, 42 + 4 * k, 8}, 12632256);
    }
    if (lPlegar) {
      const bool folded = h <= kFoldedHeight;
      const COLORREF fill = folded || dark ? RGB(255, 255, 255) : scheme->nClrBorde();
      const POINT down[3] = {{2, h - 11}, {12, h - 11}, {7, h - 6}};
      const POINT up[3] = {{1, h - 3}, {11, h - 3}, {6, h - 8}};
      HBRUSH brush = CreateSolidBrush(fill);
      HPEN pen = CreatePen(PS_SOLID, 1, fill);
      {
        const kit::SelectedObject selectedBrush(hDC, brush);
        const kit::SelectedObject selectedPen(hDC, pen);
        Polygon(hDC, folded ? down : up, 3);
      }
      DeleteObject(brush);
      DeleteObject(pen);
    }
  }
  if (!lTitle) {
    HBITMAP grip = CREATEGRIP(7689300);
    DrawKeyedBitmap(hDC, grip, 5, h / 2 - 17 / 2);
    DeleteObject(grip);
    if (!full) {
      window::FILLSOLIDRECT(hDC, {band + 2, 13, h - 2, 14}, scheme->nClrBorde());
      window::FILLSOLIDRECT(hDC, {band + 2, 14, h - 2, 15}, RGB(255, 255, 255));
    }
  }
  if (full) {
    if (const auto main = window::WNDMAIN(); main && main->oIcon) {
      DrawIcon(hDC, 5, 5, main->oIcon->hIcon());
    }
  }
  SetWindowTextA(hWnd, "");
}

void TBar::PaintLFF(HDC hDC) {
  const auto scheme = BarScheme();
  const kit::TRect rc = GetCliRect();
  const int w = rc.nRight, h = rc.nBottom;
  if (lPrimera && !aControls.empty()) {
    lPrimera = false;
    for (const auto& ctrl : aControls) {
      if (auto* c = dynamic_cast<window::TControl*>(ctrl.get())) {
        c->Move(h / 2 - c->nHeight() / 2, c->GetLeft() + 15);
      }
    }
  }
  window::FILLSOLIDRECT(hDC, {0, 0, h, w}, scheme->nClrGroup());
  const COLORREF from = scheme->nClrAccP1(), to = scheme->nClrAccP2();
  kit::TRect bandRect{1, 3, h - 2, w - 3};
  if (!aControls.empty()) {
    auto& first = *aControls.front();
    auto& last = *aControls.back();
    bandRect = {ControlTop(first), 3, ControlTop(first) + first.nHeight(),
                ControlLeft(last) + last.nWidth() + 10};
  }
  BarGradient(hDC, bandRect, from, to);
  for (const auto& [y, x] :
       std::array<std::pair<int, int>, 4>{{{bandRect.nTop, bandRect.nLeft},
                                           {bandRect.nTop, bandRect.nRight - 1},
                                           {bandRect.nBottom - 1, bandRect.nLeft},
                                           {bandRect.nBottom - 1, bandRect.nRight - 1}}}) {
    ::SetPixel(hDC, x, y, from);
  }
  HBITMAP grip = CREATEGRIP(7689300);
  DrawKeyedBitmap(hDC, grip, 5, h / 2 - 17 / 2);
  DeleteObject(grip);
  for (const auto& ctrl : aControls) {
    if (!StartsGroupOf(ctrl)) continue;
    if (nMode == 1 || nMode == 4) {
      HBITMAP sep = CREATESEPARATOR(7689300);
      DrawKeyedBitmap(hDC, sep, ControlLeft(*ctrl) - 5, ControlTop(*ctrl));
      DeleteObject(sep);
    } else {
      window::FILLSOLIDRECT(hDC, {ControlTop(*ctrl) - 4, 0, ControlTop(*ctrl) - 3, w}, 0);
    }
  }
}

void TBar::PaintQZ(HDC hDC) {
  const kit::TRect rc = GetCliRect();
  const int w = rc.nRight, h = rc.nBottom;
  constexpr COLORREF kYellow = 65535;
  window::FILLSOLIDRECT(hDC, {0, 0, h, w}, nClrPane);
  if (nMode == 1) window::FILLSOLIDRECT(hDC, {0, 0, 1, w}, kYellow);
  if (hBmpHeader) {
    const int bw = window::BMPWIDTH(hBmpHeader);
    const int x = bw < w ? w / 2 - bw / 2 - 1 : 0;
    window::PALBMPDRAW(hDC, 0, std::max(x, 0), hBmpHeader);
  }
  window::FILLSOLIDRECT(hDC, {0, w - 4, h, w}, kYellow);
  window::DRAWEDGE(hDC, {0, w - 4, h, w}, BDR_RAISEDOUTER, BF_RECT);
  for (const auto& ctrl : aControls) {
    if (StartsGroupOf(ctrl)) {
      window::FILLSOLIDRECT(hDC, {ControlTop(*ctrl) - 4, 0, ControlTop(*ctrl) - 3, w - 4}, 0);
    }
  }
  const int y = h - 10;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const kit::SelectedObject brush(hDC, black);
  if (!lTop) {
    const int x = 4 * (w / 6) - 3;
    rcArrowTop = {y - 2, x - 2, y + 5, x + 8};
    const POINT down[3] = {{x, y}, {x + 6, y}, {x + 3, y + 3}};
    Polygon(hDC, down, 3);
  }
  if (!lBottom) {
    const int x = 2 * (w / 6) - 3;
    rcArrowBottom = {y - 2, x - 2, y + 5, x + 8};
    const POINT up[3] = {{x, y + 3}, {x + 6, y + 3}, {x + 3, y}};
    Polygon(hDC, up, 3);
  }
}

void TBar::PaintClassic(HDC hDC) {
  const kit::TRect rc = GetCliRect();
  const int h = rc.nBottom;
  if (!users::LCLASSIC()) {
    const RECT all{0, 0, rc.nRight, rc.nBottom};
    FillRect(hDC, &all, oBrush ? oBrush->hBrush() : GetSysColorBrush(COLOR_BTNFACE));
  }
  if (!l3DBar || !(nMode == 1 || nMode == 4)) return;
  window::DRAWEDGE(hDC, {0, 0, rc.nBottom, rc.nRight}, BDR_RAISEDINNER, BF_RECT);
  if (aControls.empty() || !aControls.front()->hWnd) return;
  const auto* firstCtrl = dynamic_cast<const window::TControl*>(aControls.front().get());
  if (!firstCtrl || !firstCtrl->l97Look) return;
  for (const auto& ctrl : aControls) {
    if (!StartsGroupOf(ctrl)) continue;
    const int left = ControlLeft(*ctrl);
    window::FILLSOLIDRECT(hDC, {2, left - 5, h - 3, left - 4}, GetSysColor(COLOR_BTNSHADOW));
    window::FILLSOLIDRECT(hDC, {2, left - 4, h - 3, left - 3}, GetSysColor(COLOR_BTNHIGHLIGHT));
  }
}

Answer TBar::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  const int h = nHeight();
  if (base::LLOOK07() && lHideBtns && rcArrow.Contains(nRow, nCol)) {
    SetCapture(hWnd);
    lArrowDown = true;
    InvalidateRect(hWnd, nullptr, FALSE);
    return Answer::Number(0);
  }
  if (IsTopBar2007() && lTitle && lPlegar && !FullScreen() && BarScreenSize().cx <= 5024 &&
      nRow >= h - 9 && nRow <= h && nCol >= 0 && nCol <= 13) {
    Fold(!lPlegado);
    return Answer::Number(0);
  }
  if (nLineStyle == 0 && !base::LLOOK07() && nRow >= h - 16) {
    if (nCol < nWidth() / 2) {
      Down();
    } else {
      Up();
    }
    return Answer::Number(0);
  }
  return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

Answer TBar::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lArrowDown) {
    lArrowDown = false;
    ReleaseCapture();
    InvalidateRect(hWnd, nullptr, FALSE);
    if (rcArrow.Contains(nRow, nCol)) MenuContextual(nRow, nCol);
    return Answer::Number(0);
  }
  return TControl::LButtonUp(nRow, nCol, nKeyFlags);
}

Answer TBar::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  const int h = nHeight();
  const bool inFold = IsTopBar2007() && lTitle && lPlegar && nRow >= h - 9 && nCol <= 13;
  SetCursor(LoadCursor(nullptr, inFold ? IDC_HAND : IDC_ARROW));
  const bool over = lHideBtns && rcArrow.Contains(nRow, nCol);
  if (over != lOverArrow) {
    lOverArrow = over;
    InvalidateRect(hWnd, nullptr, FALSE);
  }
  if (oWnd && oWnd->oMsgBar) oWnd->oMsgBar->SetMsg(cMsg);
  return TControl::MouseMove(nRow, nCol, nKeyFlags);
}

Answer TBar::LDblClick(int nRow, int, WPARAM) {
  if (nRow <= 30 && lTitle && lSuperior && oWnd && window::IsKindOf(oWnd, "TMDICHILD")) {
    BarDesktop& desktop = kit::Seam<BarDesktop>::Get();
    if (desktop.CanFullScreen()) desktop.FullScreen(*oWnd);
  }
  return Answer::Number(0);
}

bool TBar::End() {
  if (oWnd && window::IsKindOf(oWnd, "TMDIFRAME") && oWnd->oFavorBar) {
    // Forgotten first: the favourites bar may be a bar of the frame too.
    const auto favourites = std::move(oWnd->oFavorBar);
    oWnd->oFavorBar.reset();
    if (auto* fav = favourites->Window(); fav && fav != this) fav->End();
  }
  EndFloatingWindow();
  if (hBmpHeader) {
    DeleteObject(hBmpHeader);
    hBmpHeader = nullptr;
  }
  return TControl::End();
}

// ---- Free functions ----

void BARADJUST(HWND hWnd, int nMode, bool lMsgBar, int nMsgBarHeight) {
  HWND parent = GetParent(hWnd);
  if (!hWnd || !parent) return;
  RECT client{};
  GetClientRect(parent, &client);
  RECT own{};
  GetWindowRect(hWnd, &own);
  const int ownW = own.right - own.left, ownH = own.bottom - own.top;
  const int msg = lMsgBar ? nMsgBarHeight : 0;
  switch (nMode) {
    case 1:
      MoveWindow(hWnd, -1, 0, client.right + 2, ownH, TRUE);
      break;
    case 2:
      MoveWindow(hWnd, -1, -1, ownW, client.bottom + 1 - (lMsgBar ? msg - 1 : 0), TRUE);
      break;
    case 3:
      MoveWindow(hWnd, client.right - ownW + 1, -1, ownW,
                 client.bottom + 1 - (lMsgBar ? msg - 1 : 0), TRUE);
      break;
    case 4:
      MoveWindow(hWnd, -1, client.bottom - ownH + 1 - msg, client.right + 2, ownH, TRUE);
      break;
    default:
      break;
  }
}

namespace {
// A bitmap on a pure red key colour; paint(hDC) draws on it.
template <typename Paint>
HBITMAP KeyedBitmap(int nWidth, int nHeight, Paint paint) {
  const kit::WindowDC screen(nullptr);
  HBITMAP hBmp = CreateCompatibleBitmap(screen.hdc(), nWidth, nHeight);
  const kit::MemoryDC mem(screen.hdc(), hBmp);
  window::FILLSOLIDRECT(mem.hdc(), {0, 0, nHeight, nWidth}, RGB(255, 0, 0));
  paint(mem.hdc());
  return hBmp;
}
}  // namespace

HBITMAP CREATEGRIP(COLORREF nColor) {
  return KeyedBitmap(5, 17, [nColor](HDC hDC) {
    for (int k = 0; k < 4; ++k) {
      window::FILLSOLIDRECT(hDC, {2 + 4 * k, 2, 4 + 4 * k, 4}, RGB(255, 255, 255));
      window::FILLSOLIDRECT(hDC, {1 + 4 * k, 1, 3 + 4 * k, 3}, nColor);
    }
  });
}

HBITMAP CREATEHGRIP(COLORREF nColor) {
  return KeyedBitmap(17, 5, [nColor](HDC hDC) {
    for (int k = 0; k < 4; ++k) {
      window::FILLSOLIDRECT(hDC, {2, 2 + 4 * k, 4, 4 + 4 * k}, RGB(255, 255, 255));
      window::FILLSOLIDRECT(hDC, {1, 1 + 4 * k, 3, 3 + 4 * k}, nColor);
    }
  });
}

HBITMAP CREATESEPARATOR(COLORREF nColor) {
  return KeyedBitmap(4, 18, [nColor](HDC hDC) {
    window::FILLSOLIDRECT(hDC, {1, 1, 16, 2}, nColor);
    window::FILLSOLIDRECT(hDC, {2, 2, 17, 3}, RGB(255, 255, 255));
  });
}

int RELOADMAINBUTTONBAR() {
  const auto main = window::WNDMAIN();
  if (!main) return 0;
  const auto endBar = [](const std::shared_ptr<window::ButtonBar>& bar) {
    if (!bar) return;
    if (auto* wnd = bar->Window()) {
      OCURSORHAND(wnd->aControls, true);
      wnd->End();
    }
  };
  if (main->oBar && main->oBar->Window() &&
      xb::Upper(main->oBar->Window()->ClassName()) == "FAVOREX") {
    endBar(main->oBarSec);
    endBar(main->oBar);
    main->oBarSec.reset();
    main->oFavorBar.reset();
  } else {
    endBar(main->oBar);
  }
  main->oBar.reset();
  const bool dark = window::LBLACKLOOK();
  auto bar = TBar::New(
      {.oWnd = main.get(), .nBtnWidth = 25, .nBtnHeight = 27, .l3D = true, .lHidden = dark});
  base::CallHook("CARGARBOTONERA", {window::WindowValue(bar)});
  OCURSORHAND(bar->aControls);
  if (dark && main->oFavorBar) {
    main->oFavorBar->TakeButtonsFrom(*bar);
    main->oFavorBar->GetCoors();
    main->oBar = main->oFavorBar;
    main->oBarSec = bar;
    main->oBar->Show();
  } else {
    main->oBar = bar;
    bar->Show();
  }
  OwnerResized(main.get());
  return 0;
}

bool OCURSORHAND(const std::vector<std::shared_ptr<window::TWindow>>& aControls, bool lRemove) {
  static const auto hand = kit::TCursor::New("HAND");
  for (const auto& ctrl : aControls) {
    if (!ctrl) continue;
    const std::string cls = xb::Upper(ctrl->ClassName());
    if (cls != "TBTNBMP" && cls != "TBUTTON") continue;
    ctrl->oCursor = lRemove ? nullptr : hand;
  }
  return true;
}

bool LLOOK10(std::optional<bool> lOn) {
  static bool look10 = true;
  if (lOn) look10 = *lOn;
  return look10;
}

BarDesktop& BarDesktop::Production() {
  static BarDesktop desktop;
  return desktop;
}

}  // namespace menus
