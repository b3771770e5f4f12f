// TURLLink: a link label of a dialog resource (a static with SS_NOTIFY): shown in the link
// colour, a click runs the action with the label, or opens the address with the shell's "open"
// when there is no action; after a click it shows the visited colour.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "window/tcontrol.h"

namespace users_ui {

class TURLLink : public window::TControl {
 public:
  using Action = std::function<void(TURLLink&)>;

  std::string ClassName() const override { return "TURLLINK"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TURLLink> ReDefine(int nId, window::TWindow* oWnd, std::string cURL,
                                            Action bAction, COLORREF nClrInit = 16711680,
                                            COLORREF nClrOver = 255, COLORREF nClrVisit = 8388736);
  void Register(UINT) override {}
  window::Answer Click() override;
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;

  // The colour the label's text is drawn in now.
  COLORREF TextColour() const { return nClrInit; }

  std::string cURL;
  COLORREF nClrInit = 16711680, nClrOver = 255, nClrVisit = 8388736;
  Action bAction;
};

}  // namespace users_ui
