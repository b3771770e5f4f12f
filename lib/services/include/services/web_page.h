// TWebPage: a control showing a web page in the system's web browser, hosted through the kit's
// ActiveX host. Made on an owner (New) or over a control of a dialog resource (ReDefine), whose
// place, size and style it takes. Without the ATL host or the browser the area stays empty.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "kit/activex.h"
#include "window/tcontrol.h"

namespace services {

inline constexpr const char* kWebBrowserProgId = "Shell.Explorer.2";

class TWebPage : public window::TControl {
 public:
  std::string ClassName() const override { return "TWEBPAGE"; }
  bool IsKindOf(std::string_view cClass) const override;

  // In pixels on the owner: created now when the owner's window exists, else with the dialog.
  static std::shared_ptr<TWebPage> New(int nTop, int nLeft, int nWidth, int nHeight,
                                       window::TWindow* oWnd, const std::string& cUrl,
                                       DWORD nStyle = WS_CHILD | WS_VISIBLE);
  // The control nId of the owner's dialog resource.
  static std::shared_ptr<TWebPage> ReDefine(int nId, window::TWindow* oWnd,
                                            const std::string& cUrl);
  // After the kit's binding, the resource control gives its place to the browser.
  void Initiate(HWND hDlg) override;

  // The browser's host window: the control's own window (New) or the one over the resource
  // control (ReDefine); nullptr without one.
  HWND hBrowser() const;
  // Shows cUrl (again); false when no browser took it.
  bool Navigate() const;

  std::string cUrl;

 private:
  std::unique_ptr<kit::TActiveX> over_;  // the browser over a resource control
};

}  // namespace services
