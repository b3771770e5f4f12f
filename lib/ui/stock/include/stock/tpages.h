// TPages: a stack of page dialogs in one control, one page shown at a time (a wizard's steps).
// Each page is a modeless child dialog made from a dialog resource, placed over the control's
// area (a page whose resource is a pop-up dialog is made a child of the control); SetOption
// shows page n and hides the others. Pages are numbered from 1.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/dialogs.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"

namespace stock {

using window::Answer;

struct PagesArgs {
  int nTop = 0, nLeft = 0, nBottom = 100, nRight = 100;  // pixels in the owner
  window::TWindow* oWnd = nullptr;
  std::vector<kit::ResourceName> aDialogs;  // one dialog resource per page
  int nOption = 1;
  std::function<void(int, int)> bChange;  // (new page, previous page)
};

class TPages : public window::TControl, public window::PageContainer {
 public:
  std::string ClassName() const override { return "TPAGES"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TPages> New(const PagesArgs& args);
  // The control nId of the owner's dialog resource; the pages are made once it is linked.
  static std::shared_ptr<TPages> ReDefine(int nId, window::TWindow* oWnd,
                                          const std::vector<kit::ResourceName>& aDialogs,
                                          int nOption = 1);

  void Initiate(HWND hDlg) override;
  void Destroy() override;
  Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  Answer GotFocus(HWND hPrevious) override;

  // Shows page n (out-of-range numbers are ignored) and runs bChange.
  void SetOption(int n);
  void GoNext() { SetOption(nOption + 1); }
  void GoPrev() { SetOption(nOption - 1); }
  int Len() const { return static_cast<int>(aDialogs.size()); }
  // The page n (nullptr when out of range).
  std::shared_ptr<window::TDialog> Page(int n) const;
  // The page shown now: the window's focus paths go into it.
  window::TWindow* CurrentPage() override { return Page(nOption).get(); }

  std::vector<std::shared_ptr<window::TDialog>> aDialogs;
  std::vector<kit::ResourceName> aResources;
  int nOption = 1;
  std::function<void(int, int)> bChange;

 private:
  void MakePages();
  void AdoptPage(HWND hPage);
  void PlacePages();
};

}  // namespace stock
