// The link label.
#include "users_ui/turl_link.h"

#include "kit/processes.h"

namespace users_ui {

// Makes a dialog item a coloured link that runs an action or opens an address when clicked.
// ReDefine sets the colours and target before binding the item, and Click changes the colour
// before it acts.
bool TURLLink::IsKindOf(std::string_view cClass) const {
  return cClass == "TURLLINK" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TURLLink> TURLLink::ReDefine(int nId, window::TWindow* oWnd, std::string cURL,
                                             Action bAction, COLORREF nClrInit, COLORREF nClrOver,
                                             COLORREF nClrVisit) {
  auto link = std::make_shared<TURLLink>();
  link->cURL = std::move(cURL);
  link->bAction = std::move(bAction);
  link->nClrInit = nClrInit;
  link->nClrOver = nClrOver;
  link->nClrVisit = nClrVisit;
  link->nClrText = nClrInit;
  link->lTransparente = true;
  link->TControl::Redefine(nId, oWnd);
  return link;
}

window::Answer TURLLink::Click() {
  // The initial colour is replaced as well, so the link no longer holds its unvisited colour.
  nClrInit = nClrVisit;
  nClrText = nClrVisit;
  if (hWnd) InvalidateRect(hWnd, nullptr, TRUE);
  // An action takes the place of opening cURL, and gets the link itself.
  if (bAction) {
    bAction(*this);
  } else if (!cURL.empty()) {
    kit::SHELLEXECUTE(nullptr, "open", cURL);
  }
  return window::Answer::Number(0);
}

window::Answer TURLLink::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_SETCURSOR) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    // Answering 1 ends the message here, so that default handling does not put the arrow back.
    return window::Answer::Number(1);
  }
  return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

}  // namespace users_ui
