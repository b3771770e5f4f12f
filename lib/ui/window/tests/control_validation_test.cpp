// The focus and validation chain of the controls: a field is checked when the focus leaves it
// (from the posted lost-focus message), a refusal keeps the focus in it, a Cancel button leaves
// it unchecked, and a successful check moves on by the key that left it.
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "kit/messages.h"
#include "kit/testing/dialog_steps.h"
#include "kit/testing/script.h"

namespace {

using namespace dialog_test;
using kit::testing::Script;
using window::TDialog;

// The second field is the one with a check: checks counts how often it ran, and accept is the
// answer it gives.
struct Form {
  std::shared_ptr<TDialog> dlg;
  std::shared_ptr<TField> first, second, third;
  int checks = 0;
  bool accept = true;
};

// Builds three fields in tab order, 101, 102 and 103, so that the checked one in the middle has a
// neighbour on each side.
std::unique_ptr<Form> MakeForm(const std::string& caption) {
  auto f = std::make_unique<Form>();
  window::DialogArgs a;
  a.lPixels = true;
  a.nTop = 40, a.nLeft = 40, a.nBottom = 240, a.nRight = 320;
  a.cCaption = caption;
  f->dlg = TDialog::New(a);
  f->first = TField::At(*f->dlg, 101, 10, 10);
  f->second = TField::At(*f->dlg, 102, 30, 10);
  f->third = TField::At(*f->dlg, 103, 50, 10);
  // The closure keeps a plain pointer to the Form. The Form lives on the heap, so its address
  // stays the same when the unique_ptr is returned to the test.
  Form* form = f.get();
  f->second->bValid = [form](window::TWindow&) {
    ++form->checks;
    return form->accept;
  };
  return f;
}

struct KeyCase {
  const char* name;
  UINT key;
  bool accept;
  int expectedFocus;  // id
};

class KeyNavigationTest : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

// Drives a modal dialog with a script: focus on 102, press the key, wait for the check, read the
// focus and close.
TEST_P(KeyNavigationTest, LeavingAFieldChecksItAndMovesByTheKey) {
  const KeyCase c = GetParam();
  auto form = MakeForm("Navegar");
  form->accept = c.accept;
  // An edit keeps the arrows for itself; this one leaves them to the dialog manager.
  if (c.key == VK_DOWN || c.key == VK_UP) form->second->nDlgCode = DLGC_WANTCHARS;
  int focusedId = 0;
  bool dialogNotValidating = false;
  Script script;
  script.WaitForDialog("Navegar");
  kit::testing::Focus(script, 102);
  kit::testing::WaitForFocus(script, 102);
  // The count goes up before the check has given its answer, so an empty step stands between the
  // wait and the reading, to let the focus move first.
  script.Key(c.key)
      .WaitFor("the check", [&] { return form->checks > 0; })
      .Do("settle", [] {})
      .Do("read focus",
          [&] {
            focusedId = GetDlgCtrlID(GetFocus());
            // The dialog's validating mark has to be down again after the check; left up, it would
            // keep later checks from running.
            dialogNotValidating = !form->dlg->lValidating;
          })
      .Do("end", [&] { form->dlg->End(IDOK); });
  // The script starts before Activate, because a modal Activate returns only once the script has
  // ended the dialog.
  script.Start();
  form->dlg->Activate();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(focusedId, c.expectedFocus);
  // The focus coming back after a refusal must not set off a second check.
  EXPECT_EQ(form->checks, 1);
  EXPECT_TRUE(dialogNotValidating);
  // The key is spent by the move; a refusal keeps it for the next attempt.
  EXPECT_EQ(form->dlg->nLastKey == 0, c.accept);
}

// The expected id shows the direction: 103 is forward for Tab, Enter and Down, 101 is back for Up,
// and 102 means that a refusal kept the focus.
INSTANTIATE_TEST_SUITE_P(Keys, KeyNavigationTest,
                         ::testing::Values(KeyCase{"TabAccepted", VK_TAB, true, 103},
                                           KeyCase{"TabRefused", VK_TAB, false, 102},
                                           KeyCase{"EnterAccepted", VK_RETURN, true, 103},
                                           KeyCase{"EnterRefused", VK_RETURN, false, 102},
                                           KeyCase{"DownAccepted", VK_DOWN, true, 103},
                                           KeyCase{"UpAccepted", VK_UP, true, 101},
                                           KeyCase{"UpRefused", VK_UP, false, 102}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, CancelButtonLeavesAnInvalidFieldWithoutCheckingIt) {
  auto form = MakeForm("Cancelar");
  // Any check would refuse here, so the dialog can close by the button only if the field is left
  // unchecked.
  form->accept = false;
  auto cancel = TPush::At(*form->dlg, 110, "Cancelar", 80, 10, [&] { form->dlg->End(IDCANCEL); });
  // This mark, and not the caption or the id, is what spares the field its check; the next test
  // uses a button without it.
  cancel->lCancel = true;
  Script script;
  script.WaitForDialog("Cancelar");
  kit::testing::Focus(script, 102);
  kit::testing::WaitForFocus(script, 102);
  kit::testing::ClickSlowly(script, 110);
  script.Start();
  form->dlg->Activate();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(form->checks, 0);
  EXPECT_EQ(cancel->clicks, 1);
  EXPECT_EQ(std::any_cast<int>(form->dlg->nResult), IDCANCEL);
}

// Differs from the Cancel case in that the button has no lCancel: moving to it runs the check, and
// the refusal takes the focus back.
TEST_F(DialogTest, OtherButtonChecksTheFieldAndARefusalKeepsTheFocusThere) {
  auto form = MakeForm("Aceptar");
  form->accept = false;
  auto ok = TPush::At(*form->dlg, 111, "Aceptar", 80, 10, [&] { form->dlg->End(IDOK); });
  bool backInField = false;
  Script script;
  script.WaitForDialog("Aceptar");
  kit::testing::Focus(script, 102);
  kit::testing::WaitForFocus(script, 102);
  kit::testing::ClickSlowly(script, 111);
  // The button must not close the dialog in this case, so the script reads the focus and then ends
  // it.
  script.Do("settle", [] {})
      .Do("read focus", [&] { backInField = GetFocus() == form->second->hWnd; })
      .Do("end", [&] { form->dlg->End(IDOK); });
  script.Start();
  form->dlg->Activate();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(form->checks, 1);
  EXPECT_TRUE(backInField);
  // The press moved the focus and so set off the check; with the focus back in the field, no click
  // reaches the button.
  EXPECT_EQ(ok->clicks, 0);
}

TEST_F(DialogTest, ButtonClickWhileAnInvalidFieldHoldsTheFocusIsDropped) {
  auto form = MakeForm("Orden de clic");
  form->accept = false;
  int saved = 0;
  auto ok = TPush::At(*form->dlg, 111, "Guardar", 80, 10, [&] { ++saved; });
  Script script;
  script.WaitForDialog("Orden de clic");
  kit::testing::Focus(script, 102);
  kit::testing::WaitForFocus(script, 102);
  // The notification goes straight to the dialog without a mouse press, so the focus is still in
  // 102 when it arrives and the dialog itself has to hold the click back.
  script.Do("the button's notification", [&] {
    SendMessageA(form->dlg->hWnd, WM_COMMAND, MAKEWPARAM(111, BN_CLICKED),
                 reinterpret_cast<LPARAM>(ok->hWnd));
  });
  script.Do("end", [&] { form->dlg->End(IDOK); });
  script.Start();
  form->dlg->Activate();
  EXPECT_EQ(saved, 0);
  // The test fixes only that the field was checked at all, not how many times.
  EXPECT_GE(form->checks, 1);
}

TEST_F(DialogTest, JumpTargetTakesTheFocusOnceAfterASuccessfulCheck) {
  auto form = MakeForm("Salto");
  // The target is the field before, where Tab would never go by itself, so id 101 proves the jump
  // and 103 the ordinary order.
  form->second->oJump = form->first;
  int afterFirstTab = 0, afterSecondTab = 0;
  Script script;
  script.WaitForDialog("Salto");
  kit::testing::Focus(script, 102);
  kit::testing::WaitForFocus(script, 102);
  script.Key(VK_TAB)
      .WaitFor("the check", [&] { return form->checks == 1; })
      .Do("settle", [] {})
      .Do("read", [&] { afterFirstTab = GetDlgCtrlID(GetFocus()); });
  // The jump left the focus in 101, so it is put back into 102 for the second Tab. Field 101 has
  // no check of its own, and the count stays at 1 until then.
  kit::testing::Focus(script, 102);
  script.Key(VK_TAB)
      .WaitFor("the second check", [&] { return form->checks == 2; })
      .Do("settle", [] {})
      .Do("read again", [&] { afterSecondTab = GetDlgCtrlID(GetFocus()); })
      .Do("end", [&] { form->dlg->End(IDOK); });
  script.Start();
  form->dlg->Activate();
  EXPECT_EQ(afterFirstTab, 101);
  EXPECT_EQ(afterSecondTab, 103);
  // The form still holds the first field, so an expired oJump shows that the jump cleared it after
  // one use.
  EXPECT_TRUE(form->second->oJump.expired());
}

TEST_F(DialogTest, SuccessfulCheckReevaluatesTheWhenClosures) {
  auto form = MakeForm("Cuando");
  bool thirdAllowed = false;
  // The closure reads a local variable by reference, so a script step can change its answer while
  // the dialog is open.
  form->third->bWhen = [&](window::TWindow&) { return thirdAllowed; };
  // Both start with the value that would fail the test, so a step that did not run cannot pass
  // unnoticed.
  bool enabledBefore = true, enabledAfter = false;
  Script script;
  script.WaitForDialog("Cuando").Do("read",
                                    [&] { enabledBefore = IsWindowEnabled(form->third->hWnd); });
  kit::testing::Focus(script, 102);
  // Changing the variable does not enable the field by itself; bWhen has to be asked again, which
  // the accepted check of 102 does.
  script.Do("allow", [&] { thirdAllowed = true; })
      .Key(VK_TAB)
      .WaitFor("the check", [&] { return form->checks == 1; })
      .Do("read after", [&] { enabledAfter = IsWindowEnabled(form->third->hWnd); })
      .Do("end", [&] { form->dlg->End(IDOK); });
  script.Start();
  form->dlg->Activate();
  EXPECT_FALSE(enabledBefore);
  EXPECT_TRUE(enabledAfter);
}

TEST_F(DialogTest, GotFocusMakesTheControlTheOwnersFocusedOne) {
  auto form = MakeForm("Foco");
  std::shared_ptr<window::TWindow> held;
  HWND hCtlFocus = nullptr;
  bool handleMatches = false;
  Script script;
  script.WaitForDialog("Foco");
  kit::testing::Focus(script, 103);
  kit::testing::WaitForFocus(script, 103);
  script.Do("read", [&] {
    // While the dialog runs, nResult holds the focused control. The pointer form of any_cast gives
    // null for another type, so held stays empty and the comparison below fails without an
    // exception.
    if (auto* p = std::any_cast<std::shared_ptr<window::TWindow>>(&form->dlg->nResult)) held = *p;
    hCtlFocus = form->dlg->hCtlFocus;
    // Both handles are compared while the dialog is open, because its windows are gone once
    // Activate returns.
    handleMatches = hCtlFocus == form->third->hWnd;
  });
  script.Do("end", [&] { form->dlg->End(IDOK); });
  script.Start();
  form->dlg->Activate();
  EXPECT_EQ(held, form->third);
  EXPECT_TRUE(handleMatches);
  EXPECT_TRUE(form->third->lFocused || !form->third->hWnd);
}

// The posted check of a field whose focus went into another dialog (a folder page, a dialog
// beside it): that dialog is marked as validating too, so that the focus changes the check causes
// there start no check of their own; when that dialog is already validating, this check is not
// run at all and the field's dialog is left as it was.
struct GuardCase {
  const char* name;
  bool otherValidating;  // the dialog of the next control is validating already
  bool accept;           // the field's bValid answer
  int checks;
  bool focusBackInField;
  bool otherValidatingAfter;
};

class OtherDialogGuardTest : public DialogTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(OtherDialogGuardTest, CheckIntoAnotherDialogMarksThatDialogOrStepsAside) {
  const GuardCase c = GetParam();
  // Both dialogs must be open at the same time, which needs an Activate that returns at once.
  window::DialogActivateArgs modeless;
  modeless.lModal = false;
  const auto mine = PixelDialog("Propio");
  auto field = TField::At(*mine, 101, 10, 10);
  const auto other = PixelDialog("Vecino");
  auto there = TField::At(*other, 101, 10, 10);
  mine->Activate(modeless);
  other->Activate(modeless);
  ASSERT_TRUE(mine->hWnd && other->hWnd);

  SetFocus(there->hWnd);
  kit::SYSREFRESH();  // whatever the focus change posted has run before the check is armed
  int checks = 0;
  bool bothMarkedDuringCheck = false;
  // The check is set only after the focus has settled, so the count starts from the message sent
  // below.
  field->bValid = [&](window::TWindow&) {
    ++checks;
    bothMarkedDuringCheck = mine->lValidating && other->lValidating;
    return c.accept;
  };
  other->lValidating = c.otherValidating;
  // Sends the lost-focus message by hand, naming the window that took the focus. SendMessage
  // returns after it has been handled, so the results can be read at once.
  SendMessageA(field->hWnd, kit::KM_LOSTFOCUS, reinterpret_cast<WPARAM>(there->hWnd), 0);
  EXPECT_EQ(checks, c.checks);
  EXPECT_EQ(bothMarkedDuringCheck, checks > 0);
  EXPECT_FALSE(mine->lValidating);
  // A mark set by this check is taken off again, while one that was already up belongs to another
  // check and must stay.
  EXPECT_EQ(other->lValidating, c.otherValidatingAfter);
  EXPECT_EQ(GetFocus() == field->hWnd, c.focusBackInField);
  // The closure refers to local variables that are destroyed before the dialogs, so it is removed
  // while they still exist.
  field->bValid = nullptr;
  other->lValidating = false;
}

// An accepted check leaves the focus in the neighbour, a refused one brings it back, and a busy
// neighbour means no check, no focus change and its mark still up.
INSTANTIATE_TEST_SUITE_P(
    Guard, OtherDialogGuardTest,
    ::testing::Values(GuardCase{"OtherIdleAccepted", false, true, 1, false, false},
                      GuardCase{"OtherIdleRefused", false, false, 1, true, false},
                      GuardCase{"OtherValidatingStepsAside", true, false, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, CheckDoesNotRunWhileItsOwnDialogValidates) {
  window::DialogActivateArgs modeless;
  modeless.lModal = false;
  const auto dlg = PixelDialog("Ya validando");
  auto first = TField::At(*dlg, 101, 10, 10);
  auto second = TField::At(*dlg, 102, 30, 10);
  dlg->Activate(modeless);
  SetFocus(second->hWnd);
  kit::SYSREFRESH();
  int checks = 0;
  first->bValid = [&](window::TWindow&) {
    ++checks;
    return true;
  };
  // Stands for a check already under way in the same dialog; the message sent next must then do
  // nothing.
  dlg->lValidating = true;
  SendMessageA(first->hWnd, kit::KM_LOSTFOCUS, reinterpret_cast<WPARAM>(second->hWnd), 0);
  EXPECT_EQ(checks, 0);
  EXPECT_TRUE(dlg->lValidating);  // the running check clears it, not this one
  dlg->lValidating = false;
  // The same message with the mark down does run the check, which shows that only the mark held it
  // back before.
  SendMessageA(first->hWnd, kit::KM_LOSTFOCUS, reinterpret_cast<WPARAM>(second->hWnd), 0);
  EXPECT_EQ(checks, 1);
  EXPECT_FALSE(dlg->lValidating);
  // As above, the closure must not outlive the counter it refers to.
  first->bValid = nullptr;
}

}  // namespace
