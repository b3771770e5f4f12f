// A favourites table of the start folder opened through a view (exclusive or shared) for as long
// as the object lives, and the table file names of the current user.
#pragma once

#include <string>
#include <vector>

#include "xbase/dbf_structure.h"
#include "xbase/work_area.h"

namespace desktop {

class FavouritesTable {
 public:
  // Opens folder + name + ".dbf"; Ok() tells whether it opened.
  FavouritesTable(const std::string& cFolder, const std::string& cName, bool lExclusive);
  ~FavouritesTable();
  FavouritesTable(const FavouritesTable&) = delete;
  FavouritesTable& operator=(const FavouritesTable&) = delete;
  bool Ok() const { return area_ != nullptr; }
  xb::WorkArea& Area() { return *area_; }
  std::string Text(const char* cField);
  double Number(const char* cField);
  bool Logical(const char* cField);
  bool Put(const char* cField, const xb::Value& value);

 private:
  int view_ = 0;
  xb::WorkArea* area_ = nullptr;
};

// Registers the window class of a favourites control (redrawn on resizing, arrow cursor, no
// background brush) once.
void EnsureFavouritesWindowClass(const char* cClass);

// The current user's code, trimmed.
std::string FavouritesUserCode();
// The start folder's file of that name, with ".dbf".
std::string FavouritesStartFile(const std::string& cName);

}  // namespace desktop
