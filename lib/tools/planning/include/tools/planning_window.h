// The planning calendar's screens: the list window " Planning" with its bar (add, modify and
// delete only with full access "2"), the edit dialog with the year grid (new, modify, zoom), the
// find dialog and the deletion.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace controls {
class TWBrowse;
}
namespace menus {
class TBar;
class TBtnBmp;
}  // namespace menus
namespace window {
class TWindow;
}

namespace tools {

// The dialogs' resources and control ids.
inline constexpr int kPlanningEditDialog = 20054;
inline constexpr int kPlanningFindDialog = 20052;
inline constexpr int kPlanningHelpTopic = 999000008;
inline constexpr int kPlanningTitle = 101;
inline constexpr int kPlanningYear = 102;
inline constexpr int kPlanningConcepts = 301;
inline constexpr int kPlanningFixedLabels = 201;  // 201 to 205: concepts A to E
inline constexpr int kPlanningOk = 1;
inline constexpr int kPlanningCancel = 2;
inline constexpr int kPlanningHelp = 3;
inline constexpr int kPlanningFindByTitle = 101;
inline constexpr int kPlanningFindByYear = 102;
inline constexpr int kPlanningFindText = 103;
// The year grid's place in the edit dialog, in dialog units.
inline constexpr int kPlanningGridLeft = 40, kPlanningGridTop = 60;
inline constexpr int kPlanningGridCellWidth = 12, kPlanningGridCellHeight = 10;

// The bar's buttons in order; their access keys are "AMEZLFS".
inline constexpr std::array<const char*, 7> kPlanningButtons = {
    "(A)ñadir planning",           "(M)odificar planning", "(E)liminar planning",
    "(Z)oom, visualizar planning", "(L)ocalizar planning", "(F)uentes, selecionar tipo de letra",
    "(S)alir y abandonar planning"};

enum class PlanningEditMode { kNew, kModify, kZoom };

// The open list: its window, browse, bar and the view of the two tables (closed with the window).
struct PlanningList {
  std::shared_ptr<window::TWindow> window;
  std::shared_ptr<controls::TWBrowse> browse;
  std::shared_ptr<menus::TBar> bar;
  std::array<std::shared_ptr<menus::TBtnBmp>, 7> buttons;  // unset: not offered by the access
  std::string plannings;                                   // PlannWin's alias (order PlanWTit)
  std::string concepts;                                    // ConcPlan's alias (order PlanWCon)
  int view = 0;
  bool full_access = false;
  int menu_position = 0;  // the main menu's item checked while the list is open (0: none)
};

// The window the list lives in: a child of the main window's MDI frame, or a plain window in a
// program without one, where the user left it (the list's columns and font are the user's too).
std::shared_ptr<window::TWindow> NewPlanningListWindow();

// Opens the tables (created when a file is missing) and the list window for the access
// character; nullptr when the tables could not be opened.
std::shared_ptr<PlanningList> OpenPlanningList(const std::string& access);
// The list open now (nullptr when none).
std::shared_ptr<PlanningList> CurrentPlanningList();
// Closes the list window and its tables.
void ClosePlanningList();

// PLANNWIN: the menu option's check, then the list with the option's access. True.
bool PLANNWIN();

// The edit dialog on the list's tables; true when a planning was saved.
bool EditPlanning(PlanningList& list, PlanningEditMode mode);
// The find dialog; true when found (the browse is on it), else the message and the position kept.
bool FindPlanning(PlanningList& list);
// Deletes the current planning after the confirmation; true when deleted.
bool DeletePlanning(PlanningList& list);

}  // namespace tools
