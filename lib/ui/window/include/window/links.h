// Links from the window layer to the subsystems that come later (the management panel, help,
// menus, the rich tooltip and colour scheme, the desktop, the print layer, the object inspector,
// the message bar). Each is a narrow interface reached through a kit seam whose production
// implementation does nothing or answers "absent"; the owning subsystem installs its own with
// kit::Seam<...>::Install when it starts.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "kit/answer.h"
#include "kit/seam.h"

namespace window {

class TWindow;

// The management panel's WM_COPYDATA messages (its spools and the close order).
class PanelLink {
 public:
  virtual ~PanelLink() = default;
  // True when the sending window is the management panel's (close orders come only from it).
  virtual bool IsPanelWindow(HWND /*hSender*/) { return false; }
  // The panel message id carried by a WM_COPYDATA (0: not a panel message).
  virtual int MessageId(LPARAM /*nLParam*/) { return 0; }
  virtual void ReadMailSpool(LPARAM /*nLParam*/) {}
  virtual void ReadExecSpool(int /*nId*/, LPARAM /*nLParam*/) {}
  virtual void CloseApp() {}
  static PanelLink& Production();
};

// Help topics.
class HelpLink {
 public:
  virtual ~HelpLink() = default;
  virtual void HelpTopic(int /*nHelpId*/) {}
  virtual void HelpIndex() {}
  virtual bool TopicIsCurrent() { return false; }
  virtual void ShowCurrentTopic() {}
  static HelpLink& Production();
};

// What a rich tooltip shows.
struct TooltipContent {
  std::string cHeader, cBody, cFoot, cBmpLeft, cBmpFoot;
};

// The rich tooltip window and the colour scheme it reads.
class TooltipLink {
 public:
  virtual ~TooltipLink() = default;
  // Creates a hidden tooltip window owned by the window, sized for its content; nullptr when
  // none can be made (the production link makes none). The caller places and shows it.
  virtual HWND Create(TWindow& /*owner*/, const TooltipContent& /*content*/) { return nullptr; }
  virtual void End() {}
  // The colour scheme's second tooltip pane colour; unset while there is no colour scheme.
  virtual std::optional<COLORREF> AccentPane() { return std::nullopt; }
  static TooltipLink& Production();
};

// The desktop and colour-scheme pieces the looks switch.
class DesktopLink {
 public:
  virtual ~DesktopLink() = default;
  virtual void LeaveFullScreen(TWindow& /*frame*/) {}
  virtual void ActivateDarkScheme(COLORREF /*nBase*/) {}
  virtual void ActivateProductScheme(COLORREF /*nBase*/) {}
  virtual void SetSidePanelsVisible(bool /*lVisible*/) {}
  virtual void EndWindowPicker() {}
  // Hides the browses' extended-information window (titled "INFORMACIONEXTENDIDA") when it
  // exists.
  virtual void HideExtendedInfo();
  // The MDI client window of a frame (TMdiFrame); nullptr for every other window. Activate gives
  // the client the frame's paint and right-click closures and its scroll-bar closures.
  virtual TWindow* MdiClient(TWindow& /*frame*/) { return nullptr; }
  // Activate's step for a frame whose lDashBoard is set: the desktop program shows in the newer
  // look (the desktop decides whether the window is a frame and the look is on).
  virtual void ShowDashBoard(TWindow& /*frame*/) {}
  static DesktopLink& Production();
};

// Where the user's choice of the dark look is remembered: the production store is the users
// subsystem's (users::RememberDarkLook: LOOK2010 of the current user's record; a table that
// cannot be opened or locked leaves the stored choice unchanged); true when it was written.
class DarkLookStore {
 public:
  virtual ~DarkLookStore() = default;
  virtual bool Remember(bool lOn) = 0;
  static DarkLookStore& Production();
};

// The print layer: one job of one page around a window image.
class PrintLink {
 public:
  virtual ~PrintLink() = default;
  // Opens a job and its page; the printer's DC, or nullptr when no job could be opened.
  virtual HDC Begin(const std::string& /*cTitle*/, bool /*lUser*/) { return nullptr; }
  virtual void End() {}
  static PrintLink& Production();
};

// The object inspector.
class InspectorLink {
 public:
  virtual ~InspectorLink() = default;
  virtual void Open(TWindow& /*window*/) {}
  static InspectorLink& Production();
};

template <typename Link>
Link& Linked() {
  return kit::Seam<Link>::Get();
}

}  // namespace window
