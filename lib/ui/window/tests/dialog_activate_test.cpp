// TDialog built in memory: coordinates, modal and modeless runs, the order of initialisation,
// the start closure after the first paint, Esc and the close path.
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "kit/messages.h"
#include "kit/screen_metrics.h"
#include "kit/modeless_dialogs.h"
#include "kit/testing/dialog_steps.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/input.h"
#include "kit/testing/script.h"

namespace {

using namespace dialog_test;
using kit::testing::Script;
using kit::testing::SendCommand;
using window::TDialog;

// The expected pixels fit about 15.1 per row and 7.9 per column with the fraction dropped: row 2
// gives 30.2, so 30, and column 43 gives 339.7, so 339.
TEST_F(DialogTest, TextUnitsBecomePixelsAndTheDialogOpensThere) {
  const auto dlg =
      TDialog::New({.nTop = 2, .nLeft = 3, .nBottom = 12, .nRight = 43, .cCaption = "Coordenadas"});
  EXPECT_EQ(dlg->nTop, 30);
  EXPECT_EQ(dlg->nLeft, 23);
  EXPECT_EQ(dlg->nBottom, 181);
  EXPECT_EQ(dlg->nRight, 339);

  RECT placed{}, client{};
  Script script;
  script.WaitForDialog("Coordenadas").Do("read the window", [&] {
    // Both rectangles are read while the dialog is open, because its window is gone once Activate
    // returns. The window rectangle is in screen coordinates, the client one starts at zero, so
    // its right and bottom are a width and a height.
    GetWindowRect(script.Target(), &placed);
    GetClientRect(script.Target(), &client);
  });
  SendCommand(script, IDCANCEL);
  // Activate blocks until a modal dialog ends, so the script has to be started before it; started
  // afterwards, nothing would close the dialog.
  script.Start();
  dlg->Activate();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(placed.left, 23);
  EXPECT_EQ(placed.top, 30);
  // The template carries the size in dialog units: it comes back within a unit of rounding.
  const auto units = kit::CurrentDialogBaseUnits();
  // One dialog unit is a quarter of the base width across and an eighth of the base height down.
  // With base units of 8 by 16 both tolerances come to 3 pixels.
  EXPECT_NEAR(client.right, 339 - 23, units.width / 4 + 1);
  EXPECT_NEAR(client.bottom, 181 - 30, units.height / 8 + 1);
}

TEST_F(DialogTest, ExplicitWidthAndHeightAreTakenAsPixels) {
  window::DialogArgs a;
  a.nTop = 5, a.nLeft = 6, a.nWidth = 200, a.nHeight = 100;
  const auto dlg = TDialog::New(a);
  EXPECT_EQ(dlg->nTop, 5);
  EXPECT_EQ(dlg->nLeft, 6);
  // Width and height land in nRight and nBottom unchanged; they are not added to the origin, which
  // would give 105 and 206.
  EXPECT_EQ(dlg->nBottom, 100);
  EXPECT_EQ(dlg->nRight, 200);
}

TEST_F(DialogTest, ModalRunEndsWithTheCodeGivenToEnd) {
  const auto dlg = PixelDialog("Modal");
  auto field = TField::At(*dlg, 101, 10, 10);
  Script script;
  // End is called from inside the modal loop, by a script step, and its true answer means that the
  // close was accepted.
  script.WaitForDialog("Modal").Do("end with 7", [&] { EXPECT_TRUE(dlg->End(7)); });
  script.Start();
  dlg->Activate();
  EXPECT_TRUE(script.Finished());
  // The pointer form of any_cast gives null for another type, so the test stops here instead of
  // throwing on the next line.
  ASSERT_TRUE(std::any_cast<int>(&dlg->nResult));
  EXPECT_EQ(std::any_cast<int>(dlg->nResult), 7);
  EXPECT_EQ(dlg->hWnd, nullptr);
  EXPECT_FALSE(dlg->lVisible);
  // The depth has to be back at zero after the run, or later activations would be counted as
  // nested ones.
  EXPECT_EQ(window::DialogActivationDepth(), 0);
}

TEST_F(DialogTest, ModalDialogStaysOutOfTheWindowTableWhileItsControlsAreIn) {
  const auto dlg = PixelDialog("Fuera de la tabla");
  auto field = TField::At(*dlg, 101, 10, 10);
  // Both flags start at the opposite of what is expected, so a script step that never ran fails
  // the test.
  bool dialogInTable = true, fieldInTable = false;
  Script script;
  script.WaitForDialog("Fuera de la tabla").Do("look up", [&] {
    dialogInTable = window::OWNDFROMHWND(script.Target()) != nullptr;
    fieldInTable = window::OWNDFROMHWND(field->hWnd) == field;
  });
  SendCommand(script, IDCANCEL);
  script.Start();
  dlg->Activate();
  EXPECT_FALSE(dialogInTable);
  EXPECT_TRUE(fieldInTable);
  EXPECT_EQ(window::OWNDFROMHWND(field->hWnd), nullptr);  // left the table with its window
}

TEST_F(DialogTest, RefusedWhenLeavesTheDialogUnshownWithResultTwo) {
  const auto dlg = PixelDialog("Nunca");
  window::DialogActivateArgs a;
  a.bWhen = [](window::TWindow&) { return false; };
  // No script is needed: with bWhen refusing, Activate returns by itself and leaves IDCANCEL,
  // which is 2, as the result.
  dlg->Activate(a);
  EXPECT_EQ(std::any_cast<int>(dlg->nResult), IDCANCEL);
  EXPECT_FALSE(dlg->lVisible);
  EXPECT_EQ(window::DialogActivationDepth(), 0);
}

TEST_F(DialogTest, InitiateBindsControlsInOrderThenRunsInitWithTheCaption) {
  const auto dlg = PixelDialog("Orden");
  // The ids are out of numeric order on purpose: the expected 103, 101, 102 can come from the
  // order of creation but not from sorting by id.
  auto c = TField::At(*dlg, 103, 10, 10);
  auto a = TField::At(*dlg, 101, 30, 10);
  auto b = TField::At(*dlg, 102, 50, 10);
  std::vector<int> seenAtInit;
  std::string captionAtInit;
  bool handlesAtInit = false;
  window::DialogActivateArgs args;
  args.bInit = [&](TDialog& d) {
    // The list is copied inside bInit, so it shows which controls had been initiated by that
    // moment and not merely by the end of the run.
    seenAtInit = TField::initiated;
    captionAtInit = kit::testing::WindowText(d.hWnd);
    handlesAtInit = a->hWnd && b->hWnd && c->hWnd;
  };
  Script script;
  script.WaitForDialog("Orden");
  SendCommand(script, IDCANCEL);
  script.Start();
  dlg->Activate(args);
  EXPECT_EQ(seenAtInit, (std::vector<int>{103, 101, 102}));
  EXPECT_EQ(captionAtInit, "Orden");
  EXPECT_TRUE(handlesAtInit);
}

// bInit answering false keeps the focus it set itself; true lets Windows focus the first field.
TEST_F(DialogTest, InitAnsweringFalseKeepsTheFocusItChose) {
  for (const bool lDefaultFocus : {true, false}) {
    const auto dlg = PixelDialog("Foco inicial");
    auto first = TField::At(*dlg, 101, 10, 10);
    auto second = TField::At(*dlg, 102, 30, 10);
    window::DialogActivateArgs args;
    args.bInit = [&](TDialog&) {
      // The focus goes to the second field because the default choice is the first one; the two
      // answers then lead to different controls.
      SetFocus(second->hWnd);
      // This follows the WM_INITDIALOG convention: true asks the dialog manager to set the default
      // focus, which overrides the SetFocus above, and false leaves the focus alone.
      return lDefaultFocus;
    };
    bool onFirst = false, onSecond = false;
    Script script;
    script.WaitForDialog("Foco inicial")
        .Do("read focus",
            [&] {
              // GetFocus reports the focus of the calling thread, so it is read in a script step
              // while the dialog is still running.
              onFirst = GetFocus() == first->hWnd;
              onSecond = GetFocus() == second->hWnd;
            })
        .Do("end", [&] { dlg->End(IDOK); });
    script.Start();
    dlg->Activate(args);
    EXPECT_EQ(onFirst, lDefaultFocus) << "bInit answered " << lDefaultFocus;
    EXPECT_EQ(onSecond, !lDefaultFocus) << "bInit answered " << lDefaultFocus;
  }
}

TEST_F(DialogTest, MissingAndDuplicateControlIdsRaiseTheKitsErrors) {
  const auto dlg = PixelDialog("Ids");
  auto first = TField::At(*dlg, 101, 10, 10);
  auto twin = std::make_shared<TField>();
  // The second control claims id 101 again. The error is recorded in kitErrors and the control is
  // not added, so aControls still holds one entry.
  twin->TControl::Redefine(101, dlg.get());
  ASSERT_EQ(kitErrors.size(), 1u);
  EXPECT_EQ(kitErrors[0].code, 2);
  EXPECT_EQ(kitErrors[0].text, "No:    101");
  EXPECT_EQ(dlg->aControls.size(), 1u);

  // A resource without the child: a template built by hand with no items.
  kit::DialogHeader header;
  header.cCaption = "Sin hijo";
  header.rect = {10, 10, 100, 200};
  // Replacing the template after the control was declared leaves id 101 without a child window.
  // Activate then raises error 1 for it, yet the dialog still opens and has to be cancelled by the
  // script.
  dlg->cResData = kit::CDLG2CHR(header);
  Script script;
  script.WaitForDialog();
  SendCommand(script, IDCANCEL);
  script.Start();
  dlg->Activate();
  ASSERT_EQ(kitErrors.size(), 2u);
  EXPECT_EQ(kitErrors[1].code, 1);
  EXPECT_EQ(kitErrors[1].text, "No:    101");
}

TEST_F(DialogTest, AutomaticIdsComeFromTheClassCounter) {
  const auto dlg = PixelDialog("Automáticos");
  auto a = std::make_shared<TField>();
  // Id 0 asks for an automatic id. The counter belongs to the class and may have moved on in
  // earlier tests, so the checks compare the two ids and fix no exact number.
  a->TControl::Redefine(0, dlg.get());
  auto b = std::make_shared<TField>();
  b->TControl::Redefine(0, dlg.get());
  EXPECT_GT(a->nId, 100);
  EXPECT_EQ(b->nId, a->nId + 1);
}

TEST_F(DialogTest, StartRunsOnceAfterTheFirstPaint) {
  const auto dlg = PixelDialog("Arranque");
  auto field = TField::At(*dlg, 101, 10, 10);
  // The -1 tells a start closure that never ran from one that ran before any paint, which would
  // leave 0.
  int starts = 0, paints = 0, paintsBeforeStart = -1;
  dlg->bPainted = [&](HDC, PAINTSTRUCT*, window::TWindow*) { ++paints; };
  dlg->bStart = [&] {
    ++starts;
    paintsBeforeStart = paints;
  };
  Script script;
  script.WaitForDialog("Arranque")
      .WaitFor("first paint", [&] { return paints >= 1; })
      .Do("repaint",
          [&] {
            // RDW_UPDATENOW has the paint done before the call returns, so the two calls add two
            // paints to the first one and the wait below can reach 3.
            RedrawWindow(dlg->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            RedrawWindow(dlg->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
          })
      .WaitFor("repaints", [&] { return paints >= 3; });
  SendCommand(script, IDCANCEL);
  script.Start();
  dlg->Activate();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(starts, 1);
  // A count of 1 places the start closure after the first paint and before the second.
  EXPECT_EQ(paintsBeforeStart, 1);
  // The closure is empty after its run, so the later repaints find nothing to start again.
  EXPECT_FALSE(dlg->bStart);
}

TEST_F(DialogTest, DialogWithoutStartPaintsItsPane) {
  const auto dlg = PixelDialog("Sin arranque");
  // GetPixel also returns CLR_INVALID when it fails, so neither a failed read nor a skipped step
  // can pass for the pane colour.
  COLORREF centre = CLR_INVALID;
  Script script;
  script.WaitForDialog("Sin arranque").Do("read", [&] {
    // Any pending paint is carried out first; otherwise the pixel could be read before the pane is
    // drawn. The dialog has no controls, so the point shows the pane itself.
    UpdateWindow(dlg->hWnd);
    HDC hDC = GetDC(dlg->hWnd);
    centre = GetPixel(hDC, 100, 60);
    ReleaseDC(dlg->hWnd, hDC);
  });
  SendCommand(script, IDCANCEL);
  script.Start();
  dlg->Activate();
  EXPECT_EQ(centre, dlg->nClrPane);
}

// The update dialog's rule: Esc and the close box cannot end it while the start routine works;
// the routine ends it itself.
TEST_F(DialogTest, StartRoutineKeepsTheDialogOpenUntilItEndsIt) {
  const auto dlg = PixelDialog("Actualización");
  auto field = TField::At(*dlg, 101, 10, 10);
  bool working = true;
  int refusals = 0;
  dlg->lValidEsc = true;
  window::DialogActivateArgs args;
  // Refusals are counted only while the routine works, so the question asked by the final End does
  // not add to the count.
  args.bValid = [&](window::TWindow&) {
    if (working) ++refusals;
    return !working;
  };
  bool stillOpenAfterEsc = false, stillOpenAfterClose = false;
  dlg->bStart = [&] {
    kit::testing::PostKey(field->hWnd, VK_ESCAPE);
    // The key was only posted, so the messages have to be pumped here before the window is
    // examined.
    kit::SYSREFRESH();
    stillOpenAfterEsc = IsWindow(dlg->hWnd) && dlg->hWnd;
    SendMessageA(dlg->hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    kit::SYSREFRESH();
    stillOpenAfterClose = dlg->hWnd && IsWindow(dlg->hWnd);
    // The flag has to drop before End: bValid would otherwise refuse the close, and the modal run
    // would have nothing left to end it.
    working = false;
    dlg->End(IDOK);
  };
  dlg->Activate(args);
  EXPECT_TRUE(stillOpenAfterEsc);
  EXPECT_TRUE(stillOpenAfterClose);
  EXPECT_EQ(refusals, 1);  // the close box asked; Esc was ignored before any question
  EXPECT_EQ(std::any_cast<int>(dlg->nResult), IDOK);
}

struct EscCase {
  const char* name;
  // True means that the dialog ignores Esc, not that Esc is accepted.
  bool lValidEsc;
  bool fromButton;     // Esc pressed on a button instead of the field
  bool fieldWantsAll;  // the field takes every key (Esc then reaches the dialog's KeyChar)
};

// The parameter comes through WithParamInterface because DialogTest is already a test fixture;
// TestWithParam would bring in a second testing::Test base.
class EscTest : public DialogTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscTest, EscClosesAnOwnerlessDialogUnlessValidEsc) {
  const EscCase c = GetParam();
  const auto dlg = PixelDialog("Escape");
  auto field = TField::At(*dlg, 101, 10, 10);
  auto ok = TPush::At(*dlg, 102, "Aceptar", 40, 10);
  // With this code the dialog manager hands Esc to the field as a key instead of turning it into
  // an IDCANCEL command, so the dialog is reached by another route.
  if (c.fieldWantsAll) field->nDlgCode = DLGC_WANTALLKEYS;
  dlg->lValidEsc = c.lValidEsc;
  bool open = false;
  Script script;
  script.WaitForDialog("Escape").Do("focus",
                                    [&] { SetFocus(c.fromButton ? ok->hWnd : field->hWnd); });
  script.Key(VK_ESCAPE)
      .Do("still open?", [&] { open = dlg->hWnd && IsWindow(dlg->hWnd); })
      .Do("end", [&] {
        // In the cases where Esc closed the dialog the handle is already null, and there is
        // nothing left to end.
        if (dlg->hWnd) dlg->End(IDOK);
      });
  script.Start();
  dlg->Activate();
  EXPECT_EQ(open, c.lValidEsc);
  // The result tells who ended the dialog: IDOK comes from the script's last step, IDCANCEL from
  // Esc.
  EXPECT_EQ(std::any_cast<int>(dlg->nResult), c.lValidEsc ? IDOK : IDCANCEL);
}

// The three routes by which Esc can arrive are each run with lValidEsc off and on, and the case
// name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Esc, EscTest,
                         ::testing::Values(EscCase{"Field", false, false, false},
                                           EscCase{"Button", false, true, false},
                                           EscCase{"FieldWantingAllKeys", false, false, true},
                                           EscCase{"FieldValidEsc", true, false, false},
                                           EscCase{"ButtonValidEsc", true, true, false},
                                           EscCase{"AllKeysValidEsc", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, RefusedValidKeepsAModalDialogOpen) {
  const auto dlg = PixelDialog("Validar");
  auto field = TField::At(*dlg, 101, 10, 10);
  int asked = 0;
  bool allow = false;
  window::DialogActivateArgs args;
  args.bValid = [&](window::TWindow&) {
    ++asked;
    return allow;
  };
  bool refused = true;
  Script script;
  script.WaitForDialog("Validar")
      .Do("end refused", [&] { refused = !dlg->End(5); })
      .Do("close box", [&] { SendMessageA(dlg->hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); })
      .Do("allow", [&] { allow = true; })
      .Do("end", [&] { dlg->End(5); });
  script.Start();
  dlg->Activate(args);
  EXPECT_TRUE(refused);
  // The refused End, the close box and the accepted End each ask once, which makes 3; changing the
  // flag asks nothing.
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(std::any_cast<int>(dlg->nResult), 5);
}

TEST_F(DialogTest, EnterWithoutDefaultButtonMovesToTheNextControl) {
  const auto dlg = PixelDialog("Intro");
  // There is no push button here, so Enter has no default button to press and the focus can move
  // from the first field to the second.
  auto a = TField::At(*dlg, 101, 10, 10);
  auto b = TField::At(*dlg, 102, 30, 10);
  bool onSecond = false;
  Script script;
  script.WaitForDialog("Intro")
      .Key(VK_RETURN)
      .Do("read focus", [&] { onSecond = GetFocus() == b->hWnd; })
      .Do("end", [&] { dlg->End(IDOK); });
  script.Start();
  dlg->Activate();
  EXPECT_TRUE(onSecond);
}

TEST_F(DialogTest, CopyDataReachesAModalDialogAndIsAnsweredZero) {
  const auto dlg = PixelDialog("Panel");
  // Starting from -1 shows that the zero was really answered. WM_COPYDATA has to be sent and not
  // posted, so the answer is there when the step ends.
  LRESULT answer = -1;
  Script script;
  script.WaitForDialog("Panel").Do("copy data", [&] {
    COPYDATASTRUCT data{1002, 0, nullptr};
    answer = SendMessageA(dlg->hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  });
  SendCommand(script, IDCANCEL);
  script.Start();
  dlg->Activate();
  EXPECT_EQ(answer, 0);
}

TEST_F(DialogTest, ModelessDialogRunsInTheLoopAndLeavesTheTableWhenClosed) {
  const auto dlg = PixelDialog("Sin modo");
  auto a = TField::At(*dlg, 101, 10, 10);
  auto b = TField::At(*dlg, 102, 30, 10);
  window::DialogActivateArgs args;
  args.lModal = false;
  // A modeless Activate returns with the window open, so the test needs no script and pumps the
  // messages itself through SYSREFRESH.
  dlg->Activate(args);
  ASSERT_TRUE(dlg->hWnd);
  EXPECT_TRUE(IsWindowVisible(dlg->hWnd));
  EXPECT_EQ(window::OWNDFROMHWND(dlg->hWnd), dlg);
  // Takes the dialog out of the registry and puts it straight back, since the Tab step below needs
  // it there. The check fails if the removal worked but the return did not.
  EXPECT_FALSE(kit::DEREGDIALOG(dlg->hWnd) && !kit::REGDIALOG(dlg->hWnd));

  // Tab reaches the dialog manager through the registry in the loop.
  SetFocus(a->hWnd);
  kit::testing::PostKey(a->hWnd, VK_TAB);
  kit::SYSREFRESH();
  kit::SYSREFRESH();
  EXPECT_EQ(GetFocus(), b->hWnd);

  // The handle is kept apart because closing clears dlg->hWnd, and the checks below still have to
  // ask about the old window.
  const HWND hDlg = dlg->hWnd;
  EXPECT_TRUE(dlg->End(9));
  kit::SYSREFRESH();
  EXPECT_FALSE(IsWindow(hDlg));
  EXPECT_EQ(dlg->hWnd, nullptr);
  EXPECT_EQ(window::OWNDFROMHWND(hDlg), nullptr);
  EXPECT_EQ(std::any_cast<int>(dlg->nResult), 9);
  EXPECT_FALSE(kit::DEREGDIALOG(hDlg));  // Destroy took it out already
}

TEST_F(DialogTest, ModelessCloseRefusedByValidKeepsTheDialog) {
  const auto dlg = PixelDialog("Sin modo validado");
  window::DialogActivateArgs args;
  args.lModal = false;
  bool allow = false;
  // The closure holds the flag by reference, so setting it to true later changes the answer to the
  // second End without activating again.
  args.bValid = [&](window::TWindow&) { return allow; };
  dlg->Activate(args);
  ASSERT_TRUE(dlg->hWnd);
  dlg->End(4);
  kit::SYSREFRESH();
  EXPECT_TRUE(dlg->hWnd && IsWindow(dlg->hWnd));
  allow = true;
  dlg->End(4);
  kit::SYSREFRESH();
  EXPECT_EQ(dlg->hWnd, nullptr);
}

TEST_F(DialogTest, FullModelessRegistryRefusesAnotherDialogWithControls) {
  const size_t capacity = kit::ModelessDialogCapacity();
  const auto first = PixelDialog("Primero");
  auto f1 = TField::At(*first, 101, 10, 10);
  window::DialogActivateArgs args;
  args.lModal = false;
  first->Activate(args);
  ASSERT_TRUE(first->hWnd);
  // The first dialog already fills the single place, so the second one is refused with a message
  // and gets no window.
  kit::SetModelessDialogCapacity(1);

  const auto second = PixelDialog("Segundo");
  auto f2 = TField::At(*second, 101, 10, 10);
  second->Activate(args);
  // The capacity is shared by the whole program and is restored before the checks, because a
  // failed ASSERT leaves the test at once.
  kit::SetModelessDialogCapacity(capacity);
  EXPECT_EQ(second->hWnd, nullptr);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Not possible to create more non-modal Dialogs");
  first->End(IDOK);
  kit::SYSREFRESH();
}

// Esc reaches the dialog manager from the dialog itself (no control has the focus): lValidEsc
// still keeps the dialog open, and without it Esc closes the dialog.
TEST_F(DialogTest, EscWithTheFocusOnTheDialogItselfHonoursValidEsc) {
  for (const bool lValidEsc : {true, false}) {
    const auto dlg = PixelDialog("Escape sin controles");
    dlg->lValidEsc = lValidEsc;
    bool open = false;
    // Held outside the steps so that Esc stays down from the step that presses it until the later
    // one that resets the pointer.
    std::unique_ptr<kit::testing::ScopedModifiers> held;
    Script script;
    script.WaitForDialog("Escape sin controles")
        .Do("focus the dialog", [&] { SetFocus(dlg->hWnd); })
        .Do("press Esc",
            [&] {
              held = std::make_unique<kit::testing::ScopedModifiers>(
                  std::initializer_list<int>{VK_ESCAPE});
              kit::testing::PostKey(dlg->hWnd, VK_ESCAPE);
            })
        .Do("release Esc", [&] { held.reset(); })
        .Do("still open?", [&] { open = dlg->hWnd && IsWindow(dlg->hWnd); })
        .Do("end", [&] {
          if (dlg->hWnd) dlg->End(IDOK);
        });
    script.Start();
    dlg->Activate();
    EXPECT_EQ(open, lValidEsc) << "lValidEsc " << lValidEsc;
    EXPECT_EQ(std::any_cast<int>(dlg->nResult), lValidEsc ? IDOK : IDCANCEL);
  }
}

// A field that takes Esc for itself (as an edit whose change closure refuses the key).
class TEscField : public TField {
 public:
  TEscField() { nDlgCode = DLGC_WANTALLKEYS; }
  // Esc is counted and answered here without reaching the base class; other keys follow the usual
  // path.
  Answer KeyChar(int nKey, LPARAM nFlags) override {
    if (nKey != VK_ESCAPE) return TControl::KeyChar(nKey, nFlags);
    ++escapes;
    return Answer::Number(0);
  }
  int escapes = 0;
};

// lValidEsc ignores Esc, not a later click on the Cancel button.
TEST_F(DialogTest, CancelClickAfterAnEscTheFieldKeptIsNotTakenForEsc) {
  const auto dlg = PixelDialog("Esc y Cancelar");
  dlg->lValidEsc = true;
  auto field = TField::At<TEscField>(*dlg, 101, 10, 10);
  // The button carries IDCANCEL, the same id the dialog manager uses for Esc, so the dialog has to
  // tell the two apart.
  auto cancel = TPush::At(*dlg, IDCANCEL, "Cancelar", 40, 10, [&] { dlg->End(IDCANCEL); });
  Script script;
  script.WaitForDialog("Esc y Cancelar");
  kit::testing::Focus(script, 101);
  kit::testing::WaitForFocus(script, 101);
  // Waiting for the field's count makes sure that Esc has been dealt with before the click begins.
  script.Key(VK_ESCAPE).WaitFor("the field's Esc", [&] { return field->escapes > 0; });
  kit::testing::ClickSlowly(script, IDCANCEL);
  // The empty step gives the click a turn first. The last step ends with IDOK if the dialog is
  // still open, so a final IDCANCEL proves that the click closed it.
  script.Do("settle", [] {}).Do("end", [&] {
    if (dlg->hWnd) dlg->End(IDOK);
  });
  script.Start();
  dlg->Activate();
  EXPECT_EQ(field->escapes, 1);
  EXPECT_EQ(cancel->clicks, 1);
  EXPECT_EQ(std::any_cast<int>(dlg->nResult), IDCANCEL);
}

}  // namespace
