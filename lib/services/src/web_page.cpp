/*
 * Shows a web address in a browser control hosted as ActiveX. New creates the host window itself,
 * while ReDefine attaches to a control of a dialog and leaves the browser to Initiate, which lays
 * it over that control. hBrowser hides the difference, so Navigate works for both.
 */
#include "services/web_page.h"

#include "services/web_links.h"
#include "window/tcontrol.h"

namespace services {

bool TWebPage::IsKindOf(std::string_view cClass) const {
  return cClass == "TWEBPAGE" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TWebPage> TWebPage::New(int nTop, int nLeft, int nWidth, int nHeight,
                                        window::TWindow* oWnd, const std::string& cUrl,
                                        DWORD nStyle) {
  auto page = std::make_shared<TWebPage>();
  page->cUrl = cUrl;
  page->nTop = nTop;
  page->nLeft = nLeft;
  page->nBottom = nTop + nHeight - 1;  // the last row and column inside
  page->nRight = nLeft + nWidth - 1;
  page->nStyle = nStyle;
  // The ATL host creates the browser from its window text, the ProgID.
  page->cCaption = kWebBrowserProgId;
  if (!kit::ActiveXHostReady()) return page;  // no host: an empty area, no window
  page->CreateOnOwner(oWnd, kit::kActiveXHostClass);
  if (page->hWnd) {
    page->Navigate();
    ADJUSTWEB(page->hWnd);
  }
  return page;
}

std::shared_ptr<TWebPage> TWebPage::ReDefine(int nId, window::TWindow* oWnd,
                                             const std::string& cUrl) {
  auto page = std::make_shared<TWebPage>();
  page->cUrl = cUrl;
  window::RedefineChild(*page, nId, oWnd);
  return page;
}

void TWebPage::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (!hWnd) return;
  RECT area{};
  GetWindowRect(hWnd, &area);
  // The browser becomes a child of the dialog, so the screen rectangle is converted to dialog
  // coordinates, its two corners treated as two points.
  MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&area), 2);
  ShowWindow(hWnd, SW_HIDE);
  over_ = std::make_unique<kit::TActiveX>(hDlg, nId, area, kWebBrowserProgId);
  if (over_->hWnd()) {
    // The placeholder's style is copied after it was hidden, so the visible bit has to be added
    // back or the browser would stay hidden too.
    SetWindowLongA(over_->hWnd(), GWL_STYLE, GetWindowLongA(hWnd, GWL_STYLE) | WS_VISIBLE);
    Navigate();
    ADJUSTWEB(over_->hWnd());
  }
}

HWND TWebPage::hBrowser() const { return over_ ? over_->hWnd() : hWnd; }

// Returns false for an empty address without touching the browser.
bool TWebPage::Navigate() const {
  return !cUrl.empty() && kit::ActiveXDo(hBrowser(), "Navigate", cUrl);
}

}  // namespace services
