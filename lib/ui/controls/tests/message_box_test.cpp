// The message boxes as a person sees them: title, text, buttons, icon and sound of each kind,
// the answer of each button, Escape, the self-closing box, nested boxes, and the layout rules.
#include <gtest/gtest.h>

#include <chrono>

#include "controls/alert.h"
#include "controls/message_box.h"
#include "kit/seam.h"
#include "kit/testing/counting_sound.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/input.h"
#include "kit/testing/recording_boxes.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "xbase/conversions.h"
#include "xbase/registry.h"

namespace {

using controls::AlertButtonId;
using kit::testing::Script;

// What a script saw of an open box.
struct Seen {
  // These values are copied while the box is open, so that a test can check them after it has
  // closed.
  std::string title;
  std::string text;
  int icon = 0;
  std::vector<std::string> buttons;
  HWND focus = nullptr;
  // Compared with focus by value alone once the box is gone; neither handle may be used as a
  // window by then.
  HWND firstButton = nullptr;
  RECT window{};
};

// Has to run while the box is open, on the thread that owns it: GetFocus answers only for the
// calling thread, and the button handles end with the box. The tests therefore call it from a
// script step.
Seen Look(HWND hDlg) {
  Seen seen;
  seen.title = kit::testing::WindowText(hDlg);
  // If no alert is found behind the window, the text stays empty and the icon 0, so a comparison
  // fails instead of reading through nothing.
  if (const auto shown = controls::ShownAlert(hDlg)) {
    seen.text = shown->cText;
    seen.icon = shown->nIcon;
  }
  // Buttons are looked up by number, from 1 to 5, so the captions come in the order of the
  // answers, not of the screen positions. A number without a button is skipped: a box with two
  // buttons gives a list of two.
  for (int n = 1; n <= 5; ++n) {
    if (HWND hButton = GetDlgItem(hDlg, AlertButtonId(n))) {
      seen.buttons.push_back(kit::testing::WindowText(hButton));
    }
  }
  seen.focus = GetFocus();
  seen.firstButton = GetDlgItem(hDlg, AlertButtonId(1));
  GetWindowRect(hDlg, &seen.window);
  return seen;
}

// The members are built from top to bottom and released in reverse, so sound_ must stay above
// useSound_, which refers to it.
class MessageBoxTest : public ::testing::Test {
 protected:
  kit::testing::CountingSound sound_;
  kit::ScopedOverride<kit::Sound> useSound_{sound_};
  // The message functions go through this seam, as the recording tests below show, so real windows
  // open only with the system boxes behind it.
  kit::ScopedOverride<kit::MessageBoxes> useBoxes_{controls::SystemBoxes()};
  // A box that nobody answers would keep its loop running; this bounds the wait for each test.
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

// Opens the box through `show` and, inside its loop, looks at it and presses button `press`
// (0: Escape).
template <typename Show>
Seen RunBox(Show show, int press, decltype(show())* answer) {
  // Filled by the script while show() is still running, and returned once the box is closed.
  Seen seen;
  Script script;
  // Target() is asked inside the step because no box exists yet when the steps are queued.
  script.WaitForDialog().Do("look", [&] { seen = Look(script.Target()); });
  // Buttons count from 1, which leaves 0 free to stand for Escape.
  if (press > 0) {
    script.Press(AlertButtonId(press));
  } else {
    script.Key(VK_ESCAPE);
  }
  // Must come before show(), which does not return until the box closes; a script started after it
  // would have no box to press.
  script.Start();
  *answer = show();
  // Shows that the box ended after the whole script had run, and not earlier by some other way.
  EXPECT_TRUE(script.Finished());
  return seen;
}

// Each box is ended with its first button. The answers are left to the next test; here only the
// look and the sound count.
TEST_F(MessageBoxTest, EachKindShowsItsTitleButtonsIconAndSound) {
  struct Case {
    const char* name;
    // All kinds are wrapped to answer an int, so that those answering nothing or a yes/no value
    // fit in the same table.
    std::function<int()> show;
    std::string title;
    std::vector<std::string> buttons;
    int icon;
    // The value handed to the sound seam. A 0 is still one recorded call, not silence: MSGINFO
    // must add an entry like the others.
    unsigned sound;
  };
  const std::vector<Case> cases = {
      {"MSGSTOP", [] { return controls::MSGSTOP("Parada"); }, "Información", {"Aceptar"}, 1, 48},
      {"MSGALERT",
       [] { return controls::MSGALERT("Cuidado", "Aviso"); },
       "Aviso",
       {"Aceptar"},
       3,
       64},
      {"MSGINFO",
       [] {
         // MSGINFO has no answer to pass on, and RunBox needs a value to store, so the lambda
         // supplies a 0 that nothing checks.
         controls::MSGINFO("Dato");
         return 0;
       },
       "Información",
       {"Aceptar"},
       4,
       0},
      {"MSGYESNO",
       [] { return int(controls::MSGYESNO("¿Seguro?")); },
       "Información",
       {"&Sí", "&No"},
       2,
       32},
      {"MSGRETRYCANCEL",
       [] { return int(controls::MSGRETRYCANCEL("Bloqueado")); },
       "Atención",
       {"&Reintentar", "Cancelar"},
       2,
       32},
      {"MSGNOYES",
       [] { return int(controls::MSGNOYES("¿Borrar?")); },
       "Atención",
       {"&No", "&Sí"},
       2,
       32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder keeps the sounds of all earlier cases, so each case is judged by how much the
    // list grows.
    const size_t beeps = sound_.beeps().size();
    int answer = -1;
    const Seen seen = RunBox(c.show, 1, &answer);
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.icon, c.icon);
    // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_EQ(sound_.beeps().size(), beeps + 1);
    EXPECT_EQ(sound_.beeps().back(), c.sound);
  }
}

// In the two-button kinds the answer follows the position, not the caption. MSGNOYES shows No
// first, so pressing button 1 answers 1 although it says No, and button 2, Sí, answers 0. Escape
// answers 0, the same as the second button.
TEST_F(MessageBoxTest, AnswersFollowTheButtonPressed) {
  struct Case {
    const char* name;
    std::function<int()> show;
    int press;  // 0: Escape
    int expected;
  };
  const std::vector<Case> cases = {
      {"stop pressed", [] { return controls::MSGSTOP("x"); }, 1, 1},
      {"stop escaped", [] { return controls::MSGSTOP("x"); }, 0, 0},
      {"yes", [] { return int(controls::MSGYESNO("x")); }, 1, 1},
      {"no", [] { return int(controls::MSGYESNO("x")); }, 2, 0},
      {"yes/no escaped", [] { return int(controls::MSGYESNO("x")); }, 0, 0},
      {"retry", [] { return int(controls::MSGRETRYCANCEL("x")); }, 1, 1},
      {"cancel", [] { return int(controls::MSGRETRYCANCEL("x")); }, 2, 0},
      {"no first", [] { return int(controls::MSGNOYES("x")); }, 1, 1},
      {"yes second", [] { return int(controls::MSGNOYES("x")); }, 2, 0},
      {"third of three",
       [] {
         // With a list of buttons of its own the alert answers the number pressed, counted from 1,
         // so "c" gives 3.
         return controls::_ALERT("x", std::vector<std::string>{"a", "b", "c"});
       },
       3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No case expects -1, so an answer that was never stored cannot pass for a real one.
    int answer = -1;
    RunBox(c.show, c.press, &answer);
    EXPECT_EQ(answer, c.expected);
  }
}

TEST_F(MessageBoxTest, AlertWithoutButtonsHasItsDefaultsAndAnswersZero) {
  int answer = -1;
  // The button is really pressed, yet the answer is 0; the same press on a box with a button list
  // would answer 1.
  const Seen seen = RunBox([] { return controls::_ALERT("x"); }, 1, &answer);
  EXPECT_EQ(answer, 0) << "no buttons given: always 0";
  EXPECT_EQ(seen.title, "Atención");
  // The caption is read with its accelerator mark, which the plain "Aceptar" of MSGSTOP does not
  // have.
  EXPECT_EQ(seen.buttons, std::vector<std::string>{"&Aceptar"});
  EXPECT_EQ(seen.icon, 1);
  EXPECT_EQ(seen.focus, seen.firstButton) << "a single button takes the focus";
  // The whole list is compared: the fixture is new for each test, so this also proves that the box
  // sounded just once.
  EXPECT_EQ(sound_.beeps(), std::vector<unsigned>{48});
}

TEST_F(MessageBoxTest, TextBreaksAtSemicolonsAndWrapsAtTheMaximumWidth) {
  int answer = -1;
  // The comma drops the empty result of MSGINFO and gives the lambda the int that RunBox needs.
  const Seen lines = RunBox([] { return controls::MSGINFO("uno;dos"), 0; }, 1, &answer);
  EXPECT_EQ(lines.text, "uno\r\ndos");
  // A text the programs put together with values breaks only at "\n\r": a value's ";" shows.
  const Seen value =
      RunBox([] { return kit::ShowBox(kit::BoxKind::Stop, "El campo guarda \"12;50\".\n\rFin"); },
             1, &answer);
  // The pair goes in as "\n\r" and is shown as "\r\n", while the semicolon inside the quotes
  // stays. AlertText gives the same result when its second argument is false.
  EXPECT_EQ(value.text, "El campo guarda \"12;50\".\r\nFin");

  // One word without spaces, far wider than the limit, so that only the maximum width can decide
  // the size of the window.
  const std::string longLine(400, 'W');
  const Seen wide = RunBox([&] { return controls::_ALERT(longLine); }, 1, &answer);
  // 70 to the left of the text, 375 of text at most, 50 to its right and 8 for the window around
  // the client area: 503 in all.
  EXPECT_EQ(wide.window.right - wide.window.left, 70 + 375 + 50 + 8);
}

TEST_F(MessageBoxTest, SelfClosingBoxEndsAfterItsSecondsUnlessPressedFirst) {
  const auto start = std::chrono::steady_clock::now();
  Seen seen;
  // This script looks but presses nothing, so the box can end only through its own timer.
  Script watch;
  watch.WaitForDialog().Do("look", [&] { seen = Look(watch.Target()); });
  watch.Start();
  EXPECT_EQ(controls::_ALERT("Se cierra solo", 1), 0);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // A little less than the full second, to allow for the coarse steps of window timers; the upper
  // bound leaves room for a slow machine.
  EXPECT_GE(elapsed, std::chrono::milliseconds(900));
  EXPECT_LT(elapsed, std::chrono::seconds(5));
  EXPECT_EQ(seen.buttons, std::vector<std::string>{"&Aceptar"});
  EXPECT_EQ(kit::testing::ActiveDialog(), nullptr);

  int answer = -1;
  // Thirty seconds is longer than the fixture's watchdog allows, so the press has to end the box.
  // A pressed self-closing box answers 1, against 0 when its time runs out.
  RunBox([] { return controls::_ALERT("x", 30); }, 1, &answer);
  EXPECT_EQ(answer, 1);
}

TEST_F(MessageBoxTest, BoxesNestWithTheirOwnAnswers) {
  int inner = -1;
  Script script;
  // The inner box is opened from within a step of the outer script, so that step does not return
  // until the inner box has closed. The titles tell each script which box is its own.
  script.WaitForDialog("Fuera").Do("open the inner box", [&] {
    Script innerScript;
    innerScript.WaitForDialog("Dentro").Press(AlertButtonId(2));
    innerScript.Start();
    inner = controls::_ALERT("dentro", std::vector<std::string>{"a", "b"}, "Dentro");
  });
  // Waits for the outer box by title again, so that the press goes to it after the inner one has
  // gone.
  script.WaitForDialog("Fuera").Press(AlertButtonId(1));
  script.Start();
  const int outer = controls::_ALERT("fuera", std::vector<std::string>{"a", "b"}, "Fuera");
  // The two boxes are given different buttons, so that swapped or shared answers would show.
  EXPECT_EQ(inner, 2);
  EXPECT_EQ(outer, 1);
}

// Enter presses the button with the focus (a single button has it from the start; Tab moves it
// on), a caption's accelerator letter presses its button, and the close box closes the box
// without a button.
TEST_F(MessageBoxTest, EnterPressesTheFocusedButtonAndTheCloseBoxAnswersZero) {
  struct Case {
    const char* name;
    std::function<int()> show;
    std::vector<UINT> keys;  // empty (and no letter): the close box
    int expected;
    // Has a default so that cases without a letter can leave it out.
    std::string letter = "";  // an accelerator letter typed after the keys
  };
  // Tab and Enter again answer by position: in the no/yes box Tab moves from No to Sí, the second
  // button, which gives 0. Two Tabs reach the third of three. Letters are typed in lower case
  // although the captions mark capitals, and "s" in the no/yes box picks Sí, so it also gives 0.
  const std::vector<Case> cases = {
      {"stop, Enter", [] { return controls::MSGSTOP("x"); }, {VK_RETURN}, 1},
      {"alert without buttons, Enter", [] { return controls::_ALERT("x"); }, {VK_RETURN}, 0},
      {"self-closing, Enter", [] { return controls::_ALERT("x", 30); }, {VK_RETURN}, 1},
      {"yes/no, Enter", [] { return int(controls::MSGYESNO("x")); }, {VK_RETURN}, 1},
      {"yes/no, Tab Enter", [] { return int(controls::MSGYESNO("x")); }, {VK_TAB, VK_RETURN}, 0},
      {"no/yes, Tab Enter", [] { return int(controls::MSGNOYES("x")); }, {VK_TAB, VK_RETURN}, 0},
      {"three, Tab Tab Enter",
       [] {
         return controls::_ALERT("x", std::vector<std::string>{"a", "b", "c"});
       },
       {VK_TAB, VK_TAB, VK_RETURN},
       3},
      {"yes/no, letter N", [] { return int(controls::MSGYESNO("x")); }, {}, 0, "n"},
      {"no/yes, letter S", [] { return int(controls::MSGNOYES("x")); }, {}, 0, "s"},
      {"retry/cancel, letter R", [] { return int(controls::MSGRETRYCANCEL("x")); }, {}, 1, "r"},
      {"stop, close box", [] { return controls::MSGSTOP("x"); }, {}, 0},
      {"retry/cancel, close box", [] { return int(controls::MSGRETRYCANCEL("x")); }, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    script.WaitForDialog();
    for (const UINT key : c.keys) script.Key(key);
    if (!c.letter.empty()) script.Chars(c.letter);
    if (c.keys.empty() && c.letter.empty()) {
      // Posted rather than sent, so that the step returns before the box handles the message and
      // closes. SC_CLOSE is the command Windows sends for the caption's close box.
      script.Do("close box", [&] { PostMessageA(script.Target(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    }
    script.Start();
    EXPECT_EQ(c.show(), c.expected);
    EXPECT_TRUE(script.Finished());
    // A box left open here would be caught by the next case's WaitForDialog.
    EXPECT_EQ(kit::testing::ActiveDialog(), nullptr);
  }
}

TEST(MessageBoxSeam, InstallPutsTheRealBoxesBehindTheSeamAndRecordingStillWorks) {
  // Empties the seam and keeps what was there, so the next check can pass only if
  // InstallMessageBoxes fills it; the old value goes back at the end.
  kit::MessageBoxes* previous = kit::Seam<kit::MessageBoxes>::Install(nullptr);
  controls::InstallMessageBoxes();
  // Addresses are compared, so SystemBoxes must answer the same object at each call.
  EXPECT_EQ(&kit::Seam<kit::MessageBoxes>::Get(), &controls::SystemBoxes());
  {
    kit::testing::RecordingBoxes boxes;
    boxes.Answer(1);
    // Lives in an inner block so that its end, which puts the system boxes back, comes before the
    // check that follows.
    kit::ScopedOverride<kit::MessageBoxes> recording(boxes);
    EXPECT_TRUE(controls::MSGRETRYCANCEL("Registro bloqueado", "Acceso"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].kind, kit::BoxKind::RetryCancel);
    EXPECT_EQ(boxes.shown()[0].text, "Registro bloqueado");
    EXPECT_EQ(boxes.shown()[0].title, "Acceso");
  }
  EXPECT_EQ(&kit::Seam<kit::MessageBoxes>::Get(), &controls::SystemBoxes());
  kit::Seam<kit::MessageBoxes>::Install(previous);
}

TEST(AlertRules, TextIconAndSoundDefaults) {
  EXPECT_EQ(controls::AlertText("a;b"), "a\r\nb");
  // With false a semicolon is ordinary text, but "\n\r" still breaks the line.
  EXPECT_EQ(controls::AlertText("a;b\n\rc", false), "a;b\r\nc");
  EXPECT_EQ(controls::AlertText("a\n\rb"), "a\r\nb");
  // A break already in Windows order passes through as it is, without being doubled.
  EXPECT_EQ(controls::AlertText("a\r\nb"), "a\r\nb");
  // Without an icon given, the number of buttons decides: one gives icon 1, two give icon 2. A
  // given 3 wins over that, while 9 and 0 are out of range and fall back to 1, even with two
  // buttons.
  EXPECT_EQ(controls::AlertIcon(std::nullopt, 1), 1);
  EXPECT_EQ(controls::AlertIcon(std::nullopt, 2), 2);
  EXPECT_EQ(controls::AlertIcon(3, 2), 3);
  EXPECT_EQ(controls::AlertIcon(9, 2), 1);
  EXPECT_EQ(controls::AlertIcon(0, 1), 1);
  // At both ends the id is 32512 plus the icon's number.
  EXPECT_EQ(controls::AlertIconId(1), 32513);
  EXPECT_EQ(controls::AlertIconId(4), 32516);
}

TEST(AlertRules, LayoutFollowsTheTextAndButtons) {
  // The measures are set by hand, so the results do not depend on the fonts of the machine.
  controls::AlertMeasures m;
  m.nFontHeight = 13;
  m.nWidestLine = 100;
  m.nWidestCaption = 40;
  m.nButtons = 2;
  m.nCaptionHeight = 19;
  // The 26 passed here comes back in nTextHeight with a fixed 15 added: 41.
  const controls::AlertLayout l = controls::LayoutAlert(m, 26);
  EXPECT_EQ(l.nUnit, 16);
  EXPECT_EQ(l.nTextWidth, 110);
  EXPECT_EQ(l.nButtonWidth, 80);
  EXPECT_EQ(l.nButtonHeight, 24);
  // The wider of two needs wins: the text asks for 70 + 110 + 50 = 230, and two buttons at steps
  // of 90 ask for 260. The window adds 8 to that.
  EXPECT_EQ(l.nClientWidth, std::max(70 + 110 + 50, 50 + 180 + 50 - 20));  // 260
  EXPECT_EQ(l.nWindowWidth, 268);
  EXPECT_EQ(l.nTextHeight, 41);
  // The sum is 117; adding the caption's 19 makes a window 136 high.
  EXPECT_EQ(l.nClientHeight, 48 + 41 + 4 + 24);
  EXPECT_EQ(l.nWindowHeight, 117 + 19);
  EXPECT_EQ(l.textRect.top, 32);
  EXPECT_EQ(l.textRect.left, 70);
  EXPECT_EQ(l.textRect.right, 180);
  EXPECT_EQ(l.iconAt.x, 18);
  EXPECT_EQ(l.iconAt.y, 16);
  ASSERT_EQ(l.buttons.size(), 2u);
  // The buttons are set from the right edge, each 80 wide in a step of 90: the second starts at
  // 170, the first at 80, which leaves 10 between them.
  EXPECT_EQ(l.buttons[1].left, 260 - 90);
  EXPECT_EQ(l.buttons[0].left, 260 - 180);
  EXPECT_EQ(l.buttons[0].top, 117 - 16 - 24);

  m.lTouch = true;
  EXPECT_EQ(controls::LayoutAlert(m, 26).nUnit, 34);
  // The text is cut to 375, and 70 + 375 + 50 + 8 = 503 matches the width of the real box tested
  // above.
  m.nWidestLine = 1000;
  EXPECT_EQ(controls::LayoutAlert(m, 26).nWindowWidth, 503);
}

TEST(AlertRules, MeasuredTextGrowsWithItsLines) {
  HDC hDC = CreateCompatibleDC(nullptr);
  // A stock font belongs to Windows, so it is not deleted at the end as the device context is.
  HFONT hFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const auto one = controls::MeasureAlert(hDC, hFont, "uno dos", {"&Aceptar"});
  const auto two = controls::MeasureAlert(hDC, hFont, controls::AlertText("uno;dos"), {"&Aceptar"});
  // Three long words that cannot share a line of 375 pixels, so the text must take at least three
  // lines.
  const auto wrapped = controls::MeasureAlert(
      hDC, hFont, std::string(60, 'x') + " " + std::string(60, 'y') + " " + std::string(60, 'z'),
      {"&Aceptar"});
  DeleteDC(hDC);
  EXPECT_GT(two.nTextHeight, one.nTextHeight);
  // Broken in two, the text is only as wide as its longer word.
  EXPECT_LT(two.nTextWidth, one.nTextWidth);
  EXPECT_EQ(wrapped.nTextWidth, 375);
  // The fixed 15 is taken off first, because only the remainder grows with the number of lines.
  EXPECT_GE(wrapped.nTextHeight - 15, 3 * (one.nTextHeight - 15));
}

}  // namespace

namespace {

TEST(MessageBoxSeam, BoxesCalledByNameTakeAnyValueAsText) {
  xb::FunctionRegistry registry;
  controls::RegisterMessageBoxFunctions(registry);
  kit::testing::RecordingBoxes boxes;
  // One answer for each call below, in order, given as the number of the button pressed.
  boxes.Answer(1).Answer(2).Answer(1);
  kit::ScopedOverride<kit::MessageBoxes> recording(boxes);
  EXPECT_EQ(registry.Call("MSGYESNO", {xb::Value("¿Seguir?")}).AsLogical(), true);
  // The name is found in lower case too, and the number 12 is accepted as text. Button 2 comes
  // back as false.
  EXPECT_EQ(registry.Call("msgnoyes", {xb::Value(12), xb::Value("Título")}).AsLogical(), false);
  // Called without arguments, MSGINFO still shows a box with an empty text and answers nil.
  EXPECT_TRUE(registry.Call("MSGINFO", {}).IsNil());
  ASSERT_EQ(boxes.shown().size(), 3u);
  EXPECT_EQ(boxes.shown()[0].kind, kit::BoxKind::YesNo);
  EXPECT_EQ(boxes.shown()[1].kind, kit::BoxKind::NoYes);
  // Compared with the library's own conversion, so this test does not fix how a number is written.
  EXPECT_EQ(boxes.shown()[1].text, xb::CValToChar(xb::Value(12)));
  EXPECT_EQ(boxes.shown()[1].title, "Título");
  EXPECT_EQ(boxes.shown()[2].kind, kit::BoxKind::Info);
  EXPECT_EQ(boxes.shown()[2].text, "");
}

}  // namespace
