/*
 * Opens one favourites table as a work area for the lifetime of an object and reads or writes its
 * fields by name, and supplies the window class, user code and start folder path that go with it.
 * The constructor opens the table inside a view and the destructor restores that view. The field
 * methods go straight to the area without testing it, so they may be called only after a
 * successful open.
 */
#include "desktop/favourites_panel_table.h"

#include "base/process_state.h"
#include "base/views.h"
#include "kit/window_glue.h"
#include "users/login_state.h"
#include "xbase/area_guard.h"
#include "xbase/text_functions.h"

namespace desktop {

FavouritesTable::FavouritesTable(const std::string& cFolder, const std::string& cName,
                                 bool lExclusive) {
  base::VIEWBEGIN(true);
  std::string alias;
  base::VIEWADD(cName, alias, {.mode = lExclusive ? "EXCLUSIVE" : "", .folder = cFolder});
  view_ = base::NOPENVIEW();
  // Zero means the view did not open: area_ is not assigned here and the destructor has nothing to
  // restore.
  if (view_ == 0) return;
  area_ = xb::AreaOf(alias);
}

FavouritesTable::~FavouritesTable() {
  if (view_ != 0) base::RESTOREVIEW(view_);
}

std::string FavouritesTable::Text(const char* cField) {
  // Position 0 means the table has no such field, which then reads as empty text.
  const int pos = area_->FieldPos(cField);
  return pos ? xb::AllTrim(area_->FieldGet(pos).TextOr()) : std::string();
}

double FavouritesTable::Number(const char* cField) {
  const int pos = area_->FieldPos(cField);
  return pos ? area_->FieldGet(pos).NumberOr(0) : 0;
}

bool FavouritesTable::Logical(const char* cField) {
  const int pos = area_->FieldPos(cField);
  if (!pos) return false;
  const xb::Value value = area_->FieldGet(pos);
  return value.IsTrue();
}

bool FavouritesTable::Put(const char* cField, const xb::Value& value) {
  const int pos = area_->FieldPos(cField);
  return pos != 0 && area_->FieldPut(pos, value);
}

void EnsureFavouritesWindowClass(const char* cClass) {
  kit::WindowClassSpec spec;
  spec.cClassName = cClass;
  spec.nStyle = CS_VREDRAW | CS_HREDRAW;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  spec.hBrush = nullptr;
  kit::EnsureWindowClass(spec);
}

std::string FavouritesUserCode() { return xb::AllTrim(users::CCODUSUARIO()); }

std::string FavouritesStartFile(const std::string& cName) {
  return base::CPATHSTART() + cName + ".dbf";
}

}  // namespace desktop
