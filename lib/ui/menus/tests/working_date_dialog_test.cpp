// The working-date dialog DGETDATE asks with, driven as a person does: the date typed and
// accepted, the dialog cancelled or closed, the calendar button opening the date picker on the
// edit field; and the menus' start-up making it DGETDATE's question.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "base/working_date.h"
#include "kit/testing/dialog_steps.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "menus/date_picker.h"
#include "menus/tbtnbmp.h"
#include "menus/working_date_dialog.h"
#include "menus_test_support.h"
#include "stock/tmsgbar.h"
#include "window/testing/host_window.h"
#include "window/window_persistence.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace {

using menus::WorkingDateDialog;
using xb::MakeDate;

// The leading space belongs to the title; the scripts pass this exact text to WaitForDialog.
constexpr const char* kTitle = " Cambio fecha de trabajo";

class WorkingDateDialogTest : public menus_test::MenusTest {
 protected:
  // Starts with slashes, so a test that later finds "dd-mm-yy" knows that asking for the date
  // changed the format.
  WorkingDateDialogTest() { xb::settings::SetDateFormat("dd/mm/yy"); }
  // Declared before asking_, which is initialised from it. Members are destroyed in reverse order,
  // so the override goes while the dialog still exists.
  WorkingDateDialog dialog_;
  kit::ScopedOverride<base::WorkingDateQuestion> asking_{dialog_};
  base::ScopedHook look_{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); }};
  // No main window: the dialog has no owner.
  base::ScopedHook main_{base::kHookMainWindow,
                         [](std::span<const xb::Value>) { return xb::Value(); }};
};

// Presses a button of the working-date dialog as a click does.
void PressButton(kit::testing::Script& script, std::function<window::TControl*()> button) {
  // The button is looked up when the step runs, not when the script is built, because no dialog is
  // open at that point. The function is captured by value since PressButton has returned by then.
  script.Do("press", [button] {
    window::TControl* b = button();
    // The message a clicked button sends its parent: the id in the low word, BN_CLICKED in the
    // high word and the button's handle in lParam.
    SendMessageA(GetParent(b->hWnd), WM_COMMAND, MAKEWPARAM(b->nId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(b->hWnd));
  });
}

// Dereferences Active(), so call it only from a step that runs while the dialog is open.
window::TControl* OkButton() { return WorkingDateDialog::Active()->oOk.get(); }
window::TControl* CancelButton() { return WorkingDateDialog::Active()->oCancel.get(); }

TEST_F(WorkingDateDialogTest, ShowsTheDateAndTakesATypedOneOnAceptar) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  base::DSETDATE(MakeDate(2012, 6, 12));
  // Filled in while the dialog is up and compared after DGETDATE has returned, when its controls
  // can no longer be asked.
  std::string shown, label, tip, ok, cancel;
  kit::testing::Script script;
  script.WaitForDialog(kTitle).Do("look", [&] {
    WorkingDateDialog* d = WorkingDateDialog::Active();
    shown = d->oGet->GetText();
    label = d->oSay->GetText();
    tip = d->oCalendar->cToolTipText;
    ok = d->oOk->GetText();
    cancel = d->oCancel->GetText();
  });
  script.Do("focus the date", [] { WorkingDateDialog::Active()->oGet->SetFocus(); });
  // Home puts the caret at the start, and only digits are typed because the field supplies the
  // separators: 02012013 becomes 02-01-2013, which is 2 January 2013, day first.
  script.Key(VK_HOME).Chars("02012013");
  PressButton(script, OkButton);
  // The script must be started before DGETDATE, which returns only after the dialog has been
  // answered.
  script.Start();
  EXPECT_EQ(base::DGETDATE().AsDate(), MakeDate(2013, 1, 2));
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(shown, "12-06-2012");
  EXPECT_EQ(label, "Nueva fecha");
  EXPECT_EQ(tip, "Calendario");
  EXPECT_EQ(ok, "&Aceptar");
  EXPECT_EQ(cancel, "&Cancelar");
  // Called without an argument, DSETDATE answers the working date, so this checks that the
  // accepted date was stored as well as returned.
  EXPECT_EQ(base::DSETDATE(), MakeDate(2013, 1, 2));
  EXPECT_EQ(xb::settings::DateFormat(), "dd-mm-yy");
}

// The main window's message bar: its clock, date and keyboard indicators switched off and on again
// around each change of the date format, so that the bar shows the date under the format in force,
// and the bar refreshed.
TEST_F(WorkingDateDialogTest, TheMainBarsIndicatorsComeBackUnderEachDateFormat) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  struct KeepIndicators {
    // Install answers the previous indicators, which the destructor puts back, even when the
    // ASSERT below leaves the test early. This must come before InstallWorkingDateDialog, or the
    // newly installed ones would be remembered instead.
    base::DateIndicators* before = kit::Seam<base::DateIndicators>::Install(nullptr);
    ~KeepIndicators() { kit::Seam<base::DateIndicators>::Install(before); }
  } keep;
  menus::InstallWorkingDateDialog();  // the dialog and the main bar's indicators, as at start-up
  window::testing::HostWindow main({.cTitle = "Principal"});
  // The arguments leave lClock, lDate and lKbd false, so indicators found on later were switched
  // on by the date code, not by the bar's creation.
  auto bar = stock::TMsgBar::New({.oWnd = main.get(), .cMsg = "Listo"});
  ASSERT_TRUE(bar && bar->hWnd);
  const xb::Value main_value = window::WindowValue(main.wnd);
  // Takes the place of the fixture's NIL answer, giving the date code a main window. The lambda
  // refers to main_value, which is declared earlier and so outlives the hook.
  const base::ScopedHook owner(base::kHookMainWindow,
                               [&](std::span<const xb::Value>) { return main_value; });
  kit::testing::Pump();
  // Clears the pending paint left by creating the bar, so that a later "repaint " comes from what
  // the test does.
  ValidateRect(bar->hWnd, nullptr);
  // The bar's indicators, whether it waits to be painted again, and the date it shows.
  auto seen = [&] {
    RECT pending{};
    const bool repaint = GetUpdateRect(bar->hWnd, &pending, FALSE) != 0;
    const std::vector<std::string> fields = bar->Fields();
    // With the clock on, the time is the last field and the date the one before it. The size check
    // keeps the unsigned subtraction from wrapping when there are fewer than two fields.
    return std::string(bar->lClock ? "clock " : "") + (bar->lDate ? "date " : "") +
           (bar->lKbd ? "keys " : "") + (repaint ? "repaint " : "") +
           (fields.size() >= 2 ? fields[fields.size() - 2] : std::string());
  };
  base::DSETDATE(MakeDate(2012, 6, 12));
  std::string while_asking;
  kit::testing::Script script;
  script.WaitForDialog(kTitle).Do("look", [&] { while_asking = seen(); });
  PressButton(script, CancelButton);
  script.Start();
  base::DGETDATE();
  EXPECT_FALSE(watchdog.Fired());
  const std::string today = xb::DToC(xb::Today(), "dd-mm-yyyy");
  // "clock date keys " is 16 characters long. Cutting there leaves out whether a repaint was
  // pending at that moment, which this check does not settle.
  EXPECT_EQ(while_asking.substr(0, 16), "clock date keys ");
  EXPECT_TRUE(while_asking.ends_with(today)) << while_asking;
  // The bar shows today's date, not the working date, and its year is back to two digits:
  // 12-06-2012 gives "12-06-" plus "12", so 12-06-12.
  EXPECT_EQ(seen(), "clock date keys repaint " + today.substr(0, 6) + today.substr(8));
}

TEST_F(WorkingDateDialogTest, ClosingWithoutAceptarKeepsTheDate) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  struct Case {
    const char* how;
    // Adds the closing step to the script it is given; it runs later, once the script is started.
    std::function<void(kit::testing::Script&)> close;
  };
  const Case cases[] = {
      {"&Cancelar", [](kit::testing::Script& s) { PressButton(s, CancelButton); }},
      {"Esc", [](kit::testing::Script& s) { kit::testing::SendCommand(s, IDCANCEL); }},
      {"close box",
       [](kit::testing::Script& s) {
         // Target() is read when the step runs, and the script outlives the DGETDATE call that the
         // reference is used in. The message is posted, so the step ends before the window closes.
         s.Do("close box", [&s] { PostMessageA(s.Target(), WM_CLOSE, 0, 0); });
       }},
  };
  for (const Case& c : cases) {
    base::DSETDATE(MakeDate(2012, 6, 12));
    kit::testing::Script script;
    script.WaitForDialog(kTitle);
    script.Do("focus the date", [] { WorkingDateDialog::Active()->oGet->SetFocus(); });
    // A different date is typed in every case, so a close that wrongly took the field would give 2
    // January 2013 instead of 12 June 2012.
    script.Key(VK_HOME).Chars("02012013");
    c.close(script);
    script.Start();
    EXPECT_EQ(base::DGETDATE().AsDate(), MakeDate(2012, 6, 12)) << c.how;
    EXPECT_EQ(base::DSETDATE(), MakeDate(2012, 6, 12)) << c.how;
  }
  EXPECT_FALSE(watchdog.Fired());
}

TEST_F(WorkingDateDialogTest, CalendarButtonOpensThePickerOnTheField) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  struct Case {
    const char* what;
    bool acceptPicker;
    const char* field;  // what the edit field shows afterwards
    xb::Date result;
  };
  const Case cases[] = {
      {"a month on, accepted", true, "12-07-2012", MakeDate(2012, 7, 12)},
      {"a month on, the picker closed", false, "12-06-2012", MakeDate(2012, 6, 12)},
  };
  for (const Case& c : cases) {
    base::DSETDATE(MakeDate(2012, 6, 12));
    std::string pickerOpenedOn, fieldAfter;
    kit::testing::Script script;
    script.WaitForDialog(kTitle).Do("calendar", [] {
      menus::TBtnBmp* button = WorkingDateDialog::Active()->oCalendar.get();
      // Posted rather than sent, so the step finishes without waiting for what the click opens and
      // the script can go on to the picker.
      PostMessageA(button->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
      PostMessageA(button->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    });
    script.WaitForDialog("Seleccione fecha").Do("look", [&] {
      // Copied before the month command is posted, so it holds the date the picker opened on, not
      // the one it moved to.
      pickerOpenedOn = menus::DatePicker::Active()->cLongDate;
      for (const auto& [caption, id] : menus::DatePicker::Active()->aItemIds) {
        if (caption == "&Sig./&Mes") {
          PostMessageA(menus::DatePicker::Active()->oDlg->hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        }
      }
    });
    if (c.acceptPicker) {
      script.Do("accept", [] {
        for (const auto& [caption, id] : menus::DatePicker::Active()->aItemIds) {
          if (caption == "&Aceptar") {
            PostMessageA(menus::DatePicker::Active()->oDlg->hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
          }
        }
      });
    } else {
      kit::testing::SendCommand(script, IDCANCEL);
    }
    // Waits until the first dialog is the one in front again, so the field is read after the
    // picker has gone.
    script.WaitForDialog(kTitle).Do(
        "look", [&] { fieldAfter = WorkingDateDialog::Active()->oGet->GetText(); });
    // Pressed in both cases: a closed picker leaves 12-06-2012 in the field, and that is the date
    // then accepted.
    PressButton(script, OkButton);
    script.Start();
    EXPECT_EQ(base::DGETDATE().AsDate(), c.result) << c.what;
    EXPECT_EQ(pickerOpenedOn, "Martes, 12 Junio 2012") << c.what;
    EXPECT_EQ(fieldAfter, c.field) << c.what;
  }
  EXPECT_FALSE(watchdog.Fired());
}

TEST_F(WorkingDateDialogTest, InstallingMakesItTheQuestion) {
  // The menus' start-up (InstallMenus) takes this step once a program.
  kit::Seam<base::WorkingDateQuestion>::Install(nullptr);
  // With nullptr installed the seam falls back to the production question, which proves the dialog
  // found below comes from the install call.
  EXPECT_EQ(&kit::Seam<base::WorkingDateQuestion>::Get(), &base::WorkingDateQuestion::Production());
  menus::InstallWorkingDateDialog();
  // The cast gives null for any other kind of question, so this checks the type and not which
  // dialog object was installed.
  EXPECT_NE(dynamic_cast<WorkingDateDialog*>(&kit::Seam<base::WorkingDateQuestion>::Get()),
            nullptr);
}

}  // namespace
