/*
 * Shows one of several dialogs at a time inside a control, chosen by a number that counts from 1.
 * Once the control has a window, New or Initiate calls MakePages, which creates the dialogs hidden
 * and then opens the first one through SetOption. The pages share the control's whole client area,
 * and ReSize fits them to it again. Destroy ends the pages before the control itself goes.
 */
#include "stock/tpages.h"

#include "stock/child_placement.h"

namespace stock {

bool TPages::IsKindOf(std::string_view cClass) const {
  return cClass == "TPAGES" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TPages> TPages::New(const PagesArgs& a) {
  auto o = std::make_shared<TPages>();
  o->aResources = a.aDialogs;
  o->nOption = a.nOption;
  o->bChange = a.bChange;
  o->Register(CS_VREDRAW | CS_HREDRAW);
  CreateChild(*o, a.oWnd, o->ClassName(), WS_VISIBLE | WS_CLIPCHILDREN,
              {.nRow = a.nTop,
               .nCol = a.nLeft,
               .nWidth = a.nRight - a.nLeft + 1,
               .nHeight = a.nBottom - a.nTop + 1,
               .lPixel = true});
  if (o->hWnd) o->MakePages();
  return o;
}

std::shared_ptr<TPages> TPages::ReDefine(int nId, window::TWindow* oWnd,
                                         const std::vector<kit::ResourceName>& aDialogs,
                                         int nOption) {
  auto o = std::make_shared<TPages>();
  o->aResources = aDialogs;
  o->nOption = nOption;
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TPages::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (hWnd) MakePages();
}

void TPages::MakePages() {
  // Pages that already exist are kept, so a second call creates no duplicates.
  if (!aDialogs.empty()) return;
  // Tab and the arrows move into the pages' controls.
  SetWindowLongPtrA(hWnd, GWL_EXSTYLE, GetWindowLongPtrA(hWnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  for (const kit::ResourceName& name : aResources) {
    auto page = window::TDialog::New({.cResName = name, .nClrText = nClrText, .oWnd = this});
    page->Activate({.lModal = false});
    if (page->hWnd) {
      AdoptPage(page->hWnd);
      ShowWindow(page->hWnd, SW_HIDE);
    }
    // A page whose window could not be created is stored too. This keeps page numbers in step with
    // aResources, and is why the other methods test hWnd.
    aDialogs.push_back(page);
  }
  PlacePages();
  const int first = nOption;
  // SetOption ignores a request for the current option, so the stored number is cleared first. The
  // opening page is then reported to bChange with 0 as the previous one. A starting option of 5
  // with three pages opens page 1.
  nOption = 0;
  SetOption(first >= 1 && first <= Len() ? first : 1);
}

void TPages::AdoptPage(HWND hPage) {
  // A page drawn as a pop-up dialog (caption, frame) becomes a plain child of the control, so
  // that it lies over the control's area and moves with it.
  const LONG_PTR style = GetWindowLongPtrA(hPage, GWL_STYLE);
  if (!(style & WS_CHILD)) {
    const LONG_PTR frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                           WS_MAXIMIZEBOX | DS_MODALFRAME;
    SetWindowLongPtrA(hPage, GWL_STYLE, (style & ~frame) | WS_CHILD);
    SetParent(hPage, hWnd);
  }
  const LONG_PTR exFrame = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;
  const LONG_PTR exStyle = GetWindowLongPtrA(hPage, GWL_EXSTYLE);
  SetWindowLongPtrA(hPage, GWL_EXSTYLE, (exStyle & ~exFrame) | WS_EX_CONTROLPARENT);
  // Windows applies changed frame styles only when told to recalculate the frame; without
  // SWP_FRAMECHANGED the old border could stay. Position, size and order are left alone.
  SetWindowPos(hPage, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TPages::PlacePages() {
  RECT area;
  GetClientRect(hWnd, &area);
  for (const auto& page : aDialogs) {
    if (page->hWnd) {
      SetWindowPos(page->hWnd, nullptr, 0, 0, area.right, area.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

Answer TPages::ReSize(int nSizeType, int nWidth, int nHeight) {
  PlacePages();
  return TControl::ReSize(nSizeType, nWidth, nHeight);
}

std::shared_ptr<window::TDialog> TPages::Page(int n) const {
  // Numbers outside the range, including the 0 that means no page yet, give null.
  return n >= 1 && n <= Len() ? aDialogs[static_cast<size_t>(n) - 1] : nullptr;
}

void TPages::SetOption(int n) {
  if (n < 1 || n > Len() || n == nOption) return;
  const int previous = nOption;
  nOption = n;
  // The new page appears before the old one is hidden, so the bare control does not show between
  // them. nOption is already updated when bChange runs.
  if (auto page = Page(n); page && page->hWnd) ShowWindow(page->hWnd, SW_SHOW);
  if (auto page = Page(previous); page && page->hWnd) ShowWindow(page->hWnd, SW_HIDE);
  if (bChange) bChange(n, previous);
}

Answer TPages::GotFocus(HWND hPrevious) {
  TControl::GotFocus(hPrevious);
  // The focus belongs to the shown page's controls.
  if (auto page = Page(nOption); page && page->hWnd) {
    // With no start control given, this finds the first control of the page that takes the tab.
    if (HWND first = GetNextDlgTabItem(page->hWnd, nullptr, FALSE)) ::SetFocus(first);
  }
  return Answer::Number(0);
}

void TPages::Destroy() {
  for (const auto& page : aDialogs) {
    // The pages are ended while the control's window, their parent, still exists.
    if (page->hWnd) page->End();
  }
  aDialogs.clear();
  TControl::Destroy();
}

}  // namespace stock
