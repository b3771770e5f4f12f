// The colours dialog, the list-look dialog and the listing fonts.
#include "users_ui/colours.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "base/help_service.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "outside_calls.h"
#include "controls/twbrowse.h"
#include "kit/common_dialogs.h"
#include "reports/dictionary_reindex.h"
#include "stock/tbutton.h"
#include "users/colour_record.h"
#include "users/start_folder_view.h"
#include "users/user_tables.h"
#include "users_ui/option_mark.h"
#include "window/dialog_items.h"
#include "window/font_functions.h"
#include "window/tdialog.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

using users::Colour;
using users::UserLook;

// Lets the current user edit the colours, the fonts and the list look held in a UserLook. COLORES
// reads the look from the tables, lets each button change that copy in memory and repaints the
// samples; the look is stored only when button 500 calls SAVECOLORS. CONFIGBRW works the same way
// on a second copy, which reaches the caller's look only on accept. LOADBROW and CHGBROW are the
// two directions between a look and a list. SELECTFONT differs: it may add a font record at once,
// and that record stays even if the dialog is then cancelled.
constexpr int kLooksHelpId = 999000005;
constexpr Colour kWhite = 16777215;
// These are COLORREF values, red in the low byte: 12632256 is 0xC0C0C0, 192 of each colour.
constexpr Colour kSilver = 12632256;
constexpr Colour kEvenRows = 15396845;
constexpr Colour kHeader = 13292503;
constexpr Colour kFocus = 8750724;
constexpr Colour kGridLine = 6842472;
constexpr int kShift07 = 110;
constexpr int kShiftMore07 = 50;

// A control of a dialog resource of a system class, coloured as its object says.
class Sample final : public window::TControl {
 public:
  std::string ClassName() const override { return "TSAMPLE"; }
  // Nothing to register: the dialog resource creates the control from a class Windows already has.
  void Register(UINT) override {}
  static std::shared_ptr<Sample> ReDefine(int id, window::TWindow* owner) {
    auto sample = std::make_shared<Sample>();
    sample->TControl::Redefine(id, owner);
    return sample;
  }
  // Without a window only the colours are kept, so this may be called before the dialog opens.
  void Colours(Colour text, Colour pane) {
    SetColor(text, pane);
    if (hWnd) InvalidateRect(hWnd, nullptr, TRUE);
  }
};

// Fixed rows let a look be judged without a table. Each row gets an array of its own, as the
// values hold shared pointers.
std::shared_ptr<controls::TWBrowse> SampleList(int id, window::TWindow* owner, int width) {
  controls::BrowseArgs args;
  args.aHeaders = {"Campo1", "Campo2", "Campo3"};
  args.aColSizes = {width, width, width};
  args.oWnd = owner;
  auto list = controls::TWBrowse::ReDefine(id, owner, args);
  xb::Array rows;
  for (int i = 0; i < 7; ++i) {
    rows.push_back(xb::Value(std::make_shared<xb::Array>(
        xb::Array{xb::Value("Dato1"), xb::Value("Dato2"), xb::Value("Dato3")})));
  }
  list->SetArray(std::make_shared<xb::Array>(std::move(rows)));
  return list;
}

// The colour dialog on a colour of the look; true when one was chosen.
bool AskColour(HWND owner, std::optional<Colour>& colour) {
  // An unset colour opens the dialog on 0, black. On cancel the optional is left as it was, so an
  // unset colour stays unset.
  const std::optional<COLORREF> chosen = kit::AskColour(owner, colour.value_or(0));
  if (!chosen) return false;
  colour = *chosen;
  return true;
}

// The size is padded to three places: when NSIZE gives 10, a bold Arial reads "Arial,  10
// Negrita", with two blanks before the number.
std::string SizeLabel(const users::ListingFont& font) {
  char size[8];
  std::snprintf(size, sizeof size, "%3d",
                static_cast<int>(users::NSIZE(static_cast<int>(font.nHeight))));
  return font.cFaceName + ", " + size + (font.lBold ? " Negrita" : "") +
         (font.lItalic ? " Cursiva" : "");
}

void LooksHelp(window::TDialog&) { base::HELPTOPIC(xb::Value(kLooksHelpId)); }

}  // namespace

std::string CDIRINFO() {
  reports::DICTREINDEX(base::CPATHINFORME());
  return "";
}

// The name is appended directly, so CPATHINFORME must end with its path separator.
bool FontsTableThere() { return xb::FileExists(base::CPATHINFORME() + "Fonts.dbf"); }

// Falls back from the number asked for to font 1, and then to a built-in Arial with number 0. With
// number 7 missing and font 1 present, font 1 is shown and its number returned. `known` tells
// whether the font in hand has a record; one without a record is appended before returning.
int SELECTFONT(xb::WorkArea& fonts, int number, HWND label, bool choose) {
  std::optional<users::ListingFont> found = users::FindFont(fonts, number);
  if (!found) found = users::FindFont(fonts, 1);
  users::ListingFont font = found.value_or(users::ListingFont{0, "Arial", false, false, 5, 14, 0});
  bool known = found.has_value();
  if (choose) {
    window::LogFontArray logical;
    logical.nHeight = static_cast<int>(font.nHeight);
    logical.nWidth = static_cast<int>(font.nWidth);
    logical.nWeight = font.lBold ? FW_BOLD : FW_NORMAL;
    logical.lItalic = font.lItalic;
    logical.cFaceName = font.cFaceName;
    COLORREF colour = font.nColor;
    const window::ChooseFontResult result = window::CHOOSEFONTH(logical, &colour);
    if (result.lOk) {
      // The choice never alters the record it started from, as other looks may use that number. An
      // identical font is searched first, so choosing the same font twice gives the same number.
      font.cFaceName = result.font.cFaceName;
      // Weights run from 100 to 900 with FW_NORMAL at 400, so a semibold 600 is kept as bold.
      font.lBold = result.font.nWeight > FW_NORMAL;
      font.lItalic = result.font.lItalic;
      font.nWidth = result.font.nWidth;
      font.nHeight = result.font.nHeight;
      font.nColor = colour;
      const std::optional<int> same = users::FindSameFont(fonts, font);
      known = same.has_value();
      if (same) font.nFont = *same;
    }
  }
  if (!known) {
    // When the append fails, the number the font already had is returned, 0 for the built-in one.
    if (const std::optional<int> added = users::AppendFont(fonts, font)) font.nFont = *added;
  }
  if (label) SetWindowTextA(label, SizeLabel(font).c_str());
  return font.nFont;
}

// A list has no notion of an unset value, so each optional gets its default here. The same
// defaults serve the samples of both dialogs.
void LOADBROW(controls::TWBrowse& list, const UserLook& look) {
  list.nLineStyle = look.nLineStyle.value_or(5);
  list.nXClrPane = look.nClrPane.value_or(kWhite);
  list.nxClrText = look.nClrText.value_or(0);
  list.SetColor(list.nxClrText, list.nXClrPane);
  list.nClrForeHead = look.nClrFHdr.value_or(0);
  list.nClrBackHead = look.nClrBHdr.value_or(kHeader);
  list.nClrBackFocus = look.nClrBackFocus.value_or(kFocus);
  list.nClrForeFocus = look.nClrForeFocus.value_or(kWhite);
  list.nxClrLine = look.nXClrLine.value_or(0);
  list.nClrTRow1 = look.nClrTRow1.value_or(0);
  list.nClrPRow1 = look.nClrPRow1.value_or(kWhite);
  list.nClrTRow2 = look.nClrTRow2.value_or(0);
  list.nClrPRow2 = look.nClrPRow2.value_or(kEvenRows);
  list.lAlterClr = look.lAlterClr.value_or(true);
  list.nHLine = look.nHLine.value_or(5);
  // Before the dialog opens there is no window to repaint; the values are kept for the first
  // paint.
  if (list.hWnd) list.Refresh();
}

// Reads back what LOADBROW put in, defaults included: a look whose nHLine was unset comes back
// with 5. The list does not hold lClassic, so the caller must copy that itself.
void CHGBROW(const controls::TWBrowse& list, UserLook& look) {
  look.nLineStyle = list.nLineStyle;
  look.lAlterClr = list.lAlterClr;
  look.nClrFHdr = list.nClrForeHead;
  look.nClrBHdr = list.nClrBackHead;
  look.nClrForeFocus = list.nClrForeFocus;
  look.nClrBackFocus = list.nClrBackFocus;
  look.nClrText = list.nClrTRow2;
  look.nClrPane = list.nClrPRow2;
  look.nClrTRow1 = list.nClrTRow1;
  look.nClrPRow1 = list.nClrPRow1;
  look.nClrTRow2 = list.nClrTRow2;
  look.nClrPRow2 = list.nClrPRow2;
  look.nHLine = list.nHLine;
  look.nXClrLine = list.nxClrLine;
}

// Every button changes sample_look and reloads the sample list. The caller's list colours and line
// settings are written only after accept, so a cancel leaves `look` as it was.
bool CONFIGBRW(UserLook& look, window::TWindow* owner) {
  UserLook sample_look = look;
  auto dialog = window::TDialog::New({.cResName = 20011, .oWnd = owner, .nHelpId = kLooksHelpId});
  window::TDialog* raw = dialog.get();
  auto sample = SampleList(320, raw, 100);
  bool accepted = false;
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  auto show = [&] { LOADBROW(*sample, sample_look); };
  auto enable_all = [&](bool on) {
    // 314 is left out on purpose of this set: it is the switch that turns the others back on.
    // Accept, cancel and help also stay enabled.
    for (int id : {301, 302, 303, 304, 305, 306, 309, 310, 311, 312, 313, 315, 316, 317}) {
      EnableWindow(GetDlgItem(raw->hWnd, id), on);
    }
  };
  // The window handle is read at the click, because it does not exist yet when the buttons are
  // bound.
  auto on_click = [&](int id, std::function<void(HWND)> action) {
    buttons.push_back(stock::TButton::ReDefine(
        id, raw, {.bAction = [raw, action](stock::TButton&) { action(raw->hWnd); }}));
  };
  // `also` names a second field that must follow the first, as with row 1's text and the list's
  // plain text colour. A cancelled colour dialog changes neither.
  auto colour_button = [&](int id, std::optional<Colour> UserLook::*member,
                           std::optional<Colour> UserLook::*also = nullptr) {
    on_click(id, [&, member, also](HWND d) {
      if (!AskColour(d, sample_look.*member)) return;
      if (also) sample_look.*also = sample_look.*member;
      show();
    });
  };
  on_click(301, [&](HWND d) {
    // Unchecking goes back to style 5, whatever style was set before.
    sample_look.nLineStyle = window::DialogItemChecked(d, 301) ? 0 : 5;
    show();
  });
  on_click(302, [&](HWND) {
    sample_look.nLineStyle = 4;
    show();
  });
  on_click(303, [&](HWND) {
    sample_look.nLineStyle = 5;
    show();
  });
  on_click(304, [&](HWND d) {
    // The line colour can be chosen only while 303 is checked; otherwise the click does nothing.
    if (!window::DialogItemChecked(d, 303)) return;
    if (AskColour(d, sample_look.nXClrLine)) show();
  });
  colour_button(305, &UserLook::nClrFHdr);
  colour_button(306, &UserLook::nClrBHdr);
  colour_button(316, &UserLook::nClrForeFocus);
  colour_button(317, &UserLook::nClrBackFocus);
  colour_button(310, &UserLook::nClrTRow1, &UserLook::nClrText);
  colour_button(311, &UserLook::nClrPRow1, &UserLook::nClrPane);
  colour_button(312, &UserLook::nClrTRow2);
  colour_button(313, &UserLook::nClrPRow2);
  on_click(309, [&](HWND d) {
    sample_look.lAlterClr = window::DialogItemChecked(d, 309);
    show();
  });
  // Switching to classic overwrites the settings in the copy, so switching back does not restore
  // the user's earlier choices: it sets the standard header, alternate rows and line height.
  on_click(314, [&](HWND d) {
    const bool classic = window::DialogItemChecked(d, 314);
    sample_look.lClassic = classic;
    if (classic) {
      sample_look.lAlterClr = false;
      sample_look.nClrPane = kSilver;
      sample_look.nClrFHdr = 0;
      sample_look.nClrBHdr = kSilver;
      sample_look.nXClrLine = 0;
      sample_look.nLineStyle = 5;
      sample_look.nHLine = 0;
    } else {
      sample_look.lAlterClr = true;
      sample_look.nClrFHdr = 0;
      sample_look.nClrBHdr = kHeader;
      // 301 keeps its check while it is disabled, so it decides the line style again here.
      sample_look.nLineStyle = window::DialogItemChecked(d, 301) ? 0 : 5;
      sample_look.nHLine = 5;
    }
    // The user did not click 309 himself, so its check is made to follow the value just set.
    window::SetDialogItemChecked(d, 309, sample_look.lAlterClr.value_or(false));
    enable_all(!classic);
    show();
  });
  on_click(550, [&](HWND d) {
    // atoi gives 0 for an empty or non-numeric field, and the clamp keeps 0 to 40: "75" becomes
    // 40.
    sample_look.nHLine = std::clamp(std::atoi(window::DialogItemText(d, 315).c_str()), 0, 40);
    // This must come before the dialog ends: the result is read back from the sample list, which
    // learns the new line height only through show.
    show();
    accepted = true;
    raw->End(IDOK);
  });
  on_click(551, [raw](HWND) { raw->End(IDCANCEL); });
  buttons.push_back(
      stock::TButton::ReDefine(540, raw, {.bAction = [raw](stock::TButton&) { LooksHelp(*raw); }}));
  // Checks, texts and enabling need the dialog's window, so they wait for bInit. The button
  // actions refer to this function's locals, which live until Activate has returned.
  dialog->Activate(
      {.lCentered = true, .bInit = [&](window::TDialog& d) -> window::Answer {
         const int style = sample_look.nLineStyle.value_or(5);
         window::SetDialogItemChecked(d.hWnd, 301, style == 0);
         // Style 0 checks both 301 and 303, style 4 checks 302 alone, and any other style checks
         // 303 alone.
         window::SetDialogItemChecked(d.hWnd, style == 4 ? 302 : 303, true);
         window::SetDialogItemChecked(d.hWnd, 309, sample_look.lAlterClr.value_or(true));
         const bool classic = sample_look.lClassic.value_or(false);
         window::SetDialogItemChecked(d.hWnd, 314, classic);
         SetDlgItemTextA(d.hWnd, 315, std::to_string(sample_look.nHLine.value_or(5)).c_str());
         // Two characters allow up to 99; accept still brings that down to 40.
         SendDlgItemMessageA(d.hWnd, 315, EM_LIMITTEXT, 2, 0);
         // 307 and 308 have no action bound here, so they are not shown.
         ShowWindow(GetDlgItem(d.hWnd, 307), SW_HIDE);
         ShowWindow(GetDlgItem(d.hWnd, 308), SW_HIDE);
         enable_all(!classic);
         show();
         return window::Answer::Pass();
       }});
  users::LCLASSIC(sample_look.lClassic.value_or(false));
  if (accepted) {
    // The list object is still held by `sample` after its window has gone, so its values can be
    // read. lClassic is copied separately because the list does not carry it.
    CHGBROW(*sample, look);
    look.lClassic = sample_look.lClassic;
  }
  return accepted;
}

// The menu option "Colores" may open: the main menu knows it and lets this user in (LCHKMENU)
// and no option's window is open (LFREEMENU); both by name, so nothing is checked in a program
// without the main menu.
namespace {
bool ColoursOptionFree() {
  // LFREEMENU is asked only when LCHKMENU has not refused.
  return YesUnlessRefused("LCHKMENU", {xb::Value("Colores")}) && YesUnlessRefused("LFREEMENU");
}
}  // namespace

// True only when the look was saved; a refused option, a view that does not open and a cancel all
// give false.
bool COLORES() {
  // Runs before the option is checked, so the reindex happens even when the dialog is then
  // refused.
  CDIRINFO();
  if (!ColoursOptionFree()) return false;
  const bool with_fonts = FontsTableThere();
  // The order matters: a table's position here is the number view.area takes, colours 0 and fonts
  // 1.
  std::vector<users::StartFolderView::Table> entries{{users::ColoursTable().name}};
  if (with_fonts) entries.push_back({"Fonts", false, base::CPATHINFORME()});
  users::StartFolderView view(entries);
  if (!view.open()) return false;
  const ScopedOptionMark mark("Colores");  // the option's window is open until the dialog closes
  xb::WorkArea& colours = view.area(0);
  xb::WorkArea& fonts = view.area(1);
  // Seek works on the active order, so the order is set before the user's code is sought.
  xb::OrderSetFocus(colours, 1);
  // A user without a colours record starts from the look in use now.
  UserLook look = users::CurrentUserLook();
  if (colours.Seek(xb::Value(base::CCODUSER()))) look = users::ReadColours(colours, fonts);

  auto dialog = window::TDialog::New({.cResName = 20010, .nHelpId = kLooksHelpId});
  window::TDialog* raw = dialog.get();
  auto active = Sample::ReDefine(100, raw);
  auto inactive = Sample::ReDefine(110, raw);
  auto says = Sample::ReDefine(90, raw);
  std::vector<std::shared_ptr<Sample>> listing{Sample::ReDefine(91, raw), Sample::ReDefine(92, raw),
                                               Sample::ReDefine(93, raw),
                                               Sample::ReDefine(94, raw)};
  auto list = SampleList(300, raw, 50);
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  bool accepted = false;
  // font_of, colour_of and listing run in parallel, and the control ids follow the same index: for
  // i = 2 the label is 93, the button 408, and the fields are nFontSTotal and nClrSTotal. A new
  // entry must take the same place in all of them.
  const std::vector<std::optional<int> UserLook::*> font_of{
      &UserLook::nFontTitulo, &UserLook::nFontLinea, &UserLook::nFontSTotal, &UserLook::nFontTotal};
  const std::vector<std::optional<Colour> UserLook::*> colour_of{
      &UserLook::nClrTitulo, &UserLook::nClrLinea, &UserLook::nClrSTotal, &UserLook::nClrTotal};
  // Brings every sample in line with `look`; each action that changes the look ends by calling it.
  // The labels keep the dialog's own face colour behind the text, since only their text colour can
  // be chosen.
  auto refresh = [&] {
    active->Colours(look.nClrEna1.value_or(0), look.nClrEna2.value_or(kWhite));
    inactive->Colours(look.nClrDisa1.value_or(0), look.nClrDisa2.value_or(kSilver));
    says->Colours(look.nClrSay.value_or(0), GetSysColor(COLOR_BTNFACE));
    for (size_t i = 0; i < listing.size(); ++i) {
      listing[i]->Colours((look.*colour_of[i]).value_or(0), GetSysColor(COLOR_BTNFACE));
    }
    SetDlgItemTextA(raw->hWnd, 95,
                    users::CFONTTITLE(look.oUserFont.value_or(users::UserFont{})).c_str());
    LOADBROW(*list, look);
  };
  auto on_click = [&](int id, std::function<void()> action) {
    buttons.push_back(
        stock::TButton::ReDefine(id, raw, {.bAction = [action](stock::TButton&) { action(); }}));
  };
  const std::vector<std::pair<int, std::optional<Colour> UserLook::*>> colour_buttons{
      {400, &UserLook::nClrDesktop}, {401, &UserLook::nClrEna1},  {402, &UserLook::nClrEna2},
      {403, &UserLook::nClrDisa1},   {404, &UserLook::nClrDisa2}, {405, &UserLook::nClrSay}};
  for (const auto& button : colour_buttons) {
    // Captured by value: the loop variable is gone when the button is clicked, and a reference to
    // it would dangle.
    const auto member = button.second;
    on_click(button.first, [&, member] {
      if (AskColour(raw->hWnd, look.*member)) refresh();
    });
  }
  for (size_t i = 0; i < font_of.size(); ++i) {
    on_click(406 + static_cast<int>(i), [&, i] {
      const int number = SELECTFONT(fonts, (look.*font_of[i]).value_or(1),
                                    GetDlgItem(raw->hWnd, 91 + static_cast<int>(i)), true);
      look.*font_of[i] = number;
      // The colour belongs to the font's record, so it is taken again whenever the number changes.
      look.*colour_of[i] = users::NGETCOLORFONT(fonts, number);
      refresh();
    });
  }
  on_click(410, [&] {
    const users::UserFont current = look.oUserFont.value_or(users::UserFont{});
    window::LogFontArray logical;
    logical.cFaceName = current.cFaceName;
    logical.nHeight = current.nHeight;
    logical.nWidth = current.nWidth;
    logical.nWeight = current.lBold ? FW_BOLD : FW_NORMAL;
    logical.lItalic = current.lItalic;
    // No colour is passed, as a UserFont has none; only face, size, bold and italic are taken
    // over.
    const window::ChooseFontResult chosen = window::CHOOSEFONTH(logical, nullptr);
    if (!chosen.lOk) return;
    look.oUserFont = users::UserFont{chosen.font.cFaceName, chosen.font.nWidth, chosen.font.nHeight,
                                     chosen.font.nWeight >= FW_BOLD, chosen.font.lItalic};
    refresh();
  });
  on_click(411, [&] {
    if (CONFIGBRW(look, raw)) refresh();
  });
  // Puts the defaults into `look` only; nothing is stored until 500 is pressed, and 501 drops
  // them.
  on_click(510, [&] {
    look.nClrDesktop = GetSysColor(COLOR_WINDOW);
    look.nClrEna1 = GetSysColor(COLOR_WINDOWTEXT);
    look.nClrEna2 = kWhite;
    look.nClrDisa1 = GetSysColor(COLOR_GRAYTEXT);
    look.nClrDisa2 = GetSysColor(COLOR_BTNFACE);
    look.nClrSay = GetSysColor(COLOR_WINDOWTEXT);
    // The four listing texts go back to font 1 in black.
    for (size_t i = 0; i < font_of.size(); ++i) {
      look.*font_of[i] = 1;
      look.*colour_of[i] = 0;
    }
    // In classic mode the list settings are left alone, because these values would undo that look.
    if (!users::LCLASSIC()) {
      look.nLineStyle = 5;
      look.lAlterClr = true;
      look.nXClrLine = kGridLine;
      look.nClrFHdr = 0;
      look.nClrBHdr = kHeader;
      look.nClrForeFocus = kWhite;
      look.nClrBackFocus = kFocus;
      look.nClrPane = kEvenRows;
      look.nClrText = 0;
      look.nClrTRow1 = 0;
      look.nClrPRow1 = kWhite;
      look.nClrTRow2 = 0;
      look.nClrPRow2 = kEvenRows;
      look.nHLine = 5;
      look.lClassic = false;
    }
    refresh();
  });
  on_click(511, [&] {
    // In Windows a negative height means character height rather than cell height, so 12 and -12
    // both end as -12. Width 0 lets Windows choose the width that suits the height.
    look.oUserFont =
        users::UserFont{base::CFONTNAME(), 0, -std::abs(base::NFONTHSIZE()), false, false};
    refresh();
  });
  on_click(512, [&] {
    look.nLineStyle = 5;
    look.nXClrLine = kGridLine;
    refresh();
  });
  on_click(540, [raw] { LooksHelp(*raw); });
  on_click(500, [&] {
    // A failed save keeps the dialog open with the changes still in `look`, so the user can try
    // again or cancel.
    if (!users::SAVECOLORS(colours, fonts, look)) return;
    accepted = true;
    raw->End(IDOK);
  });
  on_click(501, [raw] { raw->End(IDCANCEL); });
  dialog->Activate(
      {.lCentered = true, .bInit = [&](window::TDialog& d) -> window::Answer {
         SetDlgItemTextA(d.hWnd, 100, "Campo activo");
         SetDlgItemTextA(d.hWnd, 110, "Campo inactivo");
         for (size_t i = 0; i < listing.size(); ++i) {
           HWND label = GetDlgItem(d.hWnd, 91 + static_cast<int>(i));
           // Without Fonts.dbf there is no record to read, so the label is disabled and the search
           // below is skipped.
           if (!with_fonts) {
             EnableWindow(label, FALSE);
             continue;
           }
           // An unset number reads font 1; when no record is found the label keeps the text of the
           // resource.
           if (const auto font = users::FindFont(fonts, (look.*font_of[i]).value_or(1))) {
             SetWindowTextA(label, SizeLabel(*font).c_str());
           }
         }
         if (base::LLOOK07()) {
           // Goes through the dialog's children by their z-order. The moves below pass
           // SWP_NOZORDER, so they do not disturb the walk.
           for (HWND child = GetWindow(d.hWnd, GW_CHILD); child;
                child = GetWindow(child, GW_HWNDNEXT)) {
             char text[64] = {};
             GetWindowTextA(child, text, sizeof text);
             const std::string title(text);
             // Controls are recognised by their exact caption, with its leading blank and its "&".
             // A caption changed in the resource must be changed here too, or the control is moved
             // instead of hidden.
             if (title == " Estilo de listas" || title == "Configurar" || title == "&Líneas" ||
                 GetDlgCtrlID(child) == 300) {
               ShowWindow(child, SW_HIDE);
               continue;
             }
             // Accept, cancel and help keep their places.
             if (title == "&Aceptar" || title == "&Cancelar" || title == "A&yuda") continue;
             RECT r;
             GetWindowRect(child, &r);
             // GetWindowRect answers in screen coordinates, while a child is placed in its
             // parent's. With the dialog's client area at 300, 200, a control at 340, 250 becomes
             // 40, 50, and a shift of 110 then puts it at 150, 50.
             MapWindowPoints(nullptr, d.hWnd, reinterpret_cast<POINT*>(&r), 2);
             // Most controls move 110 to the right; the two named here move 110 + 50 = 160.
             const int shift =
                 kShift07 + ((title == "C&olores" || title == "&Fuentes") ? kShiftMore07 : 0);
             SetWindowPos(child, nullptr, r.left + shift, r.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
           }
         }
         refresh();
         return window::Answer::Pass();
       }});
  // Runs after a save and after a cancel alike, but not on the early returns above.
  users::RESTAURAFONTS();
  return accepted;
}

void RegisterColourFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CDIRINFO", &CDIRINFO);
  registry.Add("COLORES", &COLORES);
}

}  // namespace users_ui
