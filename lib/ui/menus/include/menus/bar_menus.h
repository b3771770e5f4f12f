// The context menus and hot letters of button bars. They see a bar through the narrow
// BarEntries interface: its entries in bar order, each with what the menu and the keys need.
// The stock TButton array implements it here (ButtonArray); the button bar, its bitmap buttons
// and the side panel's entries implement it where they are built.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stock/tbutton.h"

namespace window {
class TWindow;
}

namespace menus {

// One button of a bar, as the context menu and the keys see it.
class BarEntry {
 public:
  virtual ~BarEntry() = default;
  // A button of the bar has a window; a side-panel entry has none.
  virtual bool HasWindow() const = 0;
  virtual bool IsVisible() const = 0;
  // Hidden by its bar because the window is too narrow (still offered in the menu).
  virtual bool IsHiddenForRoom() const { return false; }
  // The window enabled (with a window), else the entry's own enabling.
  virtual bool IsEnabled() const = 0;
  virtual std::function<bool()> When() const = 0;  // empty: none
  // The button's action for the menu; empty when it has none (or opens a popup of its own).
  virtual std::function<void()> Action() const = 0;
  // The caption: the tooltip, or the window text of a push button.
  virtual std::string Caption() const = 0;
  virtual std::string Message() const { return ""; }
  // The first resource bitmap ("" when none).
  virtual std::string ResBitmap() const { return ""; }
  virtual bool StartsGroup() const { return false; }
  virtual void Click() = 0;
  // True when the entry is that control's (a bar's button); false for the others.
  virtual bool IsEntryOf(const window::TWindow& /*oCtrl*/) const { return false; }
};

class BarEntries {
 public:
  virtual ~BarEntries() = default;
  // The entries in bar order (the letters text and the keys' positions follow it).
  virtual std::vector<BarEntry*> Entries() = 0;
};

// An array of stock push buttons.
class ButtonArray final : public BarEntries {
 public:
  explicit ButtonArray(std::vector<std::shared_ptr<stock::TButton>> aButtons);
  ~ButtonArray() override;
  std::vector<BarEntry*> Entries() override;

 private:
  std::vector<std::unique_ptr<BarEntry>> entries_;
};

// The hot letter of an entry's caption ("" without one).
std::string GETHOTLETTER(const BarEntry& oButton);
// The hot letters of the entries in order (entries without one add nothing).
std::string CGETCLETRAS(BarEntries& xButtons);
// A popup at (nRow, nCol) of oWnd listing the bar's commands: visible entries, those hidden for
// lack of room and those without a window; disabled ones inactive; a separator before a group.
// cLetters does not change the result.
void POPUPMENU(int nRow, int nCol, window::TWindow* oWnd, BarEntries& xButtons,
               const std::string& cLetters = "");
// Clicks the entry whose hot letter is the key ("+" is A, "-" is E, Enter is cDefault, lower
// case as upper) when it is visible (enabled for entries without window) and its bWhen allows.
void ACTKEYS(int nKey, BarEntries& xButtons, const std::string& cLetters = "",
             const std::string& cDefault = "M");

}  // namespace menus
