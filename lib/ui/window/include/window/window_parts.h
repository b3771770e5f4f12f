// The parts of a window that later layers supply, seen from TWindow: its menus (the menu
// subsystem implements WindowMenu), its message bar and its scroll bars.
#pragma once

#include <windows.h>

#include <string>

#include "kit/answer.h"

namespace window {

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
};

class MessageBar {
 public:
  virtual ~MessageBar() = default;
  virtual void SetMsg(const std::string& cText) = 0;
  virtual void Adjust() = 0;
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

}  // namespace window
