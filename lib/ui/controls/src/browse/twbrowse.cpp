// TWBrowse: construction, set-up, looks, the disabled state and the row tooltip.
#include "controls/twbrowse.h"

#include <algorithm>

#include "controls/browse_links.h"
#include "controls/browse_range.h"
#include "kit/common_dialogs.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/timers.h"
#include "kit/window_glue.h"
#include "stock/dialog_classes.h"
#include "users/user_look.h"
#include "window/drawing.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"
#include "window/window_table.h"
#include "xbase/area_guard.h"

namespace controls {

// Builds a browse, ties it to its data source, gives it colours, and looks after its scroll bars,
// disabled picture and row tooltip. New and ReDefine both run Construct, which needs no window;
// Default follows once there is one and works out headers, widths and bars from the current row's
// cells. Change hides the old tooltip, starts the wait for the next one and runs bChange. That
// timer leads to ConfigToolTip, which shows the tooltip, and a second one to FinToolTip, which
// ends it.
TWBrowse::TWBrowse() = default;

TWBrowse::~TWBrowse() = default;

bool TWBrowse::IsKindOf(std::string_view cClass) const {
  return cClass == "TWBROWSE" || TControl::IsKindOf(cClass);
}

bool RegisterBrowseClass() {
  kit::WindowClassSpec spec;
  spec.cClassName = "TWBROWSE";
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  const bool ok = kit::EnsureWindowClass(spec);
  // Once set, lRegistered stays set, even if a later call fails; the return value speaks for this
  // call alone.
  TWBrowse::lRegistered = TWBrowse::lRegistered || ok;
  return ok;
}

void AddBrowseClassHook() { stock::AddDialogClassHook("TWBROWSE", &RegisterBrowseClass); }

// Sets the defaults first and the caller's arguments over them. What needs a window, such as
// measuring text, is left to Default.
void TWBrowse::Construct(const BrowseArgs& a) {
  // Runs after the object is fully made and not from the constructor, so that IsKindOf can answer
  // for a derived class.
  lTCB = IsKindOf("TCBROWSE") || IsKindOf("TQZBROWSE");
  lTree = false;
  nRowPos = nColPos = nColAct = 1;
  lMChange = true;
  nLineStyle = 5;
  nClrBackHead = 13292503;
  nClrForeHead = 0;
  nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
  nClrForeFocus = 16777215;
  lClassic = users::LCLASSIC();
  lAlterClr = true;
  nXClrPane = a.nClrBack;
  nxClrText = a.nClrFore;
  nHLine = a.nHLine;
  nxClrLine = a.nClrLine;
  aHeaders = a.aHeaders;
  aColSizes = a.aColSizes;
  aActions = a.aActions;
  bLine = a.bLine;
  bChange = a.bChange;
  // These blocks are taken just when the caller gave them, so an empty argument does not wipe one
  // already set.
  if (a.bLDblClick) bLDblClick = a.bLDblClick;
  if (a.bRClick) bRClicked = a.bRClick;
  if (a.bLClick) bLClicked = a.bLClick;
  if (a.bWhen) bWhen = a.bWhen;
  if (a.bValid) bValid = a.bValid;
  oFont = a.oFont;
  oCursor = a.oCursor;
  cMsg = a.cMsg;
  lUpdate = a.lUpdate;
  SetColor(a.nClrFore, a.nClrBack);
  cAlias = a.cAlias.value_or(xb::Areas().AliasOf(0));
  // The source: the alias's records, unless the caller's bLine reads something else.
  if (!cAlias.empty()) {
    // The caller's bLine is kept aside while SetAlias ties the browse to the alias, and put back
    // afterwards so that it has the last word.
    const auto given = bLine;
    cField = a.cField;
    uValue1 = a.uValue1;
    uValue2 = a.uValue2;
    SetAlias(cAlias);
    if (given) bLine = given;
  }
  const std::string alias = cAlias;
  // The alias is copied into the block, which therefore goes on adding to the first source even
  // after cAlias is changed or cleared.
  bAdd = [this, alias] {
    if (xb::WorkArea* area = xb::AreaOf(alias)) area->AppendBlank();
    UpStable();
  };
  // Column browses keep the defaults set above; the user's look is loaded here just for the plain
  // browse.
  if (!lTCB) LoadLook();
  nClrBackFocusNoFocused = 8421504;
}

std::shared_ptr<TWBrowse> TWBrowse::New(const BrowseArgs& a) {
  auto brw = std::make_shared<TWBrowse>();
  Place(brw, a);
  return brw;
}

void TWBrowse::Place(const std::shared_ptr<TWBrowse>& brw, const BrowseArgs& a) {
  window::TWindow* owner = a.oWnd != nullptr ? a.oWnd : window::GETWNDDEFAULT();
  brw->oWnd = owner;
  brw->Construct(a);
  // Without lPixel a row counts 14 pixels and a column 8, so row 2, column 10 is at 28 and 80.
  const int top = a.lPixel ? a.nRow : a.nRow * 14;
  const int left = a.lPixel ? a.nCol : a.nCol * 8;
  brw->nTop = top;
  brw->nLeft = left;
  // The edges are inclusive: a top of 28 and a height of 100 give a bottom of 127.
  brw->nBottom = top + a.nHeight - 1;
  brw->nRight = left + a.nWidth - 1;
  const bool noBorder = a.lNoBorder || (owner != nullptr && owner->ClassName() == "TMDICHILD");
  brw->nStyle = WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE | WS_TABSTOP |
                (noBorder ? 0 : WS_BORDER) |
                (a.lDesign ? WS_CLIPSIBLINGS | brw->DesignFrameStyle() : 0);
  brw->lDrag = a.lDesign;
  brw->nId = TControl::GetNewId();
  RegisterBrowseClass();
  // An owner without a window yet just receives the control in its list; no window is created for
  // the browse here.
  if (owner != nullptr && owner->hWnd != nullptr) {
    brw->Create();
    // The font must be settled before Default, which measures the column widths with it.
    if (!brw->oFont && owner->oFont) brw->oFont = owner->oFont;
    if (brw->oFont) brw->SetFont(brw->oFont);
    brw->Default();
    ShowWindow(brw->hWnd, SW_SHOWNA);
    owner->AddControl(brw);
  } else if (owner != nullptr) {
    owner->AddControl(brw);
  }
}

std::shared_ptr<TWBrowse> TWBrowse::ReDefine(int nId, window::TWindow* oDlg, const BrowseArgs& a) {
  auto brw = std::make_shared<TWBrowse>();
  PlaceOnDialog(brw, nId, oDlg, a);
  return brw;
}

void TWBrowse::PlaceOnDialog(const std::shared_ptr<TWBrowse>& brw, int nId, window::TWindow* oDlg,
                             const BrowseArgs& a) {
  window::TWindow* owner = oDlg != nullptr ? oDlg : window::GETWNDDEFAULT();
  brw->oWnd = owner;
  brw->Construct(a);
  RegisterBrowseClass();
  // On a dialog that is open already the control is bound now, as the dialog's Initiate would
  // have done, and shown with its rows.
  window::RedefineChild(*brw, nId, owner);
  if (brw->hWnd != nullptr) InvalidateRect(brw->hWnd, nullptr, TRUE);
}

void TWBrowse::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  // On a dialog the control's window is bound by the call above, so the set-up that needs it can
  // run now.
  if (hWnd != nullptr) Default();
}

namespace {
// The pixel width of n letters "B" in the font.
int LettersWidth(HWND hWnd, HFONT hFont, size_t n) {
  return kit::TextExtent(hWnd, hFont, std::string(n, 'B')).cx;
}
}  // namespace

// Measures the current row alone, not the whole source. A text column takes the longer of its
// header and its cell plus one letter, in the width of "B": a header of 4 and a cell of 10 give
// the width of 11 letters.
void TWBrowse::RecomputeWidths(const Cells& cells) {
  aColSizes.clear();
  const HFONT hFont = oFont ? oFont->hFont() : nullptr;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i].IsText()) {
      // A cell that is not text, such as a bitmap handle, gets a fixed width, as there are no
      // letters to measure.
      aColSizes.push_back(15);
      continue;
    }
    const size_t header = i < aHeaders.size() ? aHeaders[i].size() : 0;
    aColSizes.push_back(LettersWidth(hWnd, hFont, std::max(header, cells[i].AsText().size()) + 1));
  }
}

void TWBrowse::Default() {
  TControl::Default();
  if (!hBrushDotted) hBrushDotted.reset(window::CREATEDOTTEDBRUSH());
  // CurrentCells needs a bLine, and the headers, alignment and widths below are all worked out
  // from its cells.
  if (!bLine) SetAlias(cAlias);
  const Cells cells = CurrentCells();
  // Alignment is derived just when nobody set it, and numeric cells are the ones marked.
  if (aJustify.empty() && IsWorkArea()) {
    for (const xb::Value& cell : cells) aJustify.push_back(cell.IsNumber());
  }
  if (aHeaders.size() < cells.size()) {
    xb::WorkArea* area = xb::AreaOf(cAlias);
    // Too few headers are replaced as a whole by the field names of the area. With Cargo set or no
    // area, a single empty header takes their place.
    if (!Cargo.has_value() && area != nullptr) {
      aHeaders.clear();
      for (int pos = 1; pos <= area->FCount(); ++pos) aHeaders.push_back(area->FieldName(pos));
    } else {
      aHeaders = {""};
    }
  }
  if (aColSizes.size() < cells.size()) RecomputeWidths(cells);
  if (!oFont && oWnd != nullptr && oWnd->oFont) SetFont(oWnd->oFont);
  // The bars must exist before the position can be set on the vertical one.
  MakeScrollBars(cells.size());
  if (auto* bar = VBar(); bar != nullptr && KeyPosition()) {
    bar->SetPos(static_cast<int>(*KeyPosition()));
  }
  // A range start was given, so the browse begins at the first record of the range.
  if (!uValue1.IsNil() && IsWorkArea()) GoRangeTop();
  if (!oTooltipEx) {
    oTooltipEx = TC5Tooltip::New({.nTop = 0,
                                  .nLeft = 0,
                                  .nWidth = 300,
                                  .nHeight = 200,
                                  .oWnd = this,
                                  .nClrPane = 16777215,
                                  .nClrPane2 = 15718857,
                                  .nClrText = 0});
    if (oTooltipEx) oTooltipEx->SetText("INFORMACIONEXTENDIDA");
  }
  // Runs bChange for the row the browse opens on, as a move to it would.
  Change();
  ResetColor();
  nPRow = 0;
}

void TWBrowse::Destroy() {
  // The timers are stopped while hWnd is still there, because StopTimer needs the window to end
  // them; the inherited Destroy comes last.
  StopTimer(nTimerToolTip_);
  StopTimer(nTimerToolTip2_);
  if (oTooltipEx) {
    oTooltipEx->Hide();
    if (oTooltipEx->hWnd != nullptr) DestroyWindow(oTooltipEx->hWnd);
  }
  hBrushDotted.reset();
  hDesactivado.reset();
  TControl::Destroy();
}

void TWBrowse::SetCols(std::vector<std::function<xb::Value()>> aBlocks,
                       std::optional<std::vector<std::string>> aNewHeaders,
                       std::optional<std::vector<int>> aNewColSizes) {
  bLine = [aBlocks] {
    Cells cells;
    // An empty block gives a nil cell, so the cells after it keep their column.
    for (const auto& block : aBlocks) cells.push_back(block ? block() : xb::Value());
    return cells;
  };
  if (aNewHeaders) aHeaders = *aNewHeaders;
  // Filled even though no column is marked: Default derives the alignment from the cells when this
  // list is empty.
  aJustify.assign(aBlocks.size(), false);
  if (aNewColSizes) {
    aColSizes = *aNewColSizes;
  } else {
    // Measured after bLine and the headers are replaced, so the widths fit the new columns.
    RecomputeWidths(CurrentCells());
  }
  if (auto* bar = HBar()) bar->SetRange(1, static_cast<int>(std::max<size_t>(aBlocks.size(), 1)));
}

bool TWBrowse::lCloseArea() {
  if (xb::WorkArea* area = xb::AreaOf(cAlias)) area->Close();
  // GotFocus and LostFocus draw the selected row just while there is an alias, so clearing it
  // keeps them away from the closed area.
  cAlias.clear();
  return true;
}

std::optional<COLORREF> TWBrowse::Choose() {
  kit::FontDialogRequest request;
  request.hOwner = hWnd;
  // The dialog opens on the present font and text colour.
  request.nColor = nClrText;
  if (oFont && oFont->hFont() != nullptr) {
    LOGFONTA lf{};
    if (GetObjectA(oFont->hFont(), sizeof(lf), &lf) != 0) request.logFont = lf;
  }
  const auto choice = kit::AskFont(request);
  if (!choice) return std::nullopt;
  const LOGFONTA& lf = choice->logFont;
  auto font = kit::TFont::New({.cFaceName = lf.lfFaceName,
                               .nWidth = lf.lfWidth,
                               .nHeight = lf.lfHeight,
                               .lBold = lf.lfWeight != FW_NORMAL,
                               .nWeight = static_cast<int>(lf.lfWeight),
                               .lItalic = lf.lfItalic != 0,
                               .lUnderline = lf.lfUnderline != 0,
                               .lStrikeOut = lf.lfStrikeOut != 0,
                               .nCharSet = lf.lfCharSet});
  // Nothing has been changed up to here, so a cancelled dialog or a font that could not be made
  // leaves the browse as it was.
  if (!font) return std::nullopt;
  SetFont(font);
  Refresh();
  // The colour is handed back to the caller; the browse's own colours are not touched.
  return choice->nColor;
}

void TWBrowse::MakeScrollBars(size_t nColumns) {
  nLen = bLogicLen ? bLogicLen() : 0;
  const LONG style = hWnd != nullptr ? GetWindowLongA(hWnd, GWL_STYLE) : 0;
  // A bar hidden while the rows or the columns fit took the window's style with it.
  const bool vertical = (style & WS_VSCROLL) != 0 || oVScroll != nullptr;
  const bool horizontal = (style & WS_HSCROLL) != 0 || oHScroll != nullptr;
  // The old bars are dropped after the two tests above, which still look at them.
  oVScroll.reset();
  oHScroll.reset();
  if (vertical) {
    oVScroll = std::make_shared<window::TWndScrollBar>(hWnd, SB_VERT);
    FitVRange(nLen, true);
  }
  if (horizontal && !Cargo.has_value()) {
    auto bar = std::make_shared<window::TWndScrollBar>(hWnd, SB_HORZ);
    // The range runs from 1 and never ends below 1, so a browse without columns still has a valid
    // range.
    bar->SetRange(1, static_cast<int>(std::max<size_t>(nColumns, 1)));
    oHScroll = bar;
  }
}

void TWBrowse::RecuperaScrollBar() {
  MakeScrollBars(aColSizes.size());
  lHitTop = false;
  BrowseModel::GoTop();
}

// ---- Looks ----

void TWBrowse::LoadLook() {
  // The classic look stands for the whole set, so none of the user's own settings below is read.
  if (users::LCLASSIC()) {
    lWClassic();
    return;
  }
  nLineStyle = users::NLINESTYLE();
  nXClrPane = users::NCLRPANE();
  nxClrText = users::NCLRTEXT();
  SetColor(nxClrText, nXClrPane);
  nClrForeHead = users::NCLRFHDR();
  nClrBackHead = users::NCLRBHDR();
  nClrBackFocus = users::NCLRBACKFOCUS();
  nClrForeFocus = users::NCLRFOREFOCUS();
  // A user whose look sets no line colour (the update programs load none) gets the line of
  // the look: the system's button-shadow colour, not NXCLRLINE's unset 0, a black grid.
  nxClrLine = users::CurrentUserLook().nXClrLine.value_or(GetSysColor(COLOR_BTNSHADOW));
  nClrTRow1 = users::NCLRTROW1();
  nClrPRow1 = users::NCLRPROW1();
  nClrTRow2 = users::NCLRTROW2();
  nClrPRow2 = users::NCLRPROW2();
  lAlterClr = users::LALTERCLR();
  nHLine = users::NHLINE();
}

void TWBrowse::lWClassic(bool lRefresh) {
  // Line style 3 makes nClrLine answer the system's shadow colour, so the nxClrLine of 0 set below
  // is not what it returns.
  nLineStyle = 3;
  nClrForeHead = GetSysColor(COLOR_BTNTEXT);
  nClrBackHead = GetSysColor(COLOR_BTNFACE);
  nClrBackFocus = GetSysColor(COLOR_ACTIVECAPTION);
  nClrForeFocus = GetSysColor(COLOR_CAPTIONTEXT);
  lAlterClr = false;
  nHLine = 0;
  nXClrPane = GetSysColor(COLOR_BTNFACE);
  nxClrText = GetSysColor(COLOR_BTNTEXT);
  nxClrLine = 0;
  SetColor(nxClrText, nXClrPane);
  if (lRefresh) Refresh();
}

COLORREF TWBrowse::nClrLine(std::optional<COLORREF> nColor) {
  // In this style a colour passed in is neither used nor stored.
  if (nLineStyle == 3) return GetSysColor(COLOR_BTNSHADOW);
  if (nColor) nxClrLine = *nColor;
  return nxClrLine;
}

// ---- Disabled state ----

int TWBrowse::Desactivar() {
  DestroyToolTip();
  Disable();
  lDesactivado = true;
  // The first call takes the picture from the screen and keeps it; later calls show that same
  // picture until Activar drops it.
  PaintDesactivado();
  if (oWnd != nullptr) {
    BrowseLinked<ButtonBarLink>().DisableBar(*oWnd);
    oWnd->Disable();
    // The tab is found by the window's text, so the text must be the same when Activar enables it
    // again.
    BrowseLinked<DesktopTabsLink>().SetTabEnabled(oWnd->GetText(), false);
  }
  return 0;
}

int TWBrowse::Activar() {
  Enable();
  lDesactivado = false;
  // Dropping the picture makes the next Desactivar take a new one, with the rows shown by then.
  hDesactivado.reset();
  if (oWnd != nullptr) {
    BrowseLinked<ButtonBarLink>().EnableBar(*oWnd);
    oWnd->Enable();
    oWnd->SetFocus();
    BrowseLinked<DesktopTabsLink>().SetTabEnabled(oWnd->GetText(), true);
  }
  Refresh();
  return 0;
}

void TWBrowse::PaintDesactivado(HDC hGiven) {
  if (hWnd == nullptr) return;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  const kit::WindowDC win(hWnd, hGiven);
  if (!hDesactivado) {
    // The first time the picture is taken from what the browse shows now.
    hDesactivado.reset(
        CreateCompatibleBitmap(win.hdc(), std::max<int>(rc.right, 1), std::max<int>(rc.bottom, 1)));
    // This memory DC must end with the block: a bitmap can be selected into one DC at a time, and
    // the DC made below selects it again.
    const kit::MemoryDC mem(win.hdc(), hDesactivado);
    const kit::WindowDC shown(hWnd);
    BitBlt(mem.hdc(), 0, 0, rc.right, rc.bottom, shown.hdc(), 0, 0, SRCCOPY);
  }
  const kit::MemoryDC mem(win.hdc(), hDesactivado);
  BitBlt(win.hdc(), 0, 0, rc.right, rc.bottom, mem.hdc(), 0, 0, SRCCOPY);
}

// ---- Row tooltip ----

void TWBrowse::StopTimer(UINT_PTR& nId) {
  // The number is cleared even when no window is left, so 0 means that no timer is running, which
  // ConfigToolTip tests.
  if (nId != 0 && hWnd != nullptr) kit::StopTimer(hWnd, nId);
  nId = 0;
}

void TWBrowse::SetToolTipEx(const std::string& cResName, int nFixWidth, int nFixHeight) {
  lTooltip = true;
  if (!oTooltipEx) return;
  oTooltipEx->cResName = cResName;
  oTooltipEx->nFixWidth = nFixWidth;
  oTooltipEx->nFixHeight = nFixHeight;
}

void TWBrowse::ActivateInfoExt(bool lOn) {
  lTooltip = lOn;
  // Switching it off also hides a tooltip now showing and stops both timers.
  if (!lOn) FinToolTip();
}

void TWBrowse::ConfigToolTip() {
  // The focus may have moved during the wait since Change, and a tooltip is not shown for a browse
  // without it.
  if (!oTooltipEx || hWnd == nullptr || GetFocus() != hWnd) return;
  StopTimer(nTimerToolTip_);
  // Closes the tooltip after six seconds. A closing timer already running is kept and not started
  // twice.
  if (nTimerToolTip2_ == 0) nTimerToolTip2_ = kit::StartTimer(hWnd, 6000, [this] { FinToolTip(); });
  // Runs before the tooltip is prepared and shown, so the block can still set what it will say.
  if (bTooltipEx) bTooltipEx(*this);
  oTooltipEx->Default();
  // The header takes the place of a row, so with rows 20 high and the bar on row 3 this is 20 * 4
  // + 3 = 83, just below the selected row.
  POINT at{2, nHRow() * (nRowPos + 1) + 3};
  ClientToScreen(hWnd, &at);
  // Show takes the vertical place first and the horizontal one second.
  oTooltipEx->Show(at.y, at.x);
}

void TWBrowse::FinToolTip() {
  if (oTooltipEx) oTooltipEx->Hide();
  StopTimer(nTimerToolTip_);
  StopTimer(nTimerToolTip2_);
}

window::Answer TWBrowse::Change() {
  if (oTooltipEx) oTooltipEx->Hide();
  StopTimer(nTimerToolTip2_);
  if (hWnd != nullptr && GetFocus() == hWnd && lTooltip) {
    // Each move starts the second of waiting again, so the tooltip appears after the bar has
    // rested and not during a run of moves.
    StopTimer(nTimerToolTip_);
    nTimerToolTip_ = kit::StartTimer(hWnd, 1000, [this] { ConfigToolTip(); });
  }
  if (bChange) bChange(*this);
  return window::Answer::Pass();
}

window::Answer TWBrowse::GotFocus(HWND hPrevious) {
  const window::Answer answer = TControl::GotFocus(hPrevious);
  // The bar's colours depend on the focus, so the row is drawn again. An empty source, a missing
  // alias or the icon view has no bar to draw.
  if (nLen > 0 && !cAlias.empty() && !lIconView && hWnd != nullptr) DrawSelect();
  return answer;
}

window::Answer TWBrowse::LostFocus(HWND hNext) {
  const window::Answer answer = TControl::LostFocus(hNext);
  if (oTooltipEx) oTooltipEx->Hide();
  // The focus has left by now, so the bar is drawn again as an unfocused one.
  if (nLen > 0 && !cAlias.empty() && !lIconView && hWnd != nullptr) DrawSelect();
  return answer;
}

}  // namespace controls
