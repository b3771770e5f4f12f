// The windows, dialogs and lists that keep each user's layout.
#include "users_ui/layout_wrappers.h"

#include <cmath>
#include <cstdlib>

#include "controls/twbrowseex.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_frame.h"
#include "kit/font.h"
#include "menus/tbar.h"
#include "users/user_look.h"
#include "users/window_layouts.h"
#include "window/links.h"
#include "window/window_table.h"

namespace users_ui {
namespace {

// The main window's MDI client; nullptr without a main window or an MDI frame.
window::TWindow* MainMdiClient() {
  // The pointer handed back is not owned, so callers use it at once and do not keep it.
  const std::shared_ptr<window::TWindow> main = window::WNDMAIN();
  if (!main) return nullptr;
  window::TWindow* client = window::Linked<window::DesktopLink>().MdiClient(*main);
  return client != nullptr && client->hWnd != nullptr ? client : nullptr;
}

RECT MdiClientRect() {
  // Without a client window the zeros stand, so callers get an empty rectangle and not a failure.
  RECT rect{0, 0, 0, 0};
  if (window::TWindow* client = MainMdiClient()) GetClientRect(client->hWnd, &rect);
  return rect;
}

// Screen to client coordinates of a window (none: as they are).
users::ToClient ToClientOf(HWND parent) {
  if (parent == nullptr) return {};
  // Takes and returns the top first, while a POINT holds x first, hence the swaps on the way in
  // and out. The handle is copied, so the function can outlive this call.
  return [parent](int top, int left) {
    POINT point{left, top};
    ScreenToClient(parent, &point);
    return std::pair{static_cast<int>(point.y), static_cast<int>(point.x)};
  };
}

std::vector<int64_t> Widths(const std::vector<int>& sizes) { return {sizes.begin(), sizes.end()}; }

// The next saved list of the window read, put into the list's arguments; its text colour when
// one was read.
std::optional<COLORREF> ApplyNextList(controls::BrowseArgs& args) {
  // Each call takes the next saved list, so lists must be created in the order in which CONFBROWSE
  // saved them, after their window's layout was read.
  std::vector<int64_t> widths = Widths(args.aColSizes);
  users::ListFontRecord record;
  users::ReadNextListLayout(widths, record);
  for (size_t n = 0; n < widths.size(); ++n) args.aColSizes[n] = static_cast<int>(widths[n]);
  // An empty face name means that no font was saved: the widths already copied stay, while the
  // caller's font and colour are kept.
  if (record.font.cFaceName.empty()) return std::nullopt;
  const users::LayoutFont& saved = record.font;
  std::shared_ptr<kit::TFont> font =
      kit::TFont::New({.cFaceName = saved.cFaceName,
                       .nWidth = static_cast<int>(std::fabs(saved.nWidth)),
                       .nHeight = saved.nHeight,
                       .lBold = saved.lBold,
                       .nWeight = saved.nWeight,
                       .lItalic = saved.lItalic,
                       .lUnderline = saved.lUnderline,
                       .lStrikeOut = saved.lStrikeOut,
                       .nCharSet = saved.nCharSet,
                       .nEscapement = saved.nEscapement});
  if (font) args.oFont = std::move(font);  // the caller's font goes with its last holder
  args.nClrFore = record.colour;
  return record.colour;
}

// The user's line style, colours and look on a new list; the text stays in the saved colour.
void DressList(controls::TWBrowse& list, std::optional<COLORREF> saved_text) {
  list.nLineStyle = users::NLINESTYLE();
  // One flag picks the background: the system's button face or its window colour.
  list.SetColor(0, GetSysColor(users::LCOLORBRW() ? COLOR_BTNFACE : COLOR_WINDOW));
  list.LoadLook();
  // Comes last, so that neither the 0 passed to SetColor nor LoadLook decides the text colour when
  // one was saved.
  if (saved_text) list.nClrText = *saved_text;
}

// Null both when there is no bar and when the bar is of another type, so callers need one test
// only.
menus::TBar* BarOf(const std::shared_ptr<window::ButtonBar>& bar) {
  return dynamic_cast<menus::TBar*>(bar.get());
}
// The lock lasts for this expression alone; the result is good for as long as something else still
// holds the bar.
menus::TBar* BarOf(const std::weak_ptr<window::TWindow>& wnd) {
  return dynamic_cast<menus::TBar*>(wnd.lock().get());
}

// The window's bar whose buttons take the hand cursor: the top bar when it has buttons, else the
// left, right or bottom bar that has them.
menus::TBar* CursorBar(window::TWindow& wnd) {
  for (menus::TBar* bar :
       {BarOf(wnd.oBar), BarOf(wnd.oLeft), BarOf(wnd.oRight), BarOf(wnd.oBottom)}) {
    if (bar != nullptr && !bar->aControls.empty()) return bar;
  }
  return nullptr;
}

// The font values of a list as saved: the font's own description with the handle's weight.
users::LayoutFont SavedFont(const std::shared_ptr<kit::TFont>& font) {
  users::LayoutFont saved;
  if (!font) return saved;
  // Zeroed first, so a font without a handle falls back on its own values below.
  LOGFONTA logical{};
  if (font->hFont() != nullptr) GetObjectA(font->hFont(), sizeof(logical), &logical);
  saved.cFaceName = font->cFaceName();
  saved.nWidth = logical.lfWidth != 0 ? logical.lfWidth : font->nWidth();
  saved.nHeight = logical.lfHeight != 0 ? logical.lfHeight : font->nHeight();
  saved.lBold = font->lBold();
  // Zero in the handle's description means unspecified: lfWeight 700 is saved as 700, while 0 is
  // replaced by the font's own weight. Width and height follow the same rule; the fields without a
  // fallback are saved as they are.
  saved.nWeight = logical.lfWeight != 0 ? logical.lfWeight : font->nWeight();
  saved.nEscapement = logical.lfEscapement;
  saved.nOrientation = logical.lfOrientation;
  saved.lItalic = font->lItalic();
  saved.lUnderline = font->lUnderline();
  saved.lStrikeOut = font->lStrikeOut();
  saved.nCharSet = logical.lfCharSet;
  saved.nOutPrecision = logical.lfOutPrecision;
  saved.nClipPrecision = logical.lfClipPrecision;
  saved.nQuality = logical.lfQuality;
  saved.nPitchFamily = logical.lfPitchAndFamily;
  return saved;
}

}  // namespace

// The plain window serves both when there is no MDI frame and when the child could not be created.
std::shared_ptr<window::TWindow> MdiChildMaker::Make(const window::WindowArgs& args) {
  if (desktop::GETWNDFRAME()) {
    if (auto child = desktop::TMdiChild::New(args)) return child;
  }
  return window::TWindow::New(args);
}

// One maker is built at the first call and lives to the end of the program; callers get a
// reference and do not own it.
MdiChildMaker& MdiChildMaker::Production() {
  static MdiChildMaker maker;
  return maker;
}

// The title is the key to the saved layout. This has to run before the window's lists are created,
// as CONFBRWNEW and CONFBRWREDEFINE go on from the layout read here.
std::shared_ptr<window::TWindow> CONFMDICHILDNEW(window::WindowArgs args) {
  window::TWindow* client = MainMdiClient();
  std::array<int, 4> coords{args.nTop, args.nLeft, args.nBottom, args.nRight};
  const std::array<int, 4> given = coords;
  users::ReadWindowLayout(args.cTitle, coords, ToClientOf(client ? client->hWnd : nullptr));
  // Only changed coordinates are copied back, so a window with nothing saved keeps the caller's
  // numbers in the caller's unit.
  if (coords != given) {
    args.nTop = coords[0];
    args.nLeft = coords[1];
    args.nBottom = coords[2];
    args.nRight = coords[3];
    args.lPixel = true;  // saved positions are pixels
  }
  // The icon is taken out before the maker sees the arguments and is set on the finished window,
  // whichever kind was made.
  std::shared_ptr<kit::TIcon> icon = std::move(args.oIcon);
  std::shared_ptr<window::TWindow> wnd = kit::Seam<MdiChildMaker>::Get().Make(args);
  if (wnd && icon) wnd->SetIcon(std::move(icon));
  return wnd;
}

// The position read is thrown away and the dialog opens where its arguments say. The reading is
// done for the dialog's lists, which then find their saved widths and fonts.
std::shared_ptr<window::TDialog> CONFDLGNEW(const window::DialogArgs& args) {
  std::array<int, 4> ignored{};
  users::ReadWindowLayout(args.cCaption.value_or(std::string()), ignored);
  return window::TDialog::New(args);
}

std::shared_ptr<controls::TWBrowse> CONFBRWNEW(controls::BrowseArgs args, bool extended) {
  // Must come before the list is made, since the saved widths, font and colour travel in its
  // arguments.
  const std::optional<COLORREF> saved_text = ApplyNextList(args);
  std::shared_ptr<controls::TWBrowse> list =
      extended ? controls::TWBrowseEx::New(args) : controls::TWBrowse::New(args);
  if (list) DressList(*list, saved_text);
  return list;
}

std::shared_ptr<controls::TWBrowse> CONFBRWREDEFINE(int nId, window::TWindow* oDlg,
                                                    controls::BrowseArgs args) {
  // The same steps as in CONFBRWNEW, for a list that already stands in the dialog's resource.
  const std::optional<COLORREF> saved_text = ApplyNextList(args);
  std::shared_ptr<controls::TWBrowse> list = controls::TWBrowse::ReDefine(nId, oDlg, args);
  if (list) DressList(*list, saved_text);
  return list;
}

// Works from the latest layout read, so no other window's layout may be read between creating this
// window and activating it.
void CONFACTIVMDICHILD(window::TWindow& wnd, window::ActivateArgs args) {
  const users::LayoutReading& reading = users::CurrentLayoutReading();
  if (reading.iconic) args.cShow = "ICONIZED";
  // Tested second, so maximized wins if both marks are set.
  if (reading.zoomed) args.cShow = "MAXIMIZED";
  if ((reading.iconic || reading.zoomed) &&
      (users::LastReadIsEntriesWindow() || users::LastReadIsChartOfAccounts())) {
    // These two windows are first spread over the whole MDI client, and only then shown minimized
    // or maximized.
    wnd.Move(0, 0, NMDIRIGHT(), NMDIBOTTOM());
  }
  if (menus::TBar* bar = BarOf(wnd.oBar); bar != nullptr && !bar->aControls.empty()) {
    menus::OCURSORHAND(bar->aControls);
  }
  wnd.Activate(args);
}

// Saves the window with its lists, then sets the cursor and clears the lists' aliases. A window
// without a handle saves nothing but still gets the last two steps.
void CONFBROWSE(window::TWindow& wnd, const std::vector<controls::TWBrowse*>& lists) {
  if (wnd.hWnd != nullptr) {
    const kit::TRect rect = wnd.GetRect();
    // The caption at this moment takes the place of the title used for reading, so a window that
    // changes its caption is saved under the new one.
    users::WindowLayout layout{wnd.GetText(),
                               rect.nTop,
                               rect.nLeft,
                               rect.nBottom,
                               rect.nRight,
                               IsIconic(wnd.hWnd) != FALSE,
                               IsZoomed(wnd.hWnd) != FALSE};
    std::vector<users::ListLayout> saved;
    for (controls::TWBrowse* list : lists) {
      // A null list takes no slot, so the lists after it move up one place in the saved order.
      if (list == nullptr) continue;
      const std::vector<int>& sizes = list->GetColSizes();
      saved.push_back({Widths(sizes), SavedFont(list->oFont), list->nClrText});
    }
    users::SaveWindowLayout(layout, saved);
  }
  if (menus::TBar* bar = CursorBar(wnd)) menus::OCURSORHAND(bar->aControls, true);
  for (controls::TWBrowse* list : lists) {
    if (list != nullptr) list->cAlias.clear();
  }
}

// Client rectangles start at 0, so this and NMDILEFT give 0, while NMDIBOTTOM and NMDIRIGHT amount
// to the client's height and width.
int NMDITOP() { return MdiClientRect().top; }
int NMDILEFT() { return MdiClientRect().left; }
int NMDIBOTTOM() { return MdiClientRect().bottom; }
int NMDIRIGHT() { return MdiClientRect().right; }

// Leaves room for a button bar at the top (1), left (2), right (3) or bottom (4). For a 400 by 300
// client, margins of 10 and buttons 50 by 30, no bar gives 9, 9, 390, 290; mode 1 moves the top to
// 40 and the left to 10, mode 2 the left to 59, mode 3 the right to 339 and mode 4 the bottom to
// 258.
RECT BrowsePlace(const RECT& client, int mode, int button_width, int button_height,
                 const BrowseMargins& margins) {
  RECT place{client.left + margins.left - 1, client.top + margins.top - 1,
             client.right - margins.right, client.bottom - margins.bottom};
  switch (mode) {
    case 1:
      place.top = client.top + margins.top + button_height;
      place.left = client.left + margins.left;
      break;
    case 2:
      place.left = client.left + margins.left + button_width - 1;
      break;
    case 3:
      place.right = client.right - (margins.right + button_width + 1);
      break;
    case 4:
      place.bottom = client.bottom - (margins.bottom + button_height + 2);
      break;
    default:
      break;
  }
  return place;
}

void SETBROWSE(window::TWindow& wnd, window::TWindow& list, menus::TBar* bar,
               const BrowseMargins& margins) {
  if (wnd.hWnd == nullptr) return;
  RECT client{};
  GetClientRect(wnd.hWnd, &client);
  // Without a bar, mode 5 matches no case, so only the margins count.
  const RECT place = bar != nullptr
                         ? BrowsePlace(client, bar->nMode, bar->nBtnWidth, bar->nBtnHeight, margins)
                         : BrowsePlace(client, 5, 0, 0, margins);
  list.Move(place.top, place.left, place.right - place.left, place.bottom - place.top, true);
}

void SELFON(controls::TWBrowse& list) {
  list.SelFont();
  // The focus goes to the list last, wherever SelFont left it.
  list.SetFocus();
}

}  // namespace users_ui
