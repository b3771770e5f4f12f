// TButton: the push button. Pressing it (a click, the space bar, Enter on it, or its Alt+letter)
// runs bAction once; a second press while the action runs is ignored. A button with lCancel lets
// the field that loses the focus to it go without validation (TControl::KillFocus).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "kit/font.h"
#include "window/tcontrol.h"

namespace stock {

using window::Answer;

class TButton;
using ButtonAction = std::function<void(TButton&)>;

// The arguments of TButton::New, with their defaults. Row and column are text cells of
// 14 x 8 pixels unless lPixel; width and height are pixels.
struct ButtonArgs {
  int nRow = 0, nCol = 0;
  std::string cCaption = "&Button";
  window::TWindow* oWnd = nullptr;
  ButtonAction bAction;
  int nWidth = 40, nHeight = 12;
  int nHelpId = 0;
  std::shared_ptr<kit::TFont> oFont;  // unset: the owner's font
  bool lDefault = false, lPixel = false, lDesign = false;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(window::TWindow&)> bWhen, bValid;
  bool lCancel = false;
};

// The optional arguments of TButton::ReDefine.
struct ButtonRedefineArgs {
  ButtonAction bAction;
  int nHelpId = 0;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(window::TWindow&)> bWhen, bValid;
  bool lCancel = false;
};

class TButton : public window::TControl {
 public:
  std::string ClassName() const override { return "TBUTTON"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TButton> New(const ButtonArgs& args = {});
  // The button nId of the owner's dialog resource.
  static std::shared_ptr<TButton> ReDefine(int nId, window::TWindow* oWnd,
                                           const ButtonRedefineArgs& args = {});

  // Runs bAction (unless it is running already), then the owner's when-clauses.
  Answer Click() override;
  Answer KeyDown(int nKey, LPARAM nFlags) override;

  // The hot letter: the character after the first "&" of the caption, upper-cased; 0 without.
  char HotLetter() const;
  // Makes it the dialog's default push button (or a plain one).
  void SetDefault(bool lOn = true);

  ButtonAction bAction;
  bool lDefault = false;
  bool lProcessing = false;  // bAction is running
};

// The hot letter of a caption: the character after its first "&", upper-cased; 0 without one.
char HotLetterOf(std::string_view cCaption);

}  // namespace stock
