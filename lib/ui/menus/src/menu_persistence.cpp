/*
 * Describes menus and menu items to the window persistence, so that they can be saved and read
 * back by property name. Each saved property pairs a getter with a setter, and the setters go
 * through the object's own methods where a plain assignment would not do.
 * RegisterMenuClassesForPersistence hands over both classes with their factories and name lists.
 */
#include "menus/menu_persistence.h"

#include <algorithm>

#include "menus/tmenu.h"
#include "window/window_persistence.h"

namespace menus {

// Each name in these lists needs an accessor of the same name in the tables below, so a new
// property has to be added in both places.
const std::vector<std::string> TMenu::aProperties = {"aItems", "cVarName"};
const std::vector<std::string> TMenuItem::aProperties = {
    "cCaption", "cMsg", "cVarName", "lActive", "lBreak", "lChecked", "nId"};
const std::vector<std::vector<std::string>> TMenuItem::aEvents = {{"OnActivate"}, {"OnClick"}};

namespace {

// Brings a value read back into the text form that the string setters share.
std::string MenuText(const xb::Value& v) { return std::string(v.TextOr()); }

xb::Value ItemsValue(TMenu& menu) { return window::SavedArray(menu.aItems); }

// The items read back join the menu in their order (a bar's items as bar items).
void AddItemsFrom(TMenu& menu, const xb::Value& v) {
  for (const auto& item : window::SavedObjectsOf<TMenuItem>(v)) menu.Add(item, !menu.lPopup);
}

std::vector<window::SavedProperty> MenuAccessors() {
  return {
      window::PropertyOf<TMenu>("aItems", ItemsValue, AddItemsFrom),
      window::PropertyOf<TMenu>(
          "cVarName", [](TMenu& m) { return xb::Value(m.cVarName); },
          [](TMenu& m, const xb::Value& v) { m.cVarName = MenuText(v); }),
  };
}

std::vector<window::SavedProperty> MenuItemAccessors() {
  using window::PropertyOf;
  return {
      // A separator's prompt is the blank its menu gave it: it is saved as no prompt, so that
      // it reads back as a separator.
      PropertyOf<TMenuItem>(
          "cCaption",
          [](TMenuItem& i) { return xb::Value(i.lSeparator ? std::string() : i.cPrompt); },
          [](TMenuItem& i, const xb::Value& v) { i.SetPrompt(MenuText(v)); }),
      PropertyOf<TMenuItem>(
          "cMsg", [](TMenuItem& i) { return xb::Value(i.cMsg); },
          [](TMenuItem& i, const xb::Value& v) { i.cMsg = MenuText(v); }),
      PropertyOf<TMenuItem>(
          "cVarName", [](TMenuItem& i) { return xb::Value(i.cVarName); },
          [](TMenuItem& i, const xb::Value& v) { i.cVarName = MenuText(v); }),
      PropertyOf<TMenuItem>(
          "lActive", [](TMenuItem& i) { return xb::Value(i.lActive); },
          [](TMenuItem& i, const xb::Value& v) {
            // Goes through Enable and Disable instead of writing lActive directly, as lBreak does
            // with its flag.
            if (v.IsTrue()) {
              i.Enable();
            } else {
              i.Disable();
            }
          }),
      PropertyOf<TMenuItem>(
          "lBreak", [](TMenuItem& i) { return xb::Value(i.lBreak); },
          [](TMenuItem& i, const xb::Value& v) { i.lBreak = v.IsTrue(); }),
      PropertyOf<TMenuItem>(
          "lChecked", [](TMenuItem& i) { return xb::Value(i.lChecked); },
          [](TMenuItem& i, const xb::Value& v) { i.SetCheck(v.IsTrue()); }),
      // Command ids are never handed out twice: an id read back moves the counter past it.
      PropertyOf<TMenuItem>(
          "nId", [](TMenuItem& i) { return xb::Value(i.nId); },
          [](TMenuItem& i, const xb::Value& v) {
            // A value that is not a number leaves the item with the id it already has.
            if (!v.IsNumber()) return;
            i.nId = static_cast<int>(v.AsNumber());
            // With the counter at 1005, reading back id 1010 raises it to 1010, while id 1002
            // leaves it at 1005.
            TMenuItem::nInitId = std::max(TMenuItem::nInitId, i.nId);
          }),
  };
}

}  // namespace

void RegisterMenuClassesForPersistence() {
  // The initialiser of a local static runs once, so repeated calls register nothing twice.
  static const bool done = [] {
    window::RegisterSavedClass({.cName = "TMENU",
                                .factory = [] { return TMenu::New(); },
                                .aProperties = TMenu::aProperties,
                                .aAccessors = MenuAccessors()});
    window::RegisterSavedClass({.cName = "TMENUITEM",
                                .factory = [] { return TMenuItem::New(); },
                                .aProperties = TMenuItem::aProperties,
                                .aEvents = TMenuItem::aEvents,
                                .aAccessors = MenuItemAccessors()});
    return true;
  }();
  (void)done;
}

}  // namespace menus
