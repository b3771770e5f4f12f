// The date picker driven as a person does: a day button, the menu's moves, "&Hoy", "&Aceptar",
// closing without accepting, a bound get, and the days asked with MSGGET.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>

#include "kit/testing/dialog_steps.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "menus/date_picker.h"
#include "menus/menu_builder.h"
#include "menus_test_support.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"

namespace {

using menus::DatePicker;

// The picker in the classic look.
class DatePickerTest : public menus_test::MenusTest {
 protected:
  // As a fixture member the hook is built before a test's body starts and destroyed after it ends,
  // so the pickers opened in between get the same answer.
  base::ScopedHook look_{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); }};
};
using xb::MakeDate;

// Waits until an edit field (the prompt's get) has the focus.
kit::testing::Script& WaitForEditFocus(kit::testing::Script& script) {
  // The buffer starts zeroed: with no focused window GetClassNameA writes nothing useful, the
  // comparison fails and the wait goes on. lstrcmpiA ignores case, so "EDIT" would match as well.
  return script.WaitFor("focus on the get", [] {
    char name[16] = {};
    GetClassNameA(GetFocus(), name, sizeof name);
    return lstrcmpiA(name, "Edit") == 0;
  });
}

// Needs an open picker, because the ids are read from the active one. The caption must match
// exactly, "&" included. An unknown caption fails the test and answers 0, so the caller still
// posts a command, with id 0.
int PickerItemId(const std::string& name) {
  for (const auto& [caption, id] : DatePicker::Active()->aItemIds) {
    if (caption == name) return id;
  }
  ADD_FAILURE() << "no entry " << name;
  return 0;
}

// Sends the menu command as choosing the entry does.
void ChooseEntry(kit::testing::Script& script, const std::string& name) {
  // The name is captured by value because the step runs after this function has returned. The id
  // is looked up inside the step for the same reason: while the script is being written there is
  // no active picker to ask.
  script.Do("menu " + name, [name] {
    // Posted, not sent, so the step ends at once even when the entry opens a modal prompt that
    // later steps must answer. The id travels in the low word of wParam, which holds 16 bits.
    PostMessageA(DatePicker::Active()->oDlg->hWnd, WM_COMMAND, MAKEWPARAM(PickerItemId(name), 0),
                 0);
  });
}

// The ways a person closes a dialog without accepting: the Esc key, the IDCANCEL the dialog
// manager sends for it, and the close box (WM_CLOSE).
struct ClosingWay {
  const char* name;
  std::function<void(kit::testing::Script&)> close;
};
// The closing functions only add steps to a script. They name no dialog, so the same three serve
// for the picker and for the number prompt.
const ClosingWay kClosingWays[] = {
    {"Esc key", [](kit::testing::Script& s) { s.Key(VK_ESCAPE); }},
    {"IDCANCEL of Esc", [](kit::testing::Script& s) { kit::testing::SendCommand(s, IDCANCEL); }},
    {"close box",
     [](kit::testing::Script& s) {
       // The script is captured by reference and must outlive the step. Its target is read when
       // the step runs, so it is the dialog waited for by then.
       s.Do("close box", [&s] { PostMessageA(s.Target(), WM_CLOSE, 0, 0); });
     }},
};

void ClickDay(kit::testing::Script& script, xb::Date day) {
  // aDates and aDays run in parallel: the button for a date has the same index as the date. The
  // press and the release both go to point (5, 5) of that button, which makes a full click.
  script.Do("day " + xb::DToS(day), [day] {
    DatePicker* picker = DatePicker::Active();
    for (size_t i = 0; i < picker->aDates.size(); ++i) {
      if (picker->aDates[i] == day) {
        PostMessageA(picker->aDays[i]->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(picker->aDays[i]->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        return;
      }
    }
    ADD_FAILURE() << "no button for " << xb::DToS(day);
  });
}

// Each block writes its script and starts it before calling QZ_MSGDATE, since that call returns
// only when the picker closes. What the steps note down is therefore compared after the call.
TEST_F(DatePickerTest, DayButtonHoyAndClosingWithoutAccepting) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  {
    kit::testing::Script script;
    std::string longDate, captionOfFirst, tipOfShown;
    COLORREF colourOfShown = 0, colourOfOther = 0;
    script.WaitForDialog("Seleccione una fecha").Do("look", [&] {
      DatePicker* p = DatePicker::Active();
      longDate = p->cLongDate;
      captionOfFirst = p->aDays[0]->cCaption;
      // The 42 cells are six weeks of seven days. For March 2012 they run from Monday 27 February
      // to Sunday 8 April, which puts 5 March at index 7.
      for (size_t i = 0; i < 42; ++i) {
        if (p->aDates[i] == MakeDate(2012, 3, 5)) {
          colourOfShown = p->aDays[i]->nClrText;
          tipOfShown = p->aDays[i]->cToolTipText;
        }
      }
      // Cell 0 is 27 February, outside the month shown, so its text is expected in grey.
      colourOfOther = p->aDays[0]->nClrText;
    });
    // No "&Aceptar" step follows: the click on a day both chooses it and closes the picker.
    ClickDay(script, MakeDate(2012, 3, 20));
    script.Start();
    EXPECT_EQ(menus::QZ_MSGDATE(MakeDate(2012, 3, 5)), MakeDate(2012, 3, 20));
    // The day is padded to two places, hence the two blanks before the 5.
    EXPECT_EQ(longDate, "Lunes,  5 Marzo 2012");
    EXPECT_EQ(captionOfFirst, "27");  // Monday 27 February
    EXPECT_EQ(colourOfShown, RGB(0, 0, 255));
    EXPECT_EQ(tipOfShown, "Selección");
    EXPECT_EQ(colourOfOther, RGB(128, 128, 128));
  }
  {
    kit::testing::Script script;
    script.WaitForDialog("Seleccione una fecha");
    ChooseEntry(script, "&Hoy");
    script.Start();
    EXPECT_EQ(menus::QZ_MSGDATE(MakeDate(2012, 3, 5)), xb::Today());
  }
  struct Case {
    const char* name;
    xb::Date given;
  };
  // Both cases move on a month before cancelling, so a picker that returned its current date would
  // fail. The empty date must come back empty, not as the day the picker opened on.
  for (const Case& c : {Case{"a date", MakeDate(2012, 3, 5)}, Case{"no date", xb::Date()}}) {
    kit::testing::Script script;
    script.WaitForDialog("Fecha");
    ChooseEntry(script, "&Sig./&Mes");
    kit::testing::SendCommand(script, IDCANCEL);
    script.Start();
    EXPECT_EQ(menus::QZ_MSGDATE(c.given, "Fecha"), c.given) << c.name;
  }
  EXPECT_FALSE(watchdog.Fired());
}

TEST_F(DatePickerTest, MenuMovesThenAccept) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  struct Case {
    xb::Date from;
    std::vector<std::string> entries;
    xb::Date expected;
    const char* longDate;
  };
  // A move to a shorter month stops at that month's last day: 31 January gives 29 February in
  // 2012. The shortened day is then kept: 29 February 2012 plus a year is 28 February 2013, and a
  // month back from there is 28 January, not 29.
  const Case cases[] = {
      {MakeDate(2012, 1, 31), {"&Sig./&Mes"}, MakeDate(2012, 2, 29), "Miércoles, 29 Febrero 2012"},
      {MakeDate(2012, 1, 15), {"An&t./&Mes"}, MakeDate(2011, 12, 15), "Jueves, 15 Diciembre 2011"},
      {MakeDate(2012, 2, 29),
       {"&Sig./&Año", "An&t./&Mes"},
       MakeDate(2013, 1, 28),
       "Lunes, 28 Enero 2013"},
      {MakeDate(2012, 6, 10), {"An&t./&Año"}, MakeDate(2011, 6, 10), "Viernes, 10 Junio 2011"},
  };
  for (const Case& c : cases) {
    kit::testing::Script script;
    std::string shown;
    script.WaitForDialog("Seleccione una fecha");
    for (const std::string& entry : c.entries) ChooseEntry(script, entry);
    // The long date has to be read before "&Aceptar", while there is still an active picker.
    script.Do("look", [&] { shown = DatePicker::Active()->cLongDate; });
    ChooseEntry(script, "&Aceptar");
    script.Start();
    EXPECT_EQ(menus::QZ_MSGDATE(c.from), c.expected) << c.longDate;
    EXPECT_EQ(shown, c.longDate);
  }
  EXPECT_FALSE(watchdog.Fired());
}

TEST_F(DatePickerTest, BoundGetAndDaysAskedWithTheNumberPrompt) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  auto host = window::TDialog::New(
      {.cCaption = "Anfitrión", .lPixels = true, .nWidth = 200, .nHeight = 100});
  xb::Value bound = MakeDate(2012, 3, 5);
  // The block serves both ways: called with a value it stores it, called without one it only
  // reads. It keeps a reference to bound, which must outlive the get.
  auto get = window::TGet::New({.nRow = 10,
                                .nCol = 10,
                                .bSetGet =
                                    [&bound](std::optional<xb::Value> v) {
                                      if (v) bound = *v;
                                      return bound;
                                    },
                                .oWnd = host.get(),
                                .nWidth = 100,
                                .nHeight = 20,
                                .lPixel = true});
  xb::Date accepted, refused;
  // The pickers run from inside the host's own Activate, so the get's window exists by then. The
  // End call at the bottom closes the host and lets Activate return.
  host->bStart = [&] {
    {
      kit::testing::Script script;
      script.WaitForDialog("Seleccione una fecha");
      ChooseEntry(script, "+/-/&Sumar días");
      // The characters go to whatever has the focus, so the edit field must have it first. Ten
      // days on 5 March give 15 March.
      WaitForEditFocus(script.WaitForDialog("Días")).Chars("10").Key(VK_RETURN);
      script.WaitForDialog("Seleccione una fecha");
      ChooseEntry(script, "&Aceptar");
      script.Start();
      accepted = menus::QZ_MSGDATE(MakeDate(2012, 3, 5), "Seleccione una fecha", get.get());
    }
    // Checked here and not after Activate, because the second picker changes the bound value
    // again.
    EXPECT_EQ((bound.IsDate() ? bound.AsDate() : xb::Date()), MakeDate(2012, 3, 15));
    {
      kit::testing::Script script;
      script.WaitForDialog("Seleccione una fecha");
      ChooseEntry(script, "&Sig./&Mes");
      kit::testing::SendCommand(script, IDCANCEL);
      script.Start();
      // The get holds 15 March when this picker opens with 1 April. After the cancel both the
      // result and the get are 1 April: neither the get's earlier value nor the 1 May the menu
      // moved to.
      refused = menus::QZ_MSGDATE(MakeDate(2012, 4, 1), "Seleccione una fecha", get.get());
    }
    host->End(IDOK);
  };
  host->Activate({.lCentered = true});
  EXPECT_EQ(accepted, MakeDate(2012, 3, 15));
  EXPECT_EQ(refused, MakeDate(2012, 4, 1));
  EXPECT_EQ((bound.IsDate() ? bound.AsDate() : xb::Date()), MakeDate(2012, 4, 1));
  EXPECT_FALSE(watchdog.Fired());
}

TEST_F(DatePickerTest, NumberPromptConfirmed) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  auto host = window::TDialog::New(
      {.cCaption = "Anfitrión", .lPixels = true, .nWidth = 200, .nHeight = 100});
  xb::Value value = 0;
  bool confirmed = false;
  host->bStart = [&] {
    kit::testing::Script script;
    WaitForEditFocus(script.WaitForDialog("Días")).Chars("7").Key(VK_RETURN);
    script.Start();
    confirmed = menus::MSGGET("Días", "Sumar :", value);
    host->End(IDOK);
  };
  host->Activate({.lCentered = true});
  EXPECT_TRUE(confirmed);
  // The fallback of -1 makes a value that is not a number fail the comparison.
  EXPECT_EQ(value.NumberOr(-1), 7);
  EXPECT_FALSE(watchdog.Fired());
}

// Here MSGGET is called straight from the test, with no host dialog around it.
TEST_F(DatePickerTest, NumberPromptWithoutAnOwnerWindow) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  xb::Value value = 0;
  kit::testing::Script script;
  WaitForEditFocus(script.WaitForDialog("Días")).Chars("12").Key(VK_RETURN);
  script.Start();
  EXPECT_TRUE(menus::MSGGET("Días", "Restar :", value));
  EXPECT_EQ(value.NumberOr(-1), 12);
  EXPECT_FALSE(watchdog.Fired());
}

// Each way of closing is tried on three things: the picker, the number prompt alone, and the
// prompt opened from the picker.
TEST_F(DatePickerTest, EscAndTheCloseBoxCloseWithoutAccepting) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  for (const ClosingWay& way : kClosingWays) {
    {
      kit::testing::Script script;
      script.WaitForDialog("Fecha");
      ChooseEntry(script, "&Sig./&Mes");
      way.close(script);
      script.Start();
      EXPECT_EQ(menus::QZ_MSGDATE(MakeDate(2012, 3, 5), "Fecha"), MakeDate(2012, 3, 5)) << way.name;
      EXPECT_TRUE(script.Finished()) << way.name;
    }
    {
      kit::testing::Script script;
      // The 9 is typed but never confirmed, so the variable must keep its 3.
      WaitForEditFocus(script.WaitForDialog("Días")).Chars("9");
      way.close(script);
      script.Start();
      xb::Value value = 3;
      EXPECT_FALSE(menus::MSGGET("Días", "Sumar :", value)) << way.name;
      EXPECT_EQ(value.NumberOr(-1), 3) << way.name;
    }
    {  // the days refused: the picker stays on its date
      kit::testing::Script script;
      std::string shown;
      script.WaitForDialog("Seleccione una fecha");
      ChooseEntry(script, "+/-/&Restar días");
      WaitForEditFocus(script.WaitForDialog("Días")).Chars("4");
      // This closes the prompt only. The picker behind it must still be open, since the next steps
      // wait for it, read its date and accept it.
      way.close(script);
      script.WaitForDialog("Seleccione una fecha").Do("look", [&] {
        shown = DatePicker::Active()->cLongDate;
      });
      ChooseEntry(script, "&Aceptar");
      script.Start();
      EXPECT_EQ(menus::QZ_MSGDATE(MakeDate(2012, 3, 5)), MakeDate(2012, 3, 5)) << way.name;
      EXPECT_EQ(shown, "Lunes,  5 Marzo 2012") << way.name;
    }
  }
  EXPECT_FALSE(watchdog.Fired());
}

TEST_F(DatePickerTest, EnterGoesBackToTheOpenedDate) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  struct Case {
    xb::Date given;
    std::vector<std::string> entries;
  };
  // The moves must end on another date than the opened one. From 31 December 2012, a year on and a
  // month back lead to 30 November 2013.
  const Case cases[] = {
      {MakeDate(2012, 3, 5), {"&Sig./&Mes"}},
      {MakeDate(2012, 12, 31), {"&Sig./&Año", "An&t./&Mes"}},
      {xb::Date(), {"An&t./&Año"}},
  };
  for (const Case& c : cases) {
    // Without a given date the picker opens on today, and accepting then returns today instead of
    // an empty date.
    const xb::Date opened = c.given.IsEmpty() ? xb::Today() : c.given;
    kit::testing::Script script;
    std::string moved, back;
    xb::Date choice;
    bool open = false;
    script.WaitForDialog("Seleccione una fecha");
    for (const std::string& entry : c.entries) ChooseEntry(script, entry);
    script.Do("look", [&] { moved = DatePicker::Active()->cLongDate; }).Key(VK_RETURN);
    script.Do("look again", [&] {
      DatePicker* p = DatePicker::Active();
      back = p->cLongDate;
      choice = p->dChoice;
      // Read after Enter and before "&Aceptar", so it tells whether Enter alone left the dialog on
      // screen.
      open = p->oDlg->hWnd && IsWindowVisible(p->oDlg->hWnd);
      for (size_t i = 0; i < p->aDates.size(); ++i) {
        // Exactly the opened day's button may be pressed; the other cells must have been released.
        EXPECT_EQ(p->aDays[i]->lPressed, p->aDates[i] == opened) << xb::DToS(p->aDates[i]);
      }
    });
    ChooseEntry(script, "&Aceptar");
    script.Start();
    EXPECT_EQ(menus::QZ_MSGDATE(c.given), opened);
    // Proves that the menu moved the date at all; otherwise the return to the opened date would
    // show nothing.
    EXPECT_NE(moved, controls::DDateToString(opened));
    EXPECT_EQ(back, controls::DDateToString(opened));
    EXPECT_EQ(choice, opened);
    EXPECT_TRUE(open) << "Enter does not close the picker";
  }
  EXPECT_FALSE(watchdog.Fired());
}

}  // namespace
