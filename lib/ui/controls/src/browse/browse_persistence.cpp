/*
 * Registers the two column browse classes with the window persistence, each with a factory for a
 * new object, and passes the columns through a pair of accessors so that loading adds them one by
 * one with AddColumn.
 */
#include "controls/browse_persistence.h"

#include "controls/tcbrowse.h"
#include "controls/tqzbrowse.h"
#include "stock/column_persistence.h"
#include "window/window_persistence.h"

namespace controls {

const std::vector<std::string> TCBrowse::aProperties = {"aColumns", "cVarName", "nTop",
                                                        "nLeft",    "nWidth",   "nHeight"};

namespace {

xb::Value ColumnsValue(TCBrowse& brw) { return window::SavedArray(brw.aColumns); }

// The columns read back join the browse in their order.
void AddColumnsFrom(TCBrowse& brw, const xb::Value& v) {
  for (const auto& column : window::SavedObjectsOf<stock::TCColumn>(v)) brw.AddColumn(column);
}

}  // namespace

void RegisterBrowseClassesForPersistence() {
  // The static initializer runs the registration once, however often the function is called.
  static const bool done = [] {
    stock::RegisterColumnClassForPersistence();
    window::RegisterSavedClass(
        {.cName = "TCBROWSE",
         .cParent = "TWINDOW",
         .factory = [] { return std::make_shared<TCBrowse>(); },
         .aProperties = TCBrowse::aProperties,
         .aAccessors = {window::PropertyOf<TCBrowse>("aColumns", ColumnsValue, AddColumnsFrom)}});
    // Lists no properties of its own and names TCBROWSE as its parent, which is registered just
    // before.
    window::RegisterSavedClass({.cName = "TQZBROWSE", .cParent = "TCBROWSE", .factory = [] {
                                  return std::make_shared<TQZBrowse>();
                                }});
    return true;
  }();
  (void)done;
}

}  // namespace controls
