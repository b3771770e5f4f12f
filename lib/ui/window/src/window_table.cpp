/*
 * Keeps the module's shared window state: the slot table, the application and default windows, the
 * drop data and the key actions. A window stored in the table gets a slot number, and events
 * arrive with that number and are passed to the window in the slot. The first store installs the
 * look-up that the kit uses for this, so a window must be stored before its events can reach it.
 */
#include "window/window_table.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "kit/kit_error.h"
#include "kit/window_glue.h"
#include "window/twindow.h"

namespace window {
namespace {

struct Module {
  std::vector<std::shared_ptr<TWindow>> table;
  HWND hWndApp = nullptr;
  // Not owned, unlike the table's entries: whoever ends the default window must also reset this.
  TWindow* oDefault = nullptr;
  std::any dropInfo;
  std::map<int, std::function<void(TWindow*)>> keys;
  bool entryInstalled = false;
};

Module& M() {
  static Module module;
  return module;
}

void InstallEntry() {
  if (M().entryInstalled) return;
  kit::SetEventEntry(
      [](int nIndex) -> std::shared_ptr<kit::EventTarget> { return TableAt(nIndex); });
  M().entryInstalled = true;
}

std::string ClassNameOf(HWND hWnd) {
  char name[256]{};
  GetClassNameA(hWnd, name, sizeof name);
  return name;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int TableStore(const std::shared_ptr<TWindow>& oWnd) {
  InstallEntry();
  auto& table = M().table;
  const auto freeSlot = std::find(table.begin(), table.end(), nullptr);
  if (freeSlot != table.end()) {
    *freeSlot = oWnd;
    // Slots count from 1: a free place at index 1 gives slot 2.
    return static_cast<int>(freeSlot - table.begin()) + 1;
  }
  table.push_back(oWnd);
  return static_cast<int>(table.size());
}

void TableFree(int nSlot) {
  if (nSlot >= 1 && static_cast<size_t>(nSlot) <= M().table.size()) {
    // The place is emptied, not erased, so the other windows keep their slot numbers. NWINDOWS
    // therefore counts empty places too, and GETALLWIN may hold nulls.
    M().table[static_cast<size_t>(nSlot) - 1] = nullptr;
  }
}

std::shared_ptr<TWindow> TableAt(int nSlot) {
  if (nSlot < 1 || static_cast<size_t>(nSlot) > M().table.size()) return nullptr;
  return M().table[static_cast<size_t>(nSlot) - 1];
}

size_t NWINDOWS() { return M().table.size(); }

const std::vector<std::shared_ptr<TWindow>>& GETALLWIN() { return M().table; }

std::shared_ptr<TWindow> OWNDFROMHWND(HWND hWnd) {
  if (!hWnd) return nullptr;
  std::shared_ptr<TWindow> oWnd = TableAt(kit::LinkedSlot(hWnd));
  // The slot may since have passed to another window, so its handle must match.
  return oWnd && oWnd->hWnd == hWnd ? oWnd : nullptr;
}

std::shared_ptr<TWindow> WNDMAIN() { return OWNDFROMHWND(M().hWndApp); }

void SETWNDAPP(HWND hWnd) { M().hWndApp = hWnd; }
HWND GETWNDAPP() { return M().hWndApp; }

void SETWNDDEFAULT(TWindow* oWnd) { M().oDefault = oWnd; }
TWindow* GETWNDDEFAULT() { return M().oDefault; }

kit::Answer _WNDEVENT(HWND, UINT nMsg, WPARAM nWParam, LPARAM nLParam, int nIndex) {
  // This shared copy keeps the window alive while it handles the event, even if its slot is freed
  // meanwhile.
  const std::shared_ptr<TWindow> oWnd = TableAt(nIndex);
  return oWnd ? oWnd->HandleEvent(nMsg, nWParam, nLParam) : kit::Answer::Pass();
}

void WNDCREATEERROR(const std::string& cClassName, const std::string& cCaption) {
  // Read first, before another system call can replace the error.
  const DWORD error = GetLastError();
  char text[512]{};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, sizeof text, nullptr);
  kit::RaiseKitError(6, "\r\nClass: " + cClassName + "\r\n" + "Caption: " + cCaption +
                            "\r\nSystem Error: " + text);
}

std::vector<HWND> SCANPARENTS(HWND hWnd) {
  std::vector<HWND> parents;
  for (HWND parent = GetParent(hWnd); parent; parent = GetParent(parent)) {
    const std::string cls = Upper(ClassNameOf(parent));
    // A browse ends the walk and is left out; the windows tested below end it but are included.
    if (cls.find("BROWSE") != std::string::npos) break;
    parents.push_back(parent);
    // GetParent can also return a top-level window's owner, so without this stop the walk could
    // leave the dialog.
    const bool topDialog =
        cls == "#32770" && (GetWindowLongPtrA(parent, GWL_STYLE) & WS_CHILD) == 0;
    if (topDialog || cls == "TMDICHILD" || cls == "TWINDOW") break;
  }
  return parents;
}

bool WNDPARENTS(HWND hWnd1, HWND hWnd2) {
  const std::vector<HWND> first = SCANPARENTS(hWnd1);
  for (HWND h : SCANPARENTS(hWnd2)) {
    if (std::find(first.begin(), first.end(), h) != first.end()) return true;
  }
  return false;
}

void SETDROPINFO(std::any xInfo) { M().dropInfo = std::move(xInfo); }
std::any GETDROPINFO() {
  // Hands the data over once: a second call gets an empty value.
  std::any info = std::move(M().dropInfo);
  M().dropInfo.reset();
  return info;
}

void SETKEY(int nKey, std::function<void(TWindow*)> bAction) {
  if (bAction) {
    M().keys[nKey] = std::move(bAction);
  } else {
    M().keys.erase(nKey);
  }
}

std::function<void(TWindow*)> SETKEY(int nKey) {
  const auto it = M().keys.find(nKey);
  return it == M().keys.end() ? nullptr : it->second;
}

}  // namespace window
