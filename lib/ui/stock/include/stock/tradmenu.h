// TRadMenu: a group of radio buttons (TRadio, one per choice) bound to a number through bSetGet:
// the number is the chosen button, 1 for the first; 0 when none is chosen. Choosing a button
// (click or SetOption) checks it alone, writes its number and runs bChange.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "window/tcontrol.h"

namespace stock {

using window::Answer;

class TRadMenu;

class TRadio : public window::TControl {
 public:
  std::string ClassName() const override { return "TRADIO"; }
  bool IsKindOf(std::string_view cClass) const override;
  Answer Click() override;
  // Linked to a dialog's button: shows whether it is the group's choice.
  void Initiate(HWND hDlg) override;

  TRadMenu* oRadMenu = nullptr;  // the group (not owned)
  int nPos = 0;                  // 1-based
};

// The arguments of TRadMenu::New. Row and column are text cells of 14 x 8 pixels unless lPixel;
// the buttons are stacked nHeight pixels apart.
struct RadMenuArgs {
  int nRow = 0, nCol = 0;
  std::vector<std::string> acItems;
  window::SetGetBlock bSetGet;
  window::TWindow* oWnd = nullptr;
  window::ChangeBlock bChange;
  int nWidth = 80, nHeight = 16;
  bool lPixel = false;
  std::string cMsg;
  std::function<bool(window::TWindow&)> bWhen, bValid;
};

class TRadMenu {
 public:
  static std::shared_ptr<TRadMenu> New(const RadMenuArgs& args);
  // The radio buttons aIds of the owner's dialog resource, in order.
  static std::shared_ptr<TRadMenu> ReDefine(window::SetGetBlock bSetGet, window::TWindow* oWnd,
                                            const std::vector<int>& aIds,
                                            window::ChangeBlock bChange = {});

  // The chosen button (1-based; 0 none) as the value holds it.
  int nOption();
  // Chooses button n: checks it alone, writes n, runs bChange.
  void SetOption(int n);
  // Shows the value's choice on the buttons.
  void ShowValue();
  void Enable();
  void Disable();

  window::SetGetBlock bSetGet;
  window::ChangeBlock bChange;
  std::vector<std::shared_ptr<TRadio>> aItems;

 private:
  void Check(int n);
  std::shared_ptr<TRadio> AddItem(int nPos);
};

}  // namespace stock
