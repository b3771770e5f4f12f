// The windows, dialogs and lists that keep each user's layout: the wrappers apply what was saved
// for the window's title (position, minimised or maximised state, then each list's column widths,
// font and text colour, in the order the lists are made), CONFBROWSE saves it again when the
// window closes; the MDI client's edges and the placing of a list beside its button bar.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "controls/twbrowse.h"
#include "kit/seam.h"
#include "window/tdialog.h"
#include "window/twindow.h"

namespace menus {
class TBar;
}

namespace users_ui {

// Makes the MDI child of the main window's MDI client for CONFMDICHILDNEW: the production maker
// makes a TMdiChild of the main window's MDI frame, or, in a program without one, a plain TWindow
// with the same arguments. Tests install their own (kit::Seam<MdiChildMaker>).
class MdiChildMaker {
 public:
  virtual ~MdiChildMaker() = default;
  virtual std::shared_ptr<window::TWindow> Make(const window::WindowArgs& args);
  static MdiChildMaker& Production();
};

// CONFMDICHILDNEW: reads the saved window of args.cTitle (positions relative to the main window's
// MDI client, in pixels) and makes the child with them, or with the caller's coordinates when
// none apply; the icon is set afterwards when given.
std::shared_ptr<window::TWindow> CONFMDICHILDNEW(window::WindowArgs args);
// CONFDLGNEW: reads the saved window of the caption only to prepare its lists' reading, and makes
// the dialog with the given coordinates.
std::shared_ptr<window::TDialog> CONFDLGNEW(const window::DialogArgs& args);
// CONFBRWNEW: the next saved list of the window read replaces the column widths, the font (the
// given one is ended) and the text colour; makes a TWBrowseEx when `extended`, else a TWBrowse,
// with the user's line style, colours and look.
std::shared_ptr<controls::TWBrowse> CONFBRWNEW(controls::BrowseArgs args, bool extended = false);
// CONFBRWREDEFINE: the same for the list nId of a dialog resource.
std::shared_ptr<controls::TWBrowse> CONFBRWREDEFINE(int nId, window::TWindow* oDlg,
                                                    controls::BrowseArgs args);
// CONFACTIVMDICHILD: shows the window minimised or maximised (this wins) as it was saved, the
// two special windows over the whole MDI client then; the bar's buttons get the hand cursor;
// then activates it.
void CONFACTIVMDICHILD(window::TWindow& wnd, window::ActivateArgs args = {});
// CONFBROWSE: saves the window's layout and its lists' (nothing while it is minimised), puts the
// bar's default cursor back and lets the lists forget their aliases.
void CONFBROWSE(window::TWindow& wnd, const std::vector<controls::TWBrowse*>& lists);

// The client rectangle of the main window's MDI client (0 without one).
int NMDITOP();
int NMDILEFT();
int NMDIBOTTOM();
int NMDIRIGHT();

// Where SETBROWSE puts a list in a client rectangle beside a bar of that mode (1 top, 2 left,
// 3 right, 4 bottom, 5 floating) with those button sizes and margins.
struct BrowseMargins {
  int top = 0, left = 0, right = 0, bottom = 0;
};
RECT BrowsePlace(const RECT& client, int mode, int button_width, int button_height,
                 const BrowseMargins& margins);
// SETBROWSE: places the list over the window's client rectangle, leaving the bar and margins
// free (no bar: as a floating one).
void SETBROWSE(window::TWindow& wnd, window::TWindow& list, menus::TBar* bar,
               const BrowseMargins& margins = {});
// SELFON: lets the user choose the list's font and gives it the focus.
void SELFON(controls::TWBrowse& list);

}  // namespace users_ui
