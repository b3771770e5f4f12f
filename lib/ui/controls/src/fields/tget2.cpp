/*
 * An entry field in which Up and Down in KeyDown, and Tab in KeyChar, act as Enter through
 * TGet::KeyChar; other keys reach TGet unchanged.
 */
#include "controls/tget2.h"

namespace controls {

std::shared_ptr<TGet2> TGet2::New(const window::GetArgs& args) {
  auto oNew = std::make_shared<TGet2>();
  Place(oNew, args);
  return oNew;
}

window::Answer TGet2::KeyDown(int nKey, LPARAM nFlags) {
  if (nKey == VK_UP || nKey == VK_DOWN) return TGet::KeyChar(VK_RETURN, 0);
  return TGet::KeyDown(nKey, nFlags);
}

window::Answer TGet2::KeyChar(int nKey, LPARAM nFlags) {
  if (nKey == VK_TAB) return TGet::KeyChar(VK_RETURN, 0);
  return TGet::KeyChar(nKey, nFlags);
}

}  // namespace controls
