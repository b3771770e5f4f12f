// The check mark of a menu option's item.
#include "users_ui/option_mark.h"

#include <utility>

#include "desktop/main_menu.h"
#include "desktop/menu_rights.h"
#include "menus/tmenu.h"

namespace users_ui {

// Ticks a menu option's item while a ScopedOptionMark lives and clears the tick when it goes. Both
// calls go through the OptionMark seam, and an option without a position or an item is passed over
// silently.
void OptionMark::Mark(std::string_view option, bool on) {
  const int pos = desktop::ExactPosition(option);
  if (pos <= 0) return;
  if (const auto item = desktop::MenuItemAt(pos)) item->SetCheck(on);
}

OptionMark& OptionMark::Production() {
  static OptionMark mark;
  return mark;
}

ScopedOptionMark::ScopedOptionMark(std::string option) : option_(std::move(option)) {
  kit::Seam<OptionMark>::Get().Mark(option_, true);
}

ScopedOptionMark::~ScopedOptionMark() { kit::Seam<OptionMark>::Get().Mark(option_, false); }

}  // namespace users_ui
