// The parts of a window that later layers supply, seen from TWindow: its menus (the menu
// subsystem implements WindowMenu), its message bar, its scroll bars, its button bars (menus and
// desktop), and the controls that hold pages (TFolder, TPages) or hear their own notices.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "kit/answer.h"

namespace window {

class TWindow;

class WindowMenu {
 public:
  virtual ~WindowMenu() = default;
  virtual HMENU hMenu() const = 0;
  // Runs the item with that id; false when the menu has none.
  virtual bool Command(int nId) = 0;
  // Prepares the popup with that handle before it opens; false when it is not this menu's.
  virtual bool Initiate(HMENU hPopup) = 0;
  // The owner-draw and measure answers for a menu item, Pass when the item is not this menu's.
  virtual kit::Answer DrawItem(DRAWITEMSTRUCT* pDrawItem) = 0;
  virtual kit::Answer MeasureItem(MEASUREITEMSTRUCT* pMeasureItem) = 0;
  // The answer to a typed letter in the menu with that handle, unset when not this menu's.
  virtual kit::Answer MenuChar(int nChar, HMENU hMenu) = 0;
  // The status text of the item with that id ("" when none).
  virtual std::string ItemMessage(int nId) = 0;
  virtual void SetHeightMenuBar(int /*nHeight*/) {}
  virtual void DelMenuItem(int /*nId*/) {}
  virtual void SetColors(COLORREF /*nClrText*/, COLORREF /*nClrPane*/) {}
  virtual HACCEL hAccelerators() const { return nullptr; }
  virtual void End() {}
  // The menu has become that window's menu (a menu read back from a saved window).
  virtual void Attached(class TWindow& /*oWnd*/) {}
};

class MessageBar {
 public:
  virtual ~MessageBar() = default;
  // Shows the text; "" shows the bar's own default text again.
  virtual void SetMsg(const std::string& cText) = 0;
  virtual void Adjust() = 0;
  // The bar's own window object (its height is taken from the owner's client area); nullptr
  // when the bar is no window.
  virtual TWindow* Window() { return nullptr; }
};

// A window's own scroll bar (WS_VSCROLL / WS_HSCROLL).
class WindowScrollBar {
 public:
  virtual ~WindowScrollBar() = default;
  virtual void GoUp() = 0;
  virtual void GoDown() = 0;
  virtual void PageUp() = 0;
  virtual void PageDown() = 0;
  virtual void ThumbPos(int nPos) = 0;
  virtual void ThumbTrack(int nPos) = 0;
};

// A button bar (the menu subsystem's TBar, the desktop's favourites bar) as its window sees it.
class ButtonBar {
 public:
  virtual ~ButtonBar() = default;
  // The bar's own window object (its buttons are that window's controls); nullptr when none.
  virtual TWindow* Window() = 0;
  // The edge of its window the bar stands at: 1 top, 2 left, 3 right, 4 bottom, 5 floating.
  virtual int BarMode() const { return 1; }
  // Fits the bar to its window's edges after a resize.
  virtual void Adjust() = 0;
  virtual void Show() {}
  virtual void Hide() {}
  virtual void GetCoors() {}
  virtual void Refresh() {}
  // Favourites bar: each of its items whose button id is the id of a button of `other` takes
  // that button's action and tooltip texts, and its message as footer when it names an "Alt"
  // key. Other bars do nothing.
  virtual void TakeButtonsFrom(ButtonBar& /*other*/) {}
  // The bar takes the combo box that stands in for a tab strip in the 2007 look (its oCombo).
  virtual void SetCombo(std::shared_ptr<TWindow> /*oCombo*/) {}
};

// A control that holds pages (TFolder, TPages): focus and navigation go into its current page.
class PageContainer {
 public:
  virtual ~PageContainer() = default;
  // The dialog of the page shown now; nullptr when there is none.
  virtual TWindow* CurrentPage() = 0;
  // Asks every page to Update its controls (TFolder); nothing for plain page holders.
  virtual void UpdatePages() {}
};

// A control told of its own WM_NOTIFY changes by its owner: notices 103 and -402 (a tree's new
// selection) call SelChanged, -759 (a date picker's change) calls Changed.
class NotifyReceiver {
 public:
  virtual ~NotifyReceiver() = default;
  virtual void SelChanged() {}
  virtual void Changed() {}
};

}  // namespace window
