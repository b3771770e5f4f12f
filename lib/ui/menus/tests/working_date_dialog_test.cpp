// The working-date dialog DGETDATE asks with, driven as a person does: the date typed and
// accepted, the dialog cancelled or closed, the calendar button opening the date picker on the
// edit field; and the menus' start-up making it DGETDATE's question.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "base/process_state.h"
#include "base/working_date.h"
#include "kit/testing/dialog_steps.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "menus/date_picker.h"
#include "menus/tbtnbmp.h"
#include "menus/working_date_dialog.h"
#include "menus_test_support.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace {

using menus::WorkingDateDialog;
using xb::MakeDate;

constexpr const char* kTitle = " Cambio fecha de trabajo";

class WorkingDateDialogTest : public menus_test::MenusTest {
 protected:
  WorkingDateDialogTest() { xb::settings::SetDateFormat("dd/mm/yy"); }
  WorkingDateDialog dialog_;
  kit::ScopedOverride<base::WorkingDateQuestion> asking_{dialog_};
  base::ScopedHook look_{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); }};
  // No main window: the dialog has no owner.
  base::ScopedHook main_{base::kHookMainWindow,
                        [](std::span<const xb::Value>) { return xb::Value(); }};
};

// Presses a button of the working-date dialog as a click does.
void PressButton(kit::testing::Script& script, std::function<window::TControl*()> button) {
  script.Do("press", [button] {
    window::TControl* b = button();
    SendMessageA(GetParent(b->hWnd), WM_COMMAND, MAKEWPARAM(b->nId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(b->hWnd));
  });
}

window::TControl* OkButton() { return WorkingDateDialog::Active()->oOk.get(); }
window::TControl* CancelButton() { return WorkingDateDialog::Active()->oCancel.get(); }

TEST_F(WorkingDateDialogTest, ShowsTheDateAndTakesATypedOneOnAceptar) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  base::DSETDATE(MakeDate(2012, 6, 12));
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
  script.Key(VK_HOME).Chars("02012013");
  PressButton(script, OkButton);
  script.Start();
  EXPECT_EQ(base::DGETDATE().AsDate(), MakeDate(2013, 1, 2));
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(shown, "12-06-2012");
  EXPECT_EQ(label, "Nueva fecha");
  EXPECT_EQ(tip, "Calendario");
  EXPECT_EQ(ok, "&Aceptar");
  EXPECT_EQ(cancel, "&Cancelar");
  EXPECT_EQ(base::DSETDATE(), MakeDate(2013, 1, 2));
  EXPECT_EQ(xb::settings::DateFormat(), "dd/mm/yy");
}

TEST_F(WorkingDateDialogTest, ClosingWithoutAceptarKeepsTheDate) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  struct Case {
    const char* how;
    std::function<void(kit::testing::Script&)> close;
  };
  const Case cases[] = {
      {"&Cancelar", [](kit::testing::Script& s) { PressButton(s, CancelButton); }},
      {"Esc", [](kit::testing::Script& s) { kit::testing::SendCommand(s, IDCANCEL); }},
      {"close box",
       [](kit::testing::Script& s) {
         s.Do("close box", [&s] { PostMessageA(s.Target(), WM_CLOSE, 0, 0); });
       }},
  };
  for (const Case& c : cases) {
    base::DSETDATE(MakeDate(2012, 6, 12));
    kit::testing::Script script;
    script.WaitForDialog(kTitle);
    script.Do("focus the date", [] { WorkingDateDialog::Active()->oGet->SetFocus(); });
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
      PostMessageA(button->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
      PostMessageA(button->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    });
    script.WaitForDialog("Seleccione fecha").Do("look", [&] {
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
            PostMessageA(menus::DatePicker::Active()->oDlg->hWnd, WM_COMMAND, MAKEWPARAM(id, 0),
                         0);
          }
        }
      });
    } else {
      kit::testing::SendCommand(script, IDCANCEL);
    }
    script.WaitForDialog(kTitle).Do("look", [&] {
      fieldAfter = WorkingDateDialog::Active()->oGet->GetText();
    });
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
  EXPECT_EQ(&kit::Seam<base::WorkingDateQuestion>::Get(), &base::WorkingDateQuestion::Production());
  menus::InstallWorkingDateDialog();
  EXPECT_NE(dynamic_cast<WorkingDateDialog*>(&kit::Seam<base::WorkingDateQuestion>::Get()),
            nullptr);
}

}  // namespace
