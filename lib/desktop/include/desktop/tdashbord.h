// The hosted desktop program: TDashbord starts the maker's desktop program with the user's context,
// waits for its window (titled with the MDI client's handle, " - " and the title), adopts it as a
// child of the MDI client and then talks to it through registered messages whose texts travel in
// global atoms. The control's window is the adopted one; the program stays another process.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "kit/processes.h"
#include "window/tcontrol.h"

namespace desktop {

// The longest wait for the desktop program's window.
inline constexpr uint32_t kDashboardWaitMs = 120000;
// How the desktop program and WAITRUNEX's commands start: a new console, normal priority.
inline constexpr uint32_t kDashboardStartFlags = CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS;

class TDashbord : public window::TControl {
 public:
  std::string ClassName() const override { return "TDASHBORD"; }
  ~TDashbord() override;

  // Registers the messages, starts cCommand + "/h=" + the client's handle, waits (with messages
  // running) for the program's window and adopts it; without one, "No se encontró " + cTitle goes
  // to the output window and the control has no window. Then the control takes the coordinates.
  static std::shared_ptr<TDashbord> New(int nTop, int nLeft, int nBottom, int nRight,
                                        window::TWindow& oClient, const std::string& cTitle,
                                        const std::string& cCommand);

  // A change of company: an empty path becomes the company data folder; the program is started
  // again so that it takes the current company and user.
  void SetDataPathNotificationMessage(const std::string& cPath);
  // Shows the desktop page of a shortcut and selects the desktop tab.
  void SetDashboardNotificationMessage(const std::string& cCaption);
  // The three pages, each for a user with its right; the refusal box otherwise.
  void SendGoToQelbRespondeNotification();
  void SendGoToQelbSugerenciasNotification();
  void SendGoToExclusivoClientesNotification();
  // Hands the program a favourite entry: title|icon file|action text.
  void AddFavouriteNotificationMessage(const std::string& cText);
  // Runs an action text the program sent (see dashboard_action.h); true when it ran.
  bool Action(std::string_view cText);
  // Ends the program (WM_QUIT), starts it again and adopts the new process's window.
  void Reload();

  // The ids of the registered messages (data members of the object).
  UINT a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  UINT EventNotificationMessage = 0;
  HWND hWndDsh = nullptr;  // the adopted window; nullptr while there is none

  // The command line the program was started with (the last start).
  const std::string& StartedCommand() const { return cStarted_; }

 private:
  void StartAndAdopt();
  // The rights check of a page: true when the user may; the refusal box otherwise.
  bool MayOpen(bool lRight, const char* cPage) const;
  void SendPlain(UINT nMessage);

  window::TWindow* oClient_ = nullptr;
  std::string cTitle_, cCommand_, cStarted_;
  kit::StartedProcess process_;
};

}  // namespace desktop
