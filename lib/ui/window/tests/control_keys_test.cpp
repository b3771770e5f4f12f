// Enter in a control that takes every key (a field on a folder page, or one that asks for all
// keys): when the field has already moved the focus on, Enter presses the dialog's default button,
// or, without one, a bitmap button with id 1; otherwise nothing is pressed.
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "kit/testing/dialog_steps.h"
#include "kit/testing/script.h"

namespace {

using namespace dialog_test;
using kit::testing::Script;
using window::TDialog;

// A field that takes every key and, like the edit fields, moves to the next control on Enter
// before the control base looks for a button to press.
class TEnterField : public TField {
 public:
  TEnterField() { nDlgCode = DLGC_WANTALLKEYS; }
  Answer KeyChar(int nKey, LPARAM nFlags) override {
    if (nKey == VK_RETURN) {
      ++enters;
      if (lMoveOn && oWnd) oWnd->GoNextCtrl(hWnd);
    }
    return TControl::KeyChar(nKey, nFlags);
  }
  bool lMoveOn = true;
  int enters = 0;
};

// A bitmap button: reached by class name only.
class TBmpButton : public TPush {
 public:
  std::string ClassName() const override { return "TBTNBMP"; }
  bool IsKindOf(std::string_view c) const override {
    return c == "TBTNBMP" || TControl::IsKindOf(c);
  }
};

enum class Buttons { Default, BitmapOne, PlainOnly };

struct EnterCase {
  const char* name;
  Buttons buttons;
  bool moveOn;       // the field moves the focus on before the control base runs
  int pushClicks;    // clicks of the push button 120
  int bitmapClicks;  // clicks of the bitmap button 1 (when there is one)
  int focusAfter;    // the control with the focus afterwards
};

class EnterTest : public DialogTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, EnterPressesTheDefaultButtonOrTheBitmapButtonOne) {
  const EnterCase c = GetParam();
  const auto dlg = PixelDialog("Intro");
  auto field = TField::At<TEnterField>(*dlg, 101, 10, 10);
  field->lMoveOn = c.moveOn;
  auto next = TField::At(*dlg, 102, 30, 10);
  std::shared_ptr<TPush> push;
  std::shared_ptr<TBmpButton> bitmap;
  if (c.buttons == Buttons::BitmapOne) {
    bitmap = TPush::At<TBmpButton>(*dlg, IDOK, "Aceptar", 60, 10);
  } else {
    push = TPush::At(*dlg, 120, "Grabar", 60, 10);
    if (c.buttons == Buttons::Default) push->nStyle |= BS_DEFPUSHBUTTON;
  }
  window::DialogActivateArgs args;
  args.bInit = [&](TDialog& d) {
    if (c.buttons == Buttons::Default) SendMessageA(d.hWnd, DM_SETDEFID, 120, 0);
  };
  int focusAfter = 0;
  bool stillOpen = false;
  Script script;
  script.WaitForDialog("Intro");
  kit::testing::Focus(script, 101);
  kit::testing::WaitForFocus(script, 101);
  script.Key(VK_RETURN)
      .WaitFor("the field's Enter", [&] { return field->enters > 0; })
      .Do("settle", [] {})
      .Do("read",
          [&] {
            focusAfter = GetDlgCtrlID(GetFocus());
            stillOpen = dlg->hWnd && IsWindow(dlg->hWnd);
          })
      .Do("end", [&] { dlg->End(IDCANCEL); });
  script.Start();
  dlg->Activate(args);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(field->enters, 1);
  EXPECT_EQ(push ? push->clicks : 0, c.pushClicks);
  EXPECT_EQ(bitmap ? bitmap->clicks : 0, c.bitmapClicks);
  EXPECT_EQ(focusAfter, c.focusAfter);
  EXPECT_TRUE(stillOpen);  // Enter was never taken for the dialog's own OK
  EXPECT_EQ(std::any_cast<int>(dlg->nResult), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Enter, EnterTest,
    ::testing::Values(EnterCase{"DefaultButton", Buttons::Default, true, 1, 0, 120},
                      EnterCase{"DefaultButtonFocusStayed", Buttons::Default, false, 0, 0, 101},
                      EnterCase{"BitmapButtonOne", Buttons::BitmapOne, true, 0, 1, 102},
                      EnterCase{"BitmapButtonOneFocusStayed", Buttons::BitmapOne, false, 0, 0, 101},
                      EnterCase{"NoButtonToPress", Buttons::PlainOnly, true, 0, 0, 102}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
