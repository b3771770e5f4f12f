// What the report tree and the graph tree share.
#include "report_tree_parts.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/program_hooks.h"
#include "controls/browse_range.h"
#include "controls/tqztreeview.h"
#include "kit/dc_scopes.h"
#include "reports/informe.h"
#include "reports_ui/report_tree_links.h"
#include "stock/tbutton.h"
#include "stock/timage_list.h"
#include "window/tdialog.h"
#include "window/window_table.h"
#include "xbase/area_guard.h"
#include "xbase/text_functions.h"

namespace reports_ui {

// Holds what the trees share: the menu choice, the hand-over of a run to RunGenInforme or
// RunDirectInforme, and helpers that set up the dialog and read keys and access. The menu opens at
// the mouse position and its choice comes back as the return value, 0 when nothing was picked,
// instead of as a command message. The owner is brought to the foreground first, because otherwise
// a click outside would not close the menu. The two classes are reached through Production, which
// returns one shared object each.
int TreeMenuChoice::Choose(HMENU menu, HWND owner) {
  POINT at{};
  GetCursorPos(&at);
  SetForegroundWindow(owner);
  return static_cast<int>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x,
                     at.y, 0, owner, nullptr));
}

TreeMenuChoice& TreeMenuChoice::Production() {
  static TreeMenuChoice choice;
  return choice;
}

void ReportRunHandOver::RunFromTree(reports::TInforme& informe, std::string_view code,
                                    RunningTree* tree) {
  RunGenInforme(informe, code, tree);
}

bool ReportRunHandOver::RunDirect(reports::TInforme& informe, std::string_view code, int view,
                                  std::string_view alias, std::string_view title) {
  return RunDirectInforme(informe, code, view, alias, title);
}

ReportRunHandOver& ReportRunHandOver::Production() {
  static ReportRunHandOver hand_over;
  return hand_over;
}

namespace tree_parts {

std::shared_ptr<stock::TImageList> SetTreePictures(controls::TQZTreeView& tree) {
  auto images = stock::TImageList::New(16, 13);
  if (!images) return nullptr;
  // The order of the names fixes the image positions, so it has to agree with kClosedImage,
  // kOpenImage and kLeafImage.
  for (const char* name : {"TRI_CERRADO", "TRI_ABIERTO", "TRI_INFORME"}) {
    images->AddMaskedResource(name, RGB(255, 255, 255));
  }
  tree.SetImageList(images);
  return images;
}

void HideControls(HWND dialog, std::span<const int> ids) {
  for (int id : ids) {
    if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, SW_HIDE);
  }
}

void FitButtonCaptions(HWND dialog, std::span<const int> buttons) {
  constexpr int kCaptionMargin = 12;  // pixels beside the text inside a push button
  HWND tree = GetDlgItem(dialog, kTreeView);
  if (tree == nullptr) return;
  int widest = 0, current = 0;
  for (int id : buttons) {
    HWND button = GetDlgItem(dialog, id);
    // Reads the button's own style bit, which is set even while the dialog itself is not yet on
    // screen. Hidden buttons do not count for the width, but the last loop still moves them with
    // the rest.
    if (button == nullptr || (GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    char caption[128] = {};
    GetWindowTextA(button, caption, sizeof caption);
    const SIZE size = kit::TextExtent(
        button, reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)), caption);
    RECT rect{};
    GetWindowRect(button, &rect);
    widest = std::max(widest, static_cast<int>(size.cx) + kCaptionMargin);
    current = std::max(current, static_cast<int>(rect.right - rect.left));
  }
  RECT tree_rect{};
  GetWindowRect(tree, &tree_rect);
  // A text of 100 pixels needs 112 with the margin; if the widest button has 90, all grow by 22.
  // The tree gives up at most half its width, so captions may still be cut in a narrow dialog.
  const int grow =
      std::min(widest - current, static_cast<int>(tree_rect.right - tree_rect.left) / 2);
  if (grow <= 0) return;
  // GetWindowRect answers in screen coordinates while MoveWindow expects those of the dialog, so
  // the two corners are converted first.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&tree_rect), 2);
  MoveWindow(tree, tree_rect.left, tree_rect.top, tree_rect.right - tree_rect.left - grow,
             tree_rect.bottom - tree_rect.top, TRUE);
  for (int id : buttons) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) continue;
    RECT rect{};
    GetWindowRect(button, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    // The left edge moves out by as much as the width grows, so the right edge stays: left 300 and
    // width 90 become 278 and 112.
    MoveWindow(button, rect.left - grow, rect.top, rect.right - rect.left + grow,
               rect.bottom - rect.top, TRUE);
  }
}

std::shared_ptr<stock::TButton> TreeButton(window::TDialog& dialog, int id,
                                           const std::string& caption,
                                           std::function<void()> action) {
  auto button =
      stock::TButton::ReDefine(id, &dialog, {.bAction = [action](stock::TButton&) { action(); }});
  if (button) button->cToolTip = [caption] { return caption; };
  return button;
}

MainWindowOff::MainWindowOff() {
  const std::shared_ptr<window::TWindow> main = window::WNDMAIN();
  // Only a window that is enabled now is taken over. A second object made while the first lives
  // keeps main_ null, and so does not enable the window too early.
  if (main && main->hWnd != nullptr && IsWindowEnabled(main->hWnd)) {
    main_ = main->hWnd;
    EnableWindow(main_, FALSE);
  }
}

MainWindowOff::~MainWindowOff() {
  // The main window may have been destroyed while the tree was open.
  if (main_ == nullptr || !IsWindow(main_)) return;
  EnableWindow(main_, TRUE);
  SetFocus(main_);
}

bool ItemAllowed(std::string_view function, std::string_view code) {
  if (!base::HookSupplied(function)) return true;
  const xb::Value answer = base::CallHook(function, {xb::Value(std::string(code))});
  // When the function exists, only a true answer shows the item; any other value hides it.
  return answer.IsTrue();
}

bool EnterInTree(WPARAM nWParam, LPARAM nLParam, const controls::TQZTreeView* tree) {
  // A click on a real button carries its window handle in nLParam, so a zero there tells the Enter
  // key from a click.
  return LOWORD(nWParam) == IDOK && HIWORD(nWParam) == 0 && nLParam == 0 && tree != nullptr &&
         tree->hWnd != nullptr && GetFocus() == tree->hWnd;
}

// The range check limits toupper to the plain letters a to z: 'b' gives 'B', while digits and
// other keys come back unchanged.
int TreeLetter(int key) { return key >= 'a' && key <= 'z' ? std::toupper(key) : key; }

}  // namespace tree_parts
}  // namespace reports_ui
