/*
 * Offers the buttons of a bar as a popup menu and by hot letter. ButtonArray wraps each button in
 * a ButtonEntry, and POPUPMENU and ACTKEYS work on the BarEntry interface alone, so another kind
 * of bar can supply its own entries. POPUPMENU turns the entries into menu items, while ACTKEYS
 * maps a key to a letter, looks it up among the letters CGETCLETRAS collects, and clicks the entry
 * if its condition allows.
 */
#include "menus/bar_menus.h"

#include <windows.h>

#include "menus/menu_builder.h"
#include "window/twindow.h"

namespace menus {
namespace {

class ButtonEntry final : public BarEntry {
 public:
  explicit ButtonEntry(std::shared_ptr<stock::TButton> button) : button_(std::move(button)) {}
  bool HasWindow() const override { return true; }
  bool IsVisible() const override { return button_->hWnd && IsWindowVisible(button_->hWnd); }
  bool IsEnabled() const override { return button_->hWnd && IsWindowEnabled(button_->hWnd); }
  std::function<bool()> When() const override {
    if (!button_->bWhen) return {};
    // The closure holds its own shared_ptr, so the button stays alive while a menu item keeps the
    // condition, even after this entry is gone.
    return [b = button_] { return b->bWhen(*b); };
  }
  std::function<void()> Action() const override {
    if (!button_->bAction) return {};
    return [b = button_] { b->bAction(*b); };
  }
  std::string Caption() const override { return button_->GetText(); }
  std::string Message() const override { return button_->cMsg; }
  void Click() override { button_->Click(); }

 private:
  std::shared_ptr<stock::TButton> button_;
};

// The letter a key stands for: "+" is A, "-" is E, Enter the default, lower case as upper.
char KeyLetter(int nKey, const std::string& cDefault) {
  if (nKey == VK_RETURN) {
    return cDefault.empty()
               ? '\0'
               : static_cast<char>(std::toupper(static_cast<unsigned char>(cDefault[0])));
  }
  if (nKey == '+') nKey = 'A';
  if (nKey == '-') nKey = 'E';
  if (nKey >= 'a' && nKey <= 'z') nKey -= 32;
  // The mask brings the key into the 0 to 255 range toupper needs; 'b' (98) has already become 66,
  // 'B', in the step before.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(nKey & 0xFF)));
}

}  // namespace

ButtonArray::ButtonArray(std::vector<std::shared_ptr<stock::TButton>> aButtons) {
  for (auto& button : aButtons) {
    // Null buttons are dropped here, so the entries can use button_ unchecked.
    if (button) entries_.push_back(std::make_unique<ButtonEntry>(std::move(button)));
  }
}

ButtonArray::~ButtonArray() = default;

// The pointers stay owned by this array and are valid only while it lives.
std::vector<BarEntry*> ButtonArray::Entries() {
  std::vector<BarEntry*> out;
  for (const auto& entry : entries_) out.push_back(entry.get());
  return out;
}

std::string GETHOTLETTER(const BarEntry& oButton) {
  const char letter = stock::HotLetterOf(oButton.Caption());
  return letter ? std::string(1, letter) : "";
}

std::string CGETCLETRAS(BarEntries& xButtons) {
  std::string letters;
  for (const BarEntry* entry : xButtons.Entries()) letters += GETHOTLETTER(*entry);
  return letters;
}

void POPUPMENU(int nRow, int nCol, window::TWindow* oWnd, BarEntries& xButtons,
               const std::string&) {
  MENUBEGIN(true);
  for (BarEntry* entry : xButtons.Entries()) {
    // A hidden button is left out of the menu unless its entry reports IsHiddenForRoom().
    if (entry->HasWindow() && !entry->IsVisible() && !entry->IsHiddenForRoom()) continue;
    if (entry->StartsGroup()) MENUADDITEM();
    MenuItemArgs args{.cPrompt = entry->Caption(),
                      .cMsg = entry->Message(),
                      .lActive = entry->IsEnabled(),
                      .cResName = entry->ResBitmap(),
                      .bWhen = entry->When()};
    // An entry without an action leaves bAction empty instead of wrapping an empty function, which
    // would throw when called.
    if (auto action = entry->Action()) {
      args.bAction = [action = std::move(action)](TMenuItem&) { action(); };
    }
    MENUADDITEM(args);
  }
  const auto menu = MENUEND();
  if (menu && oWnd) {
    menu->Activate(nRow, nCol, oWnd);
  } else if (menu) {
    menu->End();
  }
}

void ACTKEYS(int nKey, BarEntries& xButtons, const std::string&, const std::string& cDefault) {
  const std::string letters = CGETCLETRAS(xButtons);
  const char letter = KeyLetter(nKey, cDefault);
  if (letter == '\0') return;
  const size_t at = letters.find(letter);
  if (at == std::string::npos) return;
  const std::vector<BarEntry*> entries = xButtons.Entries();
  if (at >= entries.size()) return;
  BarEntry* entry = entries[at];
  const bool usable = entry->HasWindow() ? entry->IsVisible() : entry->IsEnabled();
  if (!usable) return;
  if (const auto when = entry->When(); when && !when()) return;
  entry->Click();
}

}  // namespace menus
