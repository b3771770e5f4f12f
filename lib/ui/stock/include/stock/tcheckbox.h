// TCheckBox: a check box bound to a logical value through bSetGet. The box shows the value when
// it is linked; every click writes the new state back and runs bChange.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/font.h"
#include "window/tcontrol.h"

namespace stock {

using window::Answer;

// The arguments of TCheckBox::New. Row and column are text cells of 14 x 8 pixels unless lPixel.
struct CheckBoxArgs {
  int nRow = 0, nCol = 0;
  std::string cCaption;
  window::SetGetBlock bSetGet;
  window::TWindow* oWnd = nullptr;
  int nWidth = 95, nHeight = 15;
  int nHelpId = 0;
  window::ChangeBlock bChange;
  std::shared_ptr<kit::TFont> oFont;
  std::function<bool(window::TWindow&)> bValid, bWhen;
  bool lPixel = false, lDesign = false;
  std::string cMsg;
  bool lUpdate = false;
};

struct CheckBoxRedefineArgs {
  int nHelpId = 0;
  window::ChangeBlock bChange;
  std::function<bool(window::TWindow&)> bValid, bWhen;
  std::string cMsg;
  bool lUpdate = false;
};

class TCheckBox : public window::TControl {
 public:
  std::string ClassName() const override { return "TCHECKBOX"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TCheckBox> New(const CheckBoxArgs& args = {});
  static std::shared_ptr<TCheckBox> ReDefine(int nId, window::SetGetBlock bSetGet,
                                             window::TWindow* oWnd,
                                             const CheckBoxRedefineArgs& args = {});

  void Initiate(HWND hDlg) override;
  // A click: the box's new state goes to bSetGet, then bChange and the owner's when-clauses.
  // A box that does not check itself (BS_CHECKBOX) is toggled here first.
  Answer Click() override;

  // The state shown; SetCheck changes the box and the value.
  bool GetCheck() const;
  void SetCheck(bool lOn);
  // Shows the value bSetGet holds.
  void ShowValue();

 private:
  bool ValueOf();
};

}  // namespace stock
