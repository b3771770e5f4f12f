// The process-wide window table: slot (1-based) -> window object, an empty slot standing for a
// freed one. A window linked into it is subclassed by the kit with its slot, and every message
// of that window reaches the slot's object through the event entry installed here. Slots are
// reused first-free, the table never shrinks. GUI thread only.
#pragma once

#include <windows.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/answer.h"

namespace window {

class TWindow;

// Stores the object in the first free slot (or appends it) and answers the slot.
int TableStore(const std::shared_ptr<TWindow>& oWnd);
// Frees the slot (nothing for a slot out of range).
void TableFree(int nSlot);
// The object of a slot; nullptr for a freed or unknown slot.
std::shared_ptr<TWindow> TableAt(int nSlot);

// Number of slots, freed ones included.
size_t NWINDOWS();
// The slots themselves (nullptr for a freed slot).
const std::vector<std::shared_ptr<TWindow>>& GETALLWIN();
// The object linked with the window handle hWnd (the kit's map of handles to slots, not a scan
// of the table); nullptr when none.
std::shared_ptr<TWindow> OWNDFROMHWND(HWND hWnd);
// The object of the application's main window; nullptr when none.
std::shared_ptr<TWindow> WNDMAIN();

// The application's main window: the first window activated without a running message loop.
void SETWNDAPP(HWND hWnd);
HWND GETWNDAPP();

// The default owner of controls created without one.
void SETWNDDEFAULT(TWindow* oWnd);
TWindow* GETWNDDEFAULT();
inline void _SETWNDDEFAUL(TWindow* oWnd) { SETWNDDEFAULT(oWnd); }

// The event entry of one message: the answer of the slot's object, Pass for slot 0 or a freed
// slot.
kit::Answer _WNDEVENT(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam, int nIndex);

// Raises the kit's error 6 for a window Windows refused to create.
void WNDCREATEERROR(const std::string& cClassName, const std::string& cCaption);

// Ancestors of a window, nearest first, by the rules of the window search.
std::vector<HWND> SCANPARENTS(HWND hWnd);
// True when the ancestor lists of the two windows share a handle.
bool WNDPARENTS(HWND hWnd1, HWND hWnd2);

// The pending drag-and-drop information: stored once, read once (reading clears it).
void SETDROPINFO(std::any xInfo);
std::any GETDROPINFO();

// Global key closures (SETKEY): one per key; an empty closure removes it. The closure gets the
// window the key was pressed in.
void SETKEY(int nKey, std::function<void(TWindow*)> bAction);
std::function<void(TWindow*)> SETKEY(int nKey);

}  // namespace window
