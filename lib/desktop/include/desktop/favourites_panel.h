// The favourites panel: the per-user list of program actions shown in the explorer bar's
// "Favoritos de usuario" panel, kept in favo<user>.dbf of the start folder and seeded from the
// installation's favorito.dbf for a new user. Also the age stamp both favourites lists share.
// GUI thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xbase/registry_fwd.h"
#include "window/tcontrol.h"

namespace menus {
class TMenu;
}

namespace desktop {

// The age stamp of a new item: the seconds from 1 January 2000 to now (the installed clock) plus
// nItems, the count of items the list already holds (two items of one second keep their order).
// Stamps of the earlier form (date as yyyymmdd plus the seconds of the day) are smaller than any
// of these and sort as older.
int64_t FavouriteAgeStamp(int nItems);

// An action text as the item's action: "{ |self|" + trimmed text + "}" compiled and run; an
// empty text (or one that does not compile) gives none.
std::function<void()> FavouriteActionOf(const std::string& cAction);

class TFavoritos;

// What a favourites panel hands to the window its item is dragged onto (window::GETDROPINFO).
struct FavouriteDrag {
  std::weak_ptr<TFavoritos> oSource;
  int nItem = 0;  // 1-based
};

class TFavItem {
 public:
  std::string cText, cImage, cAction;
  std::function<void()> bAction;
  TFavoritos* oWnd = nullptr;
  int64_t nDateTime = 0;
  // Draws the caption in the row at nTop of the given width.
  void Paint(HDC hDC, int nTop, int nWidth, bool lOver) const;
  int GetSize() const;
  bool IsOver(int nRow, int nTop) const;
};

struct FavoritosArgs {
  int nTop = 0, nLeft = 0, nWidth = 100, nHeight = 100;
  window::TWindow* oWnd = nullptr;
  COLORREF nClrFore = 0, nClrBack = RGB(255, 255, 255);
};

class TFavoritos : public window::TControl {
 public:
  std::string ClassName() const override { return "TFAVORITOS"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TFavoritos> New(const FavoritosArgs& args);

  // Appends an item (stamped with the item count when nDateTime is 0).
  void AddItem(const std::string& cText, const std::string& cImage, const std::string& cAction,
               int64_t nDateTime = 0);
  void DeleteItem(int n);  // 1-based
  void GoUp(int n);        // the item n one place up
  void GoDown(int n);
  // The list shown moves by one item (GoLeft, GoRight) or by a screenful (GoPageLeft,
  // GoPageRight): never before the first item, nor further than the last item at the bottom.
  void GoLeft();
  void GoRight();
  void GoPageLeft();
  void GoPageRight();
  // The item under a client row (1-based), 0 when none.
  int nGetOver(int nRow, int nCol) const;
  void GetCoors();
  void SortByName(bool lDescending = false);
  void SortByAge(bool lOldestFirst = false);
  // The table of the user's favourites (start folder + "favo" + user code + ".dbf").
  static std::string TableFile();
  // Loads the user's rows (the table created and seeded from favorito.dbf when missing, then
  // packed); false when it cannot be opened (the list stays empty).
  bool Load(const std::string& cFile = "");
  // Replaces the user's rows by the items; false when the table cannot be written.
  bool Save();
  // The context menu at the client point (on an item: move and delete; elsewhere: sorting and
  // the items that do not fit). The caller activates it.
  std::shared_ptr<menus::TMenu> BuildPopup(int nRow, int nCol);

  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  // The scroll bar's codes: 0 GoLeft, 1 GoRight, 2 GoPageLeft, 3 GoPageRight, 4 and 5 the first
  // item shown at the thumb's position (from 0).
  window::Answer HScroll(WPARAM nWParam, LPARAM nLParam) override;
  // Turned up goes left, down goes right.
  window::Answer MouseWheel(WPARAM wParam, LPARAM lParam) override;

  std::vector<std::shared_ptr<TFavItem>> aItems;
  int nRow = -1, nCol = -1;
  int nColumnas = 1, nMargenLeft = 30, nFirst = 1, nItemEnPopup = 0, nLinesScr = 0;
  int nLastInScr = 0;  // the last item that fits; the rest go to the overflow menu
  std::string cPathStart;
  int nOldOver = 0;
  static constexpr int kRowHeight = 20;

 private:
  std::string cFile_;
  int nDragItem_ = 0;  // the item pressed (dragged when the mouse moves away)
  bool lDragging_ = false;
  // Shows the list from item n (kept in range), with the scroll bar following.
  void ShowFrom(int n);
};

// FAVORITOS: a plain window "Favoritos" whose client is a favourites panel; answers the window.
std::shared_ptr<window::TWindow> FAVORITOS();

// Registers FAVORITOS for calls by name.
void RegisterFavouritesFunctions(xb::FunctionRegistry& registry);

}  // namespace desktop
