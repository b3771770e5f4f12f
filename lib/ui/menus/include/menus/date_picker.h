// The calendar date picker (QZ_MSGDATE): a month of day buttons under the long date, a menu bar
// to move by months, years and days, and "&Hoy" and "&Aceptar"; and MSGGET, the small number
// prompt it asks the days with.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "menus/tbtnbmp.h"
#include "menus/tmenu.h"
#include "controls/calendar.h"
#include "window/tdialog.h"
#include "window/tget.h"
#include "xbase/date.h"
#include "xbase/value.h"

namespace menus {

// QZ_MSGDATE: the date chosen, or (not accepted) the date given, which may be empty. An empty
// date opens on today. With oGet the get receives the choice (or, not accepted, the date the
// picker opened with) and is refreshed.
xb::Date QZ_MSGDATE(xb::Date dDate = {}, const std::string& cTitle = "Seleccione una fecha",
                    window::TGet* oGet = nullptr);

// MSGGET: a small modal prompt editing uValue; true (and uValue changed) when confirmed.
bool MSGGET(const std::string& cTitle, const std::string& cPrompt, xb::Value& uValue);

// The picker while it is open (menu actions and tests reach it through Active()).
class DatePicker {
 public:
  DatePicker(xb::Date dDate, std::string cTitle);
  ~DatePicker();
  // Shows it modal; true when a choice was accepted.
  bool Run();

  // The picker open now; nullptr when none.
  static DatePicker* Active();

  // A move of the menu from the pressed button's date (today when none is pressed); the day
  // moves ask the number of days with MSGGET first.
  void Move(controls::CalendarMove move);
  // Makes the date the choice and closes accepted.
  void Accept(xb::Date dDate);
  // Enter: the date the picker opened with is shown and is the choice again.
  void BackToOpened();
  // Fills the grid for the month of dShown.
  void Show(xb::Date dDate);

  xb::Date dShown, dOpened, dChoice;
  std::string cLongDate;  // what the long-date label shows
  std::shared_ptr<window::TDialog> oDlg;
  std::shared_ptr<TMenu> oMenu;
  std::array<std::shared_ptr<TBtnBmp>, 42> aDays;
  std::array<xb::Date, 42> aDates{};
  std::shared_ptr<window::TControl> oLongDate;
  bool lAccepted = false;
  // The menu's entries by caption ("&Hoy", "An&t./&Mes" ...), for the tests' commands.
  std::vector<std::pair<std::string, int>> aItemIds;

 private:
  std::string cTitle_;
  DatePicker* previous_ = nullptr;
};

}  // namespace menus
