// The read-only memo: keys swallowed, a context menu of copying and selecting.
#include "desktop/tmultigetex.h"

#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "window/tdialog.h"

namespace desktop {

bool TMultiGetEx::IsKindOf(std::string_view cClass) const {
  return cClass == "TMULTIGETEX" || TMultiGet::IsKindOf(cClass);
}

std::shared_ptr<TMultiGetEx> TMultiGetEx::New(const window::MultiGetArgs& args) {
  auto oMemo = std::make_shared<TMultiGetEx>();
  Build(oMemo, args);
  return oMemo;
}

// Built afresh for each right click, so that copying is active just when text is selected at that
// moment. The four editing prompts are greyed and have no action. The actions hold a plain this,
// so the menu must not be used after the memo is gone.
std::shared_ptr<menus::TMenu> TMultiGetEx::ContextMenu() {
  const bool selection = !GetSel().empty();
  const auto menu = menus::MENUBEGIN(true);
  for (const char* prompt : {"&Deshacer", "Cor&tar", "&Pegar", "&Eliminar"}) {
    menus::MENUADDITEM({.cPrompt = prompt, .lActive = false});
  }
  menus::MENUADDITEM({.cPrompt = "&Copiar",
                      .lActive = selection,
                      .bAction = [this](menus::TMenuItem&) { Copy(); }});
  menus::MENUADDITEM(
      {.cPrompt = "Seleccionar to&do", .bAction = [this](menus::TMenuItem&) { SelectAll(); }});
  menus::MENUEND();
  return menu;
}

window::Answer TMultiGetEx::RButtonDown(int nRow, int nCol, WPARAM) {
  ::SetFocus(hWnd);
  // The base class is not called, so this menu stands in for the edit control's own, which offers
  // editing commands.
  ContextMenu()->Activate(nRow - 60, nCol, this);
  return window::Answer::Number(0);
}

// Stops pasting, cutting and deleting by key, with Shift+Insert as well as Ctrl+V. Other keys,
// such as the arrows and Ctrl+C, go on to the base class.
window::Answer TMultiGetEx::KeyDown(int nKey, LPARAM nFlags) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  if ((nKey == VK_INSERT && shift) || (control && (nKey == 'V' || nKey == 'X')) ||
      nKey == VK_DELETE) {
    return window::Answer::Number(0);
  }
  return TMultiGet::KeyDown(nKey, nFlags);
}

// Typed characters end here, backspace included, since it arrives as a character too. Escape
// passes on when the owner is a modal dialog.
window::Answer TMultiGetEx::KeyChar(int nKey, LPARAM nFlags) {
  if (nKey == VK_ESCAPE) {
    const auto* dialog = dynamic_cast<const window::TDialog*>(oWnd);
    if (dialog && dialog->lModal) return TMultiGet::KeyChar(nKey, nFlags);
  }
  return window::Answer::Number(0);
}

}  // namespace desktop
