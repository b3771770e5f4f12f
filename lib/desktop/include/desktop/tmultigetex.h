// TMultiGetEx: a read-only memo. Typing, pasting, cutting and deleting are swallowed (Esc still
// closes a modal dialog); the right button offers a menu in which only "&Copiar" (with a
// selection) and "Seleccionar to&do" act.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "window/tmultiget.h"

namespace menus {
class TMenu;
}

namespace desktop {

class TMultiGetEx : public window::TMultiGet {
 public:
  std::string ClassName() const override { return "TMULTIGETEX"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TMultiGetEx> New(const window::MultiGetArgs& args);

  // The context menu as the right button shows it.
  std::shared_ptr<menus::TMenu> ContextMenu();

  window::Answer RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer KeyChar(int nKey, LPARAM nFlags) override;
};

}  // namespace desktop
