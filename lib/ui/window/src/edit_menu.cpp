/*
 * Builds the edit menu's entries from the state of the control and supplies the object that opens
 * it.
 */
#include "window/edit_menu.h"

namespace window {
namespace {

class NoPopupMenu final : public EditPopupMenu {
 public:
  std::optional<EditCommand> Open(HWND, int, int, const std::vector<EditMenuItem>&) override {
    return std::nullopt;
  }
};

}  // namespace

std::vector<EditMenuItem> MemoMenuItems(const EditMenuState& state) {
  // Cutting and deleting change the text, so they need both a selection and a writable control;
  // copying needs only the selection.
  const bool lSelWritable = state.lHasSelection && state.lWritable;
  return {
      {"&Deshacer", state.lCanUndo, EditCommand::UnDo},
      {"", false, std::nullopt},
      {"Cor&tar", lSelWritable, EditCommand::Cut},
      {"&Copiar", state.lHasSelection, EditCommand::Copy},
      {"&Pegar", state.lClipboardHasText && state.lWritable, EditCommand::Paste},
      {"&Eliminar", lSelWritable, EditCommand::Del},
      {"", false, std::nullopt},
      {"Seleccionar to&do", true, EditCommand::SelectAll},
  };
}

// The shared instance opens nothing and reports that no command was chosen.
EditPopupMenu& EditPopupMenu::Production() {
  static NoPopupMenu none;
  return none;
}

}  // namespace window
