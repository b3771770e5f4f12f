// What the report tree and the graph tree share: the launcher dialog they are shown in (its
// controls the tree does not use hidden), the three tree pictures, the main window kept disabled
// while a tree is open, the right-button menu's choice, and the readings of the dictionary rows.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/named_fields.h"
#include "reports_ui/report_tree.h"
#include "xbase/work_area.h"

namespace controls {
class TQZTreeView;
}
namespace reports {
class TInforme;
}
namespace stock {
class TButton;
class TImageList;
}  // namespace stock
namespace window {
class TDialog;
}

namespace reports_ui::tree_parts {

// The launcher dialog and its controls.
inline constexpr int kTreeDialog = 20147;
inline constexpr int kTreeView = 100;
inline constexpr int kRunButton = 410, kExitButton = 411;
// Buttons and labels of the dialog after the first two; a tree hides those it does not use.
inline constexpr int kMoreButtons[] = {412, 413, 414, 415, 416, 417, 418, 400};
inline constexpr int kLabels[] = {91, 92, 93, 94};

// Image positions in the tree's list.
inline constexpr int kClosedImage = 0, kOpenImage = 1, kLeafImage = 2;

// The pictures "TRI_CERRADO", "TRI_ABIERTO" and "TRI_INFORME" (16 by 13, white transparent) set on
// the tree.
std::shared_ptr<stock::TImageList> SetTreePictures(controls::TQZTreeView& tree);

// Hides the dialog's controls of those ids.
void HideControls(HWND dialog, std::span<const int> ids);

// Widens the buttons down the dialog's right side to their widest caption when one does not fit,
// taking the room from the tree on their left.
void FitButtonCaptions(HWND dialog, std::span<const int> buttons);

// A button of the dialog with its caption and tooltip.
std::shared_ptr<stock::TButton> TreeButton(window::TDialog& dialog, int id,
                                           const std::string& caption,
                                           std::function<void()> action);

// The main window disabled while a tree is open; on leaving enabled again and focused.
class MainWindowOff {
 public:
  MainWindowOff();
  ~MainWindowOff();
  MainWindowOff(const MainWindowOff&) = delete;
  MainWindowOff& operator=(const MainWindowOff&) = delete;

 private:
  HWND main_ = nullptr;
};

// Whether a visibility function of the product's main program lets the item be seen: called by
// name with the code; a program without it allows every item.
bool ItemAllowed(std::string_view function, std::string_view code);

// Whether a dialog's command is Enter's default command with the focus on the tree.
bool EnterInTree(WPARAM nWParam, LPARAM nLParam, const controls::TQZTreeView* tree);

// The tree's letter: upper-cased when a letter, as it is otherwise.
int TreeLetter(int key);

}  // namespace reports_ui::tree_parts
