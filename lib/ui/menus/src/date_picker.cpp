// The calendar date picker and its number prompt.
#include "menus/date_picker.h"

#include <cstdio>

#include "controls/tsay.h"
#include "menus/menu_builder.h"
#include "stock/tbutton.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"

namespace menus {

namespace {

// The picker's layout in pixels.
constexpr int kPickerWidth = 306, kPickerHeight = 290;
// The steps leave 5 pixels between columns and 4 between rows; the last column ends at 8 + 6 * 41
// + 36 = 290 in a dialog 306 wide.
constexpr int kDayWidth = 36, kDayHeight = 24, kDayStepX = 41, kDayStepY = 28;
constexpr int kGridLeft = 8, kGridTop = 44, kNamesTop = 24;
constexpr COLORREF kLongDateColour = RGB(0, 0, 255);
constexpr COLORREF kDayNameColour = RGB(255, 0, 0);

DatePicker*& ActivePicker() {
  static DatePicker* active = nullptr;
  return active;
}

std::string DayCaption(xb::Date date) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", static_cast<int>(xb::Day(date)));
  return text;
}

}  // namespace

DatePicker::DatePicker(xb::Date dDate, std::string cTitle) : cTitle_(std::move(cTitle)) {
  dOpened = dDate.IsEmpty() ? xb::Today() : dDate;
  dShown = dChoice = dOpened;
  // Pickers may nest: each remembers the one before it and its destructor puts that back, so they
  // must be destroyed in the reverse of the order they were made.
  previous_ = ActivePicker();
  ActivePicker() = this;
}

DatePicker::~DatePicker() { ActivePicker() = previous_; }

DatePicker* DatePicker::Active() { return ActivePicker(); }

// Moves the calendar to a date and relabels the day buttons. dChoice is left alone, so a caller
// that wants "&Aceptar" to take the shown day must set it too, as Move and BackToOpened do.
void DatePicker::Show(xb::Date dDate) {
  dShown = dDate;
  cLongDate = controls::DDateToString(dShown);
  if (oLongDate && oLongDate->hWnd) oLongDate->SetText(cLongDate);
  aDates = controls::CalendarGrid(dShown);
  const xb::Date today = xb::Today();
  for (size_t i = 0; i < aDays.size(); ++i) {
    TBtnBmp* button = aDays[i].get();
    if (!button) continue;
    button->cCaption = DayCaption(aDates[i]);
    button->nClrText = controls::CalendarDayColour(aDates[i], dShown, today);
    // This flag is more than looks: Move finds its starting date by the pressed button.
    button->lPressed = aDates[i] == dShown;
    button->cToolTipText = aDates[i] == dShown ? "Selección" : aDates[i] == today ? "Hoy" : "";
    if (button->hWnd) {
      SetWindowTextA(button->hWnd, button->cCaption.c_str());
      InvalidateRect(button->hWnd, nullptr, TRUE);
    }
  }
}

void DatePicker::Move(controls::CalendarMove move) {
  xb::Date base = xb::Today();
  for (size_t i = 0; i < aDays.size(); ++i) {
    if (aDays[i] && aDays[i]->lPressed) base = aDates[i];
  }
  int days = 0;
  if (move == controls::CalendarMove::kAddDays || move == controls::CalendarMove::kSubtractDays) {
    xb::Value value = 0;
    const bool add = move == controls::CalendarMove::kAddDays;
    if (!MSGGET("Días", add ? "Sumar :" : "Restar :", value)) return;
    // A value that is not a number counts as 0, and a fraction is cut: 2.9 gives 2 days.
    days = static_cast<int>(value.NumberOr(0));
  }
  Show(controls::MoveCalendar(base, move, days));
  dChoice = dShown;
}

void DatePicker::BackToOpened() {
  Show(dOpened);
  dChoice = dOpened;
}

void DatePicker::Accept(xb::Date dDate) {
  dChoice = dDate;
  // Set before the dialog ends, because Run returns this flag once Activate is back.
  lAccepted = true;
  if (oDlg) oDlg->End(IDOK);
}

// Builds the controls, runs the dialog until it ends and answers whether a date was accepted; the
// menu and the day captions are filled in from bInit.
bool DatePicker::Run() {
  oDlg = window::TDialog::New(
      {.cCaption = cTitle_, .lPixels = true, .nWidth = kPickerWidth, .nHeight = kPickerHeight});
  window::TDialog* dialog = oDlg.get();
  oLongDate = controls::TSay::New({.nRow = 4,
                                   .nCol = 15,
                                   .bText = [] { return xb::Value(""); },
                                   .oWnd = dialog,
                                   .lPixel = true,
                                   .nClrText = kLongDateColour,
                                   .nWidth = 270,
                                   .nHeight = 16});
  static const char* const kDayNames[] = {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};
  std::vector<std::shared_ptr<controls::TSay>> names;
  for (int d = 0; d < 7; ++d) {
    const std::string name = kDayNames[d];
    names.push_back(controls::TSay::New({.nRow = kNamesTop,
                                         .nCol = kGridLeft + d * kDayStepX + 6,
                                         .bText = [name] { return xb::Value(name); },
                                         .oWnd = dialog,
                                         .lPixel = true,
                                         .nClrText = kDayNameColour,
                                         .nWidth = kDayWidth,
                                         .nHeight = 14}));
  }
  // Six weeks of seven days, row by row. Button 16 is in row 2, column 2: top 44 + 2 * 28 = 100,
  // left 8 + 2 * 41 = 90. Each action keeps the index, not a date, and reads aDates when clicked,
  // so it follows every move of the calendar.
  for (int i = 0; i < 42; ++i) {
    aDays[static_cast<size_t>(i)] =
        TBtnBmp::New({.nTop = kGridTop + (i / 7) * kDayStepY,
                      .nLeft = kGridLeft + (i % 7) * kDayStepX,
                      .nWidth = kDayWidth,
                      .nHeight = kDayHeight,
                      .bAction = [this, i](TBtnBmp&) { Accept(aDates[static_cast<size_t>(i)]); },
                      .oWnd = dialog,
                      .cPrompt = "  "});
  }

  // Enter: the dialog manager sends it to the button with id IDOK; this one is never shown.
  auto enter = stock::TButton::New({.cCaption = "",
                                    .oWnd = dialog,
                                    .bAction = [this](stock::TButton&) { BackToOpened(); },
                                    .nWidth = 0,
                                    .nHeight = 0,
                                    .lPixel = true});
  enter->nId = IDOK;
  enter->nStyle = WS_CHILD | BS_PUSHBUTTON;

  window::DialogActivateArgs args;
  args.lCentered = true;
  args.bInit = [this](window::TDialog& dlg) {
    using controls::CalendarMove;
    auto item = [this](const std::string& name, const std::string& prompt, MenuAction action) {
      auto entry = MENUADDITEM({.cPrompt = prompt, .bAction = std::move(action)});
      // Ids are stored under the whole path, since "&Mes" and "&Año" each occur in two submenus.
      aItemIds.emplace_back(name, entry->nId);
      return entry;
    };
    // Captures this and m by value: the actions run after bInit has returned and its locals are
    // gone.
    auto move = [this](CalendarMove m) { return [this, m](TMenuItem&) { Move(m); }; };
    MENUBEGIN();
    item("&Hoy", "&Hoy", [this](TMenuItem&) { Accept(xb::Today()); });
    MENUADDITEM({.cPrompt = "An&t."});
    // Each inner MENUBEGIN opens the submenu of the item just added and its MENUEND closes it; the
    // pairs must balance, or later items land in the wrong menu.
    MENUBEGIN();
    item("An&t./&Mes", "&Mes", move(CalendarMove::kPrevMonth));
    item("An&t./&Año", "&Año", move(CalendarMove::kPrevYear));
    MENUEND();
    MENUADDITEM({.cPrompt = "&Sig."});
    MENUBEGIN();
    item("&Sig./&Mes", "&Mes", move(CalendarMove::kNextMonth));
    item("&Sig./&Año", "&Año", move(CalendarMove::kNextYear));
    MENUEND();
    MENUADDITEM({.cPrompt = "+/-"});
    MENUBEGIN();
    item("+/-/&Sumar días", "&Sumar días", move(CalendarMove::kAddDays));
    item("+/-/&Restar días", "&Restar días", move(CalendarMove::kSubtractDays));
    MENUEND();
    // dChoice is read at the click, so it is the day last moved to, not the one shown when the
    // menu was built.
    item("&Aceptar", "&Aceptar", [this](TMenuItem&) { Accept(dChoice); });
    oMenu = MENUEND();
    oMenu->oWnd = &dlg;
    oMenu->Refresh();
    Show(dShown);
  };
  oDlg->Activate(args);
  oMenu.reset();
  return lAccepted;
}

// Asks for a date with a picker of its own and, when given a field, writes the answer there. After
// a cancel the field receives dOpened, which is today when dDate is empty, while the return value
// is dDate unchanged.
xb::Date QZ_MSGDATE(xb::Date dDate, const std::string& cTitle, window::TGet* oGet) {
  DatePicker picker(dDate, cTitle);
  const bool accepted = picker.Run();
  if (oGet) {
    oGet->VarPut(xb::Value(accepted ? picker.dChoice : picker.dOpened));
    oGet->Refresh();
  }
  return accepted ? picker.dChoice : dDate;
}

// Asks for one value in a small modal dialog. The field works on a copy, so uValue changes only
// when "&A" was pressed; closing the dialog otherwise returns false and leaves uValue alone.
bool MSGGET(const std::string& cTitle, const std::string& cPrompt, xb::Value& uValue) {
  xb::Value edited = uValue;
  auto dialog =
      window::TDialog::New({.cCaption = cTitle, .lPixels = true, .nWidth = 170, .nHeight = 90});
  auto prompt = controls::TSay::New({.nRow = 4,
                                     .nCol = 8,
                                     .bText = [cPrompt] { return xb::Value(cPrompt); },
                                     .oWnd = dialog.get(),
                                     .lPixel = true,
                                     .nWidth = 60,
                                     .nHeight = 14});
  auto get = window::TGet::New({.nRow = 22,
                                .nCol = 8,
                                .bSetGet =
                                    [&edited](std::optional<xb::Value> v) {
                                      // Called with a value it stores it, without one it only
                                      // reads; both ways it returns the current value.
                                      if (v) edited = *v;
                                      return edited;
                                    },
                                .oWnd = dialog.get(),
                                .nWidth = 80,
                                .nHeight = 20,
                                .lPixel = true});
  bool confirmed = false;
  // The action captures by reference, which holds because Activate returns before these locals go;
  // a copy of dialog held by its own button could keep both alive for good.
  auto ok = stock::TButton::New({.nRow = 22,
                                 .nCol = 96,
                                 .cCaption = "&A",
                                 .oWnd = dialog.get(),
                                 .bAction =
                                     [&](stock::TButton&) {
                                       confirmed = true;
                                       dialog->End(IDOK);
                                     },
                                 .nWidth = 36,
                                 .nHeight = 20,
                                 .lDefault = true,
                                 .lPixel = true});
  dialog->Activate({.lCentered = true});
  if (confirmed) uValue = edited;
  return confirmed;
}

}  // namespace menus
