/*
 * Registers window classes and routes the messages of subclassed windows to the program's objects.
 * Subclass ties a window to a slot number; KitSubclassProc then hands each message to
 * DispatchToSlot, which asks the entry set by SetEventEntry for the object in that slot. A numeric
 * answer ends the message there, and any other goes on down the subclass chain. The slot map
 * serves LinkedSlot, while dispatch uses the number stored with the subclass.
 */
#include "kit/window_glue.h"

#include <commctrl.h>

#include <map>
#include <utility>

#include "kit/messages.h"
#include "kit/procedure_guard.h"
#include "kit/timers.h"

namespace kit {
namespace {

// The id under which the kit's subclass sits among a window's subclasses.
constexpr UINT_PTR kSubclassId = 0x4B495400;  // "KIT"

// The slot of every window that has the kit's subclass or was noted.
std::map<HWND, int>& Slots() {
  static std::map<HWND, int> slots;
  return slots;
}

EventEntry& Entry() {
  static EventEntry entry;
  return entry;
}

HINSTANCE ProgramOr(HINSTANCE instance) { return instance ? instance : GetModuleHandleA(nullptr); }

LRESULT CALLBACK KitSubclassProc(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam, UINT_PTR,
                                 DWORD_PTR nIndex) {
  const Answer answer = GuardProcedure<Answer>(Answer::Pass(), [&] {
    return DispatchToSlot(static_cast<int>(nIndex), ToKitMessage(nMsg), nWParam, nLParam);
  });
  // WM_NCDESTROY is the last message a window receives. The cleanup follows the dispatch so that
  // the handler still sees it, and it keeps a later window with the same handle from inheriting
  // the slot or timers.
  if (nMsg == WM_NCDESTROY) {
    RemoveWindowSubclass(hWnd, KitSubclassProc, kSubclassId);
    ForgetSlot(hWnd);
    StopTimers(hWnd);
  }
  if (answer.IsNumber()) return answer.number();
  return DefSubclassProc(hWnd, nMsg, nWParam, nLParam);
}

}  // namespace

bool REGISTERCLASS(const WindowClassSpec& spec) {
  WNDCLASSA wc{};
  wc.style = spec.nStyle;
  wc.lpfnWndProc = spec.pWndProc ? spec.pWndProc : DefWindowProcA;
  wc.cbClsExtra = spec.nClsExtra;
  wc.cbWndExtra = spec.nWndExtra;
  wc.hInstance = ProgramOr(spec.hInstance);
  wc.hIcon = spec.hIcon;
  wc.hCursor = spec.hCursor;
  wc.hbrBackground = spec.hBrush;
  wc.lpszMenuName = spec.cMenuName.empty() ? nullptr : spec.cMenuName.c_str();
  wc.lpszClassName = spec.cClassName.c_str();
  return RegisterClassA(&wc) != 0;
}

bool IsWindowClassKnown(const std::string& name, HINSTANCE instance) {
  WNDCLASSA wc{};
  return GetClassInfoA(ProgramOr(instance), name.c_str(), &wc) != FALSE;
}

bool EnsureWindowClass(const WindowClassSpec& spec) {
  // Registering a name twice in one module fails, so a class already known counts as success.
  return IsWindowClassKnown(spec.cClassName, spec.hInstance) || REGISTERCLASS(spec);
}

void SetEventEntry(EventEntry entry) { Entry() = std::move(entry); }

bool Subclass(HWND hWnd, int nIndex) {
  // Subclassing the same window again only replaces the stored slot number, since procedure and id
  // are the same.
  if (!SetWindowSubclass(hWnd, KitSubclassProc, kSubclassId, static_cast<DWORD_PTR>(nIndex))) {
    return false;
  }
  NoteSlot(hWnd, nIndex);
  return true;
}

bool Unsubclass(HWND hWnd) {
  ForgetSlot(hWnd);
  return RemoveWindowSubclass(hWnd, KitSubclassProc, kSubclassId) != FALSE;
}

void NoteSlot(HWND hWnd, int nIndex) { Slots()[hWnd] = nIndex; }

void ForgetSlot(HWND hWnd) { Slots().erase(hWnd); }

int LinkedSlot(HWND hWnd) {
  const auto it = Slots().find(hWnd);
  // 0 stands for no slot, and DispatchToSlot passes on 0 and below.
  return it == Slots().end() ? 0 : it->second;
}

Answer DispatchToSlot(int nIndex, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nIndex <= 0 || !Entry()) return Answer::Pass();
  // The copy keeps the object alive even when its handler takes it out of the table.
  const std::shared_ptr<EventTarget> target = Entry()(nIndex);
  if (!target) return Answer::Pass();
  return target->HandleEvent(nMsg, nWParam, nLParam);
}

}  // namespace kit
