// Window-procedure glue: window classes registered once, and the subclassing through which every
// message of a linked window reaches its object. The window table (the layer above) links a
// window by subclassing it with its table slot; the kit hands that slot back on every message to
// the installed event entry, which answers the slot's object. The glue holds the object alive for
// the length of the call (a handler may end its own window), translates the colour messages into
// KM_CTLCOLOR, returns a Number answer to Windows and passes anything else on to the previous
// procedure with the original message.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "kit/answer.h"
#include "kit/event_target.h"

namespace kit {

struct WindowClassSpec {
  std::string cClassName;
  UINT nStyle = CS_VREDRAW | CS_HREDRAW;
  int nClsExtra = 0;
  int nWndExtra = 0;
  HINSTANCE hInstance = nullptr;  // nullptr: the program's
  HCURSOR hCursor = nullptr;
  HBRUSH hBrush = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);  // the system window colour
  std::string cMenuName;                                       // "": no menu
  WNDPROC pWndProc = DefWindowProcA;
  HICON hIcon = nullptr;
};

// RegisterClassA of the class; true on success.
bool REGISTERCLASS(const WindowClassSpec& spec);
// True when Windows knows the class name for that instance (nullptr: the program) or as a
// system or global class.
bool IsWindowClassKnown(const std::string& name, HINSTANCE instance = nullptr);
// Registers the class unless Windows knows it already; true when it is known afterwards.
bool EnsureWindowClass(const WindowClassSpec& spec);

// The event entry: the object of a window-table slot (1-based), or none for a slot that is
// empty or unknown. Installed once by the window table.
using EventEntry = std::function<std::shared_ptr<EventTarget>(int nIndex)>;
void SetEventEntry(EventEntry entry);

// Installs the kit's subclass on the window with its slot, or changes the slot of a window that
// has it; true on success. The subclass removes itself when the window is destroyed.
bool Subclass(HWND hWnd, int nIndex);
// Removes the kit's subclass (and forgets the slot); true when the window had it.
bool Unsubclass(HWND hWnd);
// Records the slot of a window whose messages reach its object another way (a dialog procedure
// brings them), without subclassing it; ForgetSlot or Unsubclass forgets it.
void NoteSlot(HWND hWnd, int nIndex);
void ForgetSlot(HWND hWnd);
// The slot the window was subclassed or noted with; 0 when it has none. One map lookup: the
// layer above finds the object of a window handle through it.
int LinkedSlot(HWND hWnd);

// Hands one message to the object of a slot through the event entry, the object held alive for
// the call. Slot 0, an empty slot or no entry answer Pass.
Answer DispatchToSlot(int nIndex, UINT nMsg, WPARAM nWParam, LPARAM nLParam);

}  // namespace kit
