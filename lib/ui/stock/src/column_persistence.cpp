/*
 * Describes TCColumn to the window persistence code, so that a column can be saved by property
 * name and rebuilt. Every saved name is paired with an accessor that reads the field as an
 * xb::Value and writes one back. RegisterColumnClassForPersistence hands over the names, the
 * accessors and a factory; TCColumn::New calls it first, so a column made through New is always of
 * a registered class.
 */
#include "stock/column_persistence.h"

#include "stock/tccolumn.h"
#include "window/window_persistence.h"

namespace stock {

// Each name here has an accessor of the same name in ColumnAccessors; keep the two in step.
const std::vector<std::string> TCColumn::aProperties = {
    "cHeading", "cFooting", "cPicture", "cMsg", "cOrder", "nWidth", "nAlign", "lEdit"};

namespace {

// A text property of the column.
window::SavedProperty ColumnText(const char* cName, std::string TCColumn::*member) {
  return window::PropertyOf<TCColumn>(
      cName, [member](TCColumn& c) { return xb::Value(c.*member); },
      [member](TCColumn& c, const xb::Value& v) { c.*member = std::string(v.TextOr()); });
}

std::vector<window::SavedProperty> ColumnAccessors() {
  using window::PropertyOf;
  return {
      ColumnText("cHeading", &TCColumn::cHeading),
      ColumnText("cFooting", &TCColumn::cFooting),
      ColumnText("cPicture", &TCColumn::cPicture),
      ColumnText("cMsg", &TCColumn::cMsg),
      ColumnText("cOrder", &TCColumn::cOrder),
      PropertyOf<TCColumn>(
          "nWidth", [](TCColumn& c) { return xb::Value(c.nWidth); },
          [](TCColumn& c, const xb::Value& v) {
            if (v.IsNumber()) c.nWidth = static_cast<int>(v.AsNumber());
          }),
      // No alignment of its own (the data decides) is saved as NIL.
      PropertyOf<TCColumn>(
          "nAlign", [](TCColumn& c) { return c.nAlign ? xb::Value(*c.nAlign) : xb::Value(); },
          [](TCColumn& c, const xb::Value& v) {
            // NIL is not a number, so loading it leaves nAlign as it was.
            if (v.IsNumber()) c.nAlign = static_cast<int>(v.AsNumber());
          }),
      PropertyOf<TCColumn>(
          "lEdit", [](TCColumn& c) { return xb::Value(c.lEdit); },
          [](TCColumn& c, const xb::Value& v) { c.lEdit = v.IsTrue(); }),
  };
}

}  // namespace

void RegisterColumnClassForPersistence() {
  // The static makes registration happen once per process. The factory calls back into this
  // function, so it must not run during the initialiser.
  static const bool done = [] {
    window::RegisterSavedClass({.cName = "TCCOLUMN",
                                .factory = [] { return TCColumn::New(); },
                                .aProperties = TCColumn::aProperties,
                                .aAccessors = ColumnAccessors()});
    return true;
  }();
  (void)done;
}

}  // namespace stock
