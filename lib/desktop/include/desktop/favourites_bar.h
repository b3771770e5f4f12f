// The favourites bar: a strip of large buttons in the main window (its oFavorBar), each a program
// action or a file dropped on it from the shell; items may be grouped, laid out vertically or
// horizontally and sorted; the first two items are the main program's own and are never saved,
// moved or deleted. The user's items are kept in Favex<user>.dbf of the start folder. GUI thread
// only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/tcontrol.h"
#include "window/window_parts.h"

namespace kit {
class TFont;
}
namespace menus {
class TMenu;
}

namespace desktop {

class TRbFav;
class TFavoritos;

class TRbFavItem {
 public:
  struct Args {
    std::string cText, cImage, cAction;
    std::function<void(TRbFavItem&)> bAction;  // used instead of the text when given
    int64_t nDateTime = 0;                     // 0: stamped now
    bool lGroup = false;
    int nIdBtn = 0;
  };
  static std::shared_ptr<TRbFavItem> New(TRbFav* oBar, const Args& args);

  // A file item: the shell's icons, caption = the file's name, enabled while the file exists.
  static std::shared_ptr<TRbFavItem> NewFile(TRbFav* oBar, const std::string& cFileName,
                                             int64_t nDateTime = 0);
  ~TRbFavItem();
  TRbFavItem(const TRbFavItem&) = delete;
  TRbFavItem& operator=(const TRbFavItem&) = delete;

  // Adds an item to a group.
  void AddItem(const std::shared_ptr<TRbFavItem>& oItem);
  void nDeleteItem(int n);  // 1-based, in a group
  void Paint(HDC hDC, bool lOver, bool lPressed);
  // The width and height the item takes.
  SIZE GetSize() const;
  bool IsOver(int nRow, int nCol) const;
  // Lays out a group's items inside its rectangle.
  void GetCoors();
  // The item of a group under the point (the group itself when none of its items).
  TRbFavItem* oGetOver(int nRow, int nCol);
  // A group's name edited in place over its title (Enter or Esc ends; Esc keeps the old name).
  void EditGroupName();
  // The next id of the items, counted from 100 for every bar (the first is 101).
  static int GetNewId();
  void Enable() { lEnable = true; }
  void Disable() { lEnable = false; }
  // Runs the item: a file is opened with the shell, an action is run with the item.
  void Run();

  RECT aCoors{};
  std::vector<std::shared_ptr<TRbFavItem>> aItems;
  std::function<void(TRbFavItem&)> bAction;
  std::string cAction, cBmpFoot, cBmpLeft, cComputerName, cFileName, cFoot, cGroupName, cImage,
      cText, cToolTip, cToolTipEx;
  HICON hIcon = nullptr, hSmlIcon = nullptr;
  bool lEnable = true, lEsIcono = false, lGroup = false, lHorizontal = false;
  int64_t nDateTime = 0;
  int nID = 0, nIDBtn = 0;
  TRbFavItem* oParent = nullptr;  // its group
  TRbFav* oWnd = nullptr;

 private:
  TRbFavItem() = default;
};

struct RbFavArgs {
  int nTop = 0, nLeft = 0, nWidth = 1000, nHeight = 103;
  window::TWindow* oWnd = nullptr;
  COLORREF nClrFore = 16777215, nClrBack = 6118749;
  bool lVisible = true;
  // The main program's two fixed items, made before the user's items are loaded after them.
  std::vector<TRbFavItem::Args> aFixed;
};

class TRbFav : public window::TControl, public window::ButtonBar {
 public:
  std::string ClassName() const override { return "TRBFAV"; }
  bool IsKindOf(std::string_view cClass) const override;

  // The bar, created and loaded when the parent window exists.
  static std::shared_ptr<TRbFav> New(const RbFavArgs& args);
  ~TRbFav() override;

  // ---- items ----
  std::shared_ptr<TRbFavItem> AddItem(const TRbFavItem::Args& args);
  std::shared_ptr<TRbFavItem> InsertItem(int nAt, const TRbFavItem::Args& args);  // 1-based
  std::shared_ptr<TRbFavItem> AddGroup(const std::string& cName);
  // Removes the item (in its group when it has one); the two fixed items stay.
  void DeleteItem(TRbFavItem* oItem);
  void nDeleteItem(int n);
  // Asks, then keeps only the two fixed items; true when they were deleted.
  bool DeleteAllItems();
  void AlignAll(bool lHorizontal = false);
  void SetOrientacion(TRbFavItem* oItem, bool lHorizontal = true);
  void SortByName(bool lDescending = false);
  void SortByAge(bool lOldestFirst = false);
  void GoLeft();
  void GoRight();
  // The item (or group item) under the point; nullptr when none.
  TRbFavItem* oGetOver(int nRow, int nCol);
  // An item dragged from the favourites panel and dropped at the point.
  bool AddDragItem(const TFavoritos& oSource, int nSourceItem, int nRow, int nCol);
  // Files dropped at the client point: into the group under it, else onto the bar.
  void DropFilesAt(int nRow, int nCol, const std::vector<std::string>& aFiles);
  // Edits the footer text in place.
  void EditPie();
  // A text edited in place at the rectangle: Enter or Esc ends the edit, and on leaving bTake
  // gets the trimmed text unless the last key was Esc.
  void EditInPlace(const RECT& aAt, const std::string& cText,
                   std::function<void(TRbFav&, const std::string&)> bTake);
  // The user's shortcuts as a popup; the caller activates it.
  std::shared_ptr<menus::TMenu> BuildShortcutPopup();
  void ShowPopup();
  // The right button's menu at the point.
  std::shared_ptr<menus::TMenu> BuildPopup(int nRow, int nCol);

  // ---- table ----
  static std::string TableFile();  // start folder + "Favex" + user code + ".dbf"
  // Loads the user's items after the two fixed ones; false when the table cannot be opened.
  bool Load();
  // Writes the user's items to a new table that replaces the old one only when complete;
  // false (after "No se pudo guardar la configuración de Favoritos") when it cannot.
  bool Save();

  // ---- layout and events ----
  void GetCoors() override;
  window::TWindow* Window() override { return this; }
  void Adjust() override {}
  // Each item (in groups too) whose button id is a button's of `other` takes that button's
  // action and tooltips, and its message as footer when it names an "Alt" key.
  void TakeButtonsFrom(window::ButtonBar& other) override;
  void Refresh() override { TControl::Refresh(); }
  void Show() override { TControl::Show(); }
  void Hide() override { TControl::Hide(); }
  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseWheel(WPARAM wParam, LPARAM lParam) override;
  // The tooltip of the item under the mouse (its texts, footer and pictures, taken as the mouse
  // moves over it) just below that item; the bar's own ("Favoritos") elsewhere.
  void ShowToolTip();
  // The left and right arrow keys move the strip as its arrows do.
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer MouseLeave() override;
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  void Destroy() override;
  // Clears the main window's oFavorBar, then ends the control.
  bool End() override;

  std::vector<std::shared_ptr<TRbFavItem>> aItems;
  int nRow = -1, nCol = -1;
  int nColumnas = 1, nMargenLeft = 20, nFirst = 1, nLinesScr = 0, nLastInScr = 0;
  int nHSmlBtn = 24, nHBtn = 48, nWBtn = 60, nOffsetX = 0;
  int nLastRight = 0;
  bool lPressed = false;
  std::string cPie;
  std::shared_ptr<window::TWindow> oGet;
  RECT aBtnLeft{-10, -10, -10, -10}, aBtnRight{-10, -10, -10, -10};
  bool lOverLeft = false, lOverRight = false, lMenu = false;
  std::shared_ptr<window::TWindow> oCombo;
  std::shared_ptr<kit::TFont> oBarFont;
  // Set while the bar's table is written (tests make a write fail half-way).
  std::function<bool(int nRow)> bSaveRowHook;

 private:
  TRbFavItem* oPressed_ = nullptr;
  TRbFavItem* oOver_ = nullptr;
  bool lTracking_ = false;
  bool lDestroyed_ = false;
  // The pressed and hovered items are forgotten (before items go).
  void ForgetMouseItems() { oPressed_ = oOver_ = nullptr; }
  bool IsFixed(const TRbFavItem* oItem) const;
};

}  // namespace desktop

namespace menus {
class TBtnBmp;
}

namespace desktop {

// A bar was made for an MDI frame outside direct mode: the frame's favourites bar is made (or
// made again when it has no window) with the two fixed items, the frame's bar hidden, the
// favourites bar shown and the frame laid out again. Answers the favourites bar.
std::shared_ptr<TRbFav> FavouritesForFrameBar(window::TWindow& oBar, window::TWindow& oFrame);
// A button joined a bar of a frame that has a favourites bar: an item for it joins the bar's
// second item (the group), horizontal, with the button's image, action, id and tooltips, and its
// message as footer when it names an "Alt" key.
void FavouritesButtonJoined(menus::TBtnBmp& oBtn, window::TWindow& oFrame);

}  // namespace desktop
