// The context menu of the edit controls, as a list of items, and the narrow interface through
// which it is shown. The menu builder installs the real popup; until then the production popup
// shows nothing and chooses nothing.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/seam.h"

namespace window {

enum class EditCommand { UnDo, Cut, Copy, Paste, Del, SelectAll };

// One item; a separator has no prompt and no command.
struct EditMenuItem {
  std::string cPrompt;
  bool lEnabled = true;
  std::optional<EditCommand> nCommand;
  bool IsSeparator() const { return cPrompt.empty(); }
};

// What the items' enabling depends on.
struct EditMenuState {
  bool lCanUndo = false;
  bool lHasSelection = false;
  bool lWritable = true;
  bool lClipboardHasText = false;
};

// The memo's menu: "&Deshacer", separator, "Cor&tar", "&Copiar", "&Pegar", "&Eliminar",
// separator, "Seleccionar to&do", each enabled as the state allows.
std::vector<EditMenuItem> MemoMenuItems(const EditMenuState& state);

// Shows a popup at (nRow, nCol) of hOwner's client area and answers the chosen command (unset:
// closed without a choice).
class EditPopupMenu {
 public:
  virtual ~EditPopupMenu() = default;
  virtual std::optional<EditCommand> Open(HWND hOwner, int nRow, int nCol,
                                          const std::vector<EditMenuItem>& aItems) = 0;
  // Shows nothing until the menu builder installs its popup.
  static EditPopupMenu& Production();
};

}  // namespace window
