// TGet in a real dialog: keys posted through the dialog's loop into pictures, the value written
// back when the focus leaves, the move to the next field, validation, the spinner and clipboard.
#include <gtest/gtest.h>

#include "edit_test_support.h"
#include "kit/clipboard.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/fixed_screen.h"
#include "kit/testing/scripted_dialogs.h"
#include "kit/visual_styles.h"
#include "kit/testing/input.h"
#include "window/tget.h"

namespace {

using edit_test::Describe;
using edit_test::EditDialogTest;
using edit_test::Variable;
using window::TGet;

// The arguments of a field on row nRow (30 pixels a row) of the dialog.
window::GetArgs GetArgsAt(window::TDialog& dialog, const Variable& var, int nRow,
                          const std::string& cPicture = "") {
  // Rows start at pixels 10, 40, 70 and so on. With a height of 22 this leaves 8 pixels between
  // neighbours, so fields on different rows do not overlap. The block ties the field to the test's
  // variable, which the tests read directly to see what was stored.
  window::GetArgs args;
  args.nRow = nRow * 30 + 10;
  args.nCol = 10;
  args.lPixel = true;
  args.nWidth = 140;
  args.nHeight = 22;
  args.bSetGet = var.Block();
  args.oWnd = &dialog;
  args.cPicture = cPicture;
  return args;
}

std::shared_ptr<TGet> NewGet(window::TDialog& dialog, const Variable& var, int nRow,
                             const std::string& cPicture = "") {
  return TGet::New(GetArgsAt(dialog, var, nRow, cPicture));
}

// Text and value are kept apart because they differ: the window may show "42 " while the variable
// holds the number 42. The name becomes part of the test's name, so it has to be unique and made
// of letters and digits.
struct GetTypingCase {
  const char* name;
  const char* picture;
  xb::Value value;
  const char* keys;
  const char* shown;   // the window text after the keys
  const char* stored;  // the variable after the focus left (Describe)
  size_t beeps;
};

class EditTypingTest : public EditDialogTest,
                       public ::testing::WithParamInterface<GetTypingCase> {};

// The second field exists to take the focus, since leaving the first one is what writes its value
// back. The text is read after the keys have settled but before the test moves the focus itself.
TEST_P(EditTypingTest, KeysThroughTheDialogLoopReachTheVariable) {
  const GetTypingCase& c = GetParam();
  Variable var(c.value);
  Variable other(xb::Value("otro      "));
  auto field = NewGet(*dialog, var, 0, c.picture);
  auto next = NewGet(*dialog, other, 1);
  std::string shown;
  Focus(*field);
  Type(c.keys);
  Settle();
  script.Do("read", [&] { shown = kit::testing::WindowText(field->hWnd); });
  Focus(*next);
  Settle();
  Run();
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(Describe(*var), c.stored);
  EXPECT_EQ(sound.beeps().size(), c.beeps);
}

// BackspaceOverALiteral depends on where {END} stops in a full text: on the last position, not
// after it. In "12:30" the cursor is on the 0, so the first backspace removes the 3 and gives
// "12:0 ". The second jumps over the colon, removes the 2 and lets the 0 close up, which gives
// "10:  ".
const GetTypingCase kTypingCases[] = {
    {"UpperCase", "@!", xb::Value("abc  "), "xy", "XYC  ", "C:XYC  ", 0},
    {"DigitsRefuseLetters", "999", xb::Value::Number(7, 3, 0), "4a2", "42 ", "N:42", 1},
    {"DateSkipsItsLiteralsAndMovesOnWhenFull", "99-99-9999", xb::Value(xb::Date()), "31012012",
     "31-01-2012", "D:20120131", 0},
    {"EuropeanCommaJumpsToTheDecimals", "@E 999.9", xb::Value::Number(12.5, 5, 1), "3,7", "  3,7",
     "N:3.7", 0},
    {"LiteralsOfRAreSkippedBothWays", "@R 99:99", xb::Value("1230"), "{RIGHT}{RIGHT}5{LEFT}{LEFT}4",
     "14:50", "C:1450", 0},
    {"BackspaceOverALiteral", "@R 99:99", xb::Value("1230"), "{END}{BS}{BS}", "10:  ", "C:10  ", 0},
    {"KClearsOnTheFirstKey", "@K", xb::Value("hello"), "x", "x    ", "C:x    ", 0},
    {"InsertShiftsTheRest", "", xb::Value("abcde"), "{INS}X", "Xabcd", "C:Xabcd", 0},
    {"HomeAndEnd", "", xb::Value("ab   "), "{END}c{HOME}z", "zbc  ", "C:zbc  ", 0},
    {"DeleteClosesUp", "", xb::Value("abcde"), "{RIGHT}{DEL}", "acde ", "C:acde ", 0},
    // Ctrl+Backspace: the key deletes, its character (127) is no text.
    {"CtrlBackspaceLeavesNoControlCharacter", "", xb::Value("abc  "), "{END}{BS}\x7f", "ab   ",
     "C:ab   ", 0},
};

// The generator must return a valid and unique test name for each case, which is why the names in
// the table have no spaces.
INSTANTIATE_TEST_SUITE_P(Pictures, EditTypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditDialogTest, FullFieldMovesToTheNextFieldUnlessConfirmIsOn) {
  Variable date{xb::Value(xb::Date())};
  Variable number(xb::Value::Number(0, 3, 0));
  Variable other(xb::Value("otro      "));
  auto dateField = NewGet(*dialog, date, 0, "99-99-9999");
  auto numberField = NewGet(*dialog, number, 1, "999");
  auto next = NewGet(*dialog, other, 2);
  bool dateMovedOn = false;
  bool numberStayed = false;
  Focus(*dateField);
  Type("29022012");
  Settle();
  script.Do("read", [&] { dateMovedOn = GetFocus() == numberField->hWnd; });
  // Switched on from within the script, so that it takes effect after the date field has been seen
  // to move on. A direct call at this point would come before Run and would already cover the
  // date.
  script.Do("confirm on", [] { xb::settings::SetConfirm(true); });
  Focus(*numberField);
  Type("123");
  Settle();
  script.Do("read", [&] { numberStayed = GetFocus() == numberField->hWnd; });
  Focus(*next);
  Settle();
  Run();
  EXPECT_TRUE(dateMovedOn);
  EXPECT_EQ(Describe(*date), "D:20120229");
  EXPECT_TRUE(numberStayed);  // confirm on: it only beeps
  // The single beep belongs to the number: filling the date moved the focus on without a sound.
  EXPECT_EQ(sound.beeps().size(), 1u);
  EXPECT_EQ(Describe(*number), "N:123");
}

TEST_F(EditDialogTest, ValidRefusingKeepsTheFocusUntilTheValueIsMended) {
  Variable amount(xb::Value::Number(0, 4, 0));
  Variable other(xb::Value("otro      "));
  int validations = 0;
  window::GetArgs args = GetArgsAt(*dialog, amount, 0, "9999");
  // The block receives the field as a plain TWindow. The cast holds because these arguments are
  // used to create a TGet and nothing else.
  args.bValid = [&](window::TWindow& w) {
    ++validations;
    return static_cast<TGet&>(w).Value().NumberOr(0) <= 100;
  };
  auto field = TGet::New(args);
  auto next = NewGet(*dialog, other, 1);
  bool stayed = false;
  bool movedOn = false;
  Focus(*field);
  Type("150{TAB}");
  Settle();
  script.Do("read", [&] { stayed = GetFocus() == field->hWnd; });
  // The refused 150 is still in the field when these keys arrive. The 5 replaces it instead of
  // being added to it, so the second attempt to leave validates 50.
  Type("50{TAB}");
  Settle();
  script.Do("read", [&] { movedOn = GetFocus() == next->hWnd; });
  Run();
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(movedOn);
  EXPECT_EQ(Describe(*amount), "N:50");
  // Each attempt to leave must have asked at least once. The exact number is left open, as the
  // test does not depend on it.
  EXPECT_GE(validations, 2);
}

TEST_F(EditDialogTest, ChangeClosureRejectsCharactersAndArrowsMoveBetweenFields) {
  Variable digits(xb::Value::Number(0, 3, 0));
  Variable other(xb::Value("otro      "));
  window::GetArgs args = GetArgsAt(*dialog, digits, 0, "999");
  std::vector<int> keysSeen;
  // Answering false refuses the character, which then beeps and does not reach the text. A call
  // without a key would be recorded as -1 and would make the comparison of keysSeen fail.
  args.bChange = [&](std::optional<int> nKey, std::optional<LPARAM>, window::TControl*) {
    keysSeen.push_back(nKey.value_or(-1));
    return nKey != '7';  // no sevens
  };
  auto field = TGet::New(args);
  auto next = NewGet(*dialog, other, 1);
  bool downMoved = false;
  bool upCameBack = false;
  Focus(*field);
  Type("17{BS}");
  Settle();
  Type("{DOWN}");
  Settle();
  script.Do("read", [&] { downMoved = GetFocus() == next->hWnd; });
  Type("{UP}");
  Settle();
  script.Do("read", [&] { upCameBack = GetFocus() == field->hWnd; });
  Focus(*next);
  Settle();
  Run();
  EXPECT_EQ(Describe(*digits), "N:0");  // "1", the 7 refused, then backspace
  EXPECT_EQ(sound.beeps().size(), 1u);
  // Backspace is reported to the block like a typed character, and a refused key is listed as
  // well. The arrows that change fields do not appear.
  EXPECT_EQ(keysSeen, (std::vector<int>{'1', '7', VK_BACK}));
  EXPECT_TRUE(downMoved);
  EXPECT_TRUE(upCameBack);
}

TEST_F(EditDialogTest, BadDateSoundsAToneAndKeepsTheFocus) {
  Variable date(xb::Value(xb::MakeDate(2012, 1, 31)));
  Variable other(xb::Value("otro      "));
  auto field = NewGet(*dialog, date, 0, "99-99-9999");
  auto next = NewGet(*dialog, other, 1);
  bool stayed = false;
  std::string shown;
  Focus(*field);
  // Four digits overwrite day and month and leave the year alone, so 31-01-2012 becomes the
  // impossible 31-02-2012.
  Type("3102");  // 31-02-2012
  Focus(*next);
  Settle();
  script.Do("read", [&] {
    stayed = GetFocus() == field->hWnd;
    shown = kit::testing::WindowText(field->hWnd);
  });
  Run();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(shown, "31-02-2012");
  // An assertion and not an expectation, because the next line reads the first element. The bad
  // date is announced by a tone, which is recorded separately from the beeps of refused keys.
  ASSERT_FALSE(sound.tones().empty());
  EXPECT_EQ(sound.tones()[0].frequency, 100);
  EXPECT_EQ(Describe(*date), "D:20120131");  // a bad date never reaches the variable
}

TEST_F(EditDialogTest, SpinnerStepsStopAtTheBounds) {
  Variable number(xb::Value::Number(2, 3, 0));
  Variable date(xb::Value(xb::MakeDate(2012, 1, 31)));
  window::GetArgs args = GetArgsAt(*dialog, number, 0, "999");
  args.lSpinner = true;
  args.bMin = [] { return xb::Value(0); };
  args.bMax = [] { return xb::Value(3); };
  int changes = 0;
  args.bChange = [&](std::optional<int>, std::optional<LPARAM>, window::TControl*) { ++changes; };
  auto field = TGet::New(args);
  auto dateField = NewGet(*dialog, date, 1, "99-99-9999");
  std::vector<std::string> seen;
  DWORD selStart = 0;
  DWORD selEnd = 0;
  Focus(*field);
  // From 2 the first step reaches the upper bound 3 and the second is refused with a beep. Of the
  // four steps down, three lead to 0 and the last is refused. That makes 1 + 3 changes and two
  // beeps.
  for (int i = 0; i < 2; ++i) {
    script.Do("arrow up", [&] { SendMessageA(field->hWnd, WM_VSCROLL, SB_LINEUP, 0); });
  }
  // The variable is read while the field still has the focus: a spinner step stores its value at
  // once, unlike typed keys, which wait until the field is left.
  script.Do("read", [&] { seen.push_back(Describe(*number)); });
  for (int i = 0; i < 4; ++i) {
    script.Do("arrow down", [&] { SendMessageA(field->hWnd, WM_VSCROLL, SB_LINEDOWN, 0); });
  }
  script.Do("read", [&] { seen.push_back(Describe(*number)); });
  Focus(*dateField);
  script.Do("month", [&] {
    dateField->SetPos(4);  // the month of dd-mm-yyyy
    // January 31st plus one month has no counterpart in February, so the day is brought back to
    // the last one of the month, the 29th in 2012.
    dateField->Inc();
    SendMessageA(dateField->hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                 reinterpret_cast<LPARAM>(&selEnd));
  });
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"N:3", "N:0"}));
  EXPECT_EQ(sound.beeps().size(), 2u);  // one step beyond each bound
  EXPECT_EQ(changes, 4);                // the steps that changed the value
  EXPECT_EQ(Describe(*date), "D:20120229");
  // The stepped part of the date is left selected. EM_GETSEL counts from 0 with the end excluded,
  // so 3 to 5 is the month, whereas SetPos above counts from 1.
  EXPECT_EQ(selStart, 3u);
  EXPECT_EQ(selEnd, 5u);
}

TEST_F(EditDialogTest, PasswordReadOnlyAndClipboard) {
  Variable secret(xb::Value("abc     "));
  Variable fixed(xb::Value("fijo  "));
  Variable digits(xb::Value::Number(0, 3, 0));
  window::GetArgs args = GetArgsAt(*dialog, secret, 0);
  args.lPassword = true;
  auto password = TGet::New(args);
  // The same arguments serve for the second field, so whatever must differ has to be reset,
  // lPassword included. The row is given directly in pixels here, matching row 1 of GetArgsAt.
  args.nRow = 40;
  args.bSetGet = fixed.Block();
  args.lPassword = false;
  args.lReadOnly = true;
  auto readOnly = TGet::New(args);
  auto numberField = NewGet(*dialog, digits, 3, "999");
  std::string stars;
  std::string fixedShown;
  Focus(*password);
  script.Do("read", [&] { stars = kit::testing::WindowText(password->hWnd); });
  Focus(*readOnly);
  Type("zz{DEL}");
  script.Do("cut", [&] {
    readOnly->SelectAll();
    readOnly->Cut();
    fixedShown = kit::testing::WindowText(readOnly->hWnd);
  });
  Focus(*numberField);
  // Pasted text goes through the picture character by character: the a is dropped and 1 and 2
  // remain, giving 12.
  script.Do("paste", [&] { numberField->Paste("1a2"); });
  Focus(*password);
  Settle();
  Run();
  // Only the three letters are masked; the five trailing blanks of the value produce no stars.
  EXPECT_EQ(stars, "***");
  EXPECT_EQ(fixedShown, "fijo  ");
  EXPECT_EQ(Describe(*fixed), "C:fijo  ");
  // One box in all: the cut raises it, while typing and Delete in the read-only field are ignored
  // without a message.
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Este campo es de sólo lectura");
  EXPECT_EQ(boxes.shown()[0].title, "No puede cortar");
  EXPECT_EQ(Describe(*digits), "N:12");
}

TEST_F(EditDialogTest, TheWindowsOwnPasteAndUndoGoThroughThePicture) {
  Variable date{xb::Value(xb::Date())};
  Variable other(xb::Value("otro      "));
  auto field = NewGet(*dialog, date, 0, "99-99-9999");
  auto next = NewGet(*dialog, other, 1);
  std::vector<std::string> shown;
  Focus(*field);
  script.Do("paste and undo", [&] {
    // A failing ASSERT inside the lambda leaves just this step, not the test. The list would then
    // be too short, and the comparison after Run would fail.
    ASSERT_TRUE(kit::ClipboardSetText("31012012"));
    SendMessageA(field->hWnd, WM_PASTE, 0, 0);
    shown.push_back(kit::testing::WindowText(field->hWnd));
    SendMessageA(field->hWnd, WM_UNDO, 0, 0);
    shown.push_back(kit::testing::WindowText(field->hWnd));
    ASSERT_TRUE(kit::ClipboardSetText(" 2902 "));  // trimmed, then typed from the cursor
    SendMessageA(field->hWnd, WM_PASTE, 0, 0);
    shown.push_back(kit::testing::WindowText(field->hWnd));
  });
  // Continues where the second paste stopped. "2902" filled day and month, so these digits become
  // the year.
  Type("2012");
  Focus(*next);
  Settle();
  Run();
  EXPECT_EQ(shown, (std::vector<std::string>{"31-01-2012", "  -  -    ", "29-02-    "}));
  EXPECT_EQ(Describe(*date), "D:20120229");
}

TEST_F(EditDialogTest, SelFileStoresTheChosenName) {
  kit::testing::ScriptedDialogs dialogs;
  // Replaces the common dialogs for the rest of the test, so SelFile asks the scripted object and
  // no real file dialog opens. It has to stay in place until Run has finished.
  kit::ScopedOverride<kit::CommonDialogs> dialogsOverride(dialogs);
  Variable name(xb::Value(std::string(20, ' ')));
  auto field = NewGet(*dialog, name, 0);
  script.Do("choose", [&] {
    field->SelFile();  // cancelled: nothing changes
    dialogs.file = "C:\\datos\\a.dbf";
    field->SelFile("*.dbf");
  });
  Run();
  // The cancelled call counts as a request too. It also shows the defaults that apply when SelFile
  // gets no filter.
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(dialogs.fileRequests[0].cFilter, "*.*");
  EXPECT_EQ(dialogs.fileRequests[0].cTitle, "Por favor, seleccione un fichero");
  EXPECT_EQ(dialogs.fileRequests[1].cFilter, "*.dbf");
  // The first "C:" is the type mark added by Describe and the second is the drive. The chosen name
  // replaces the 20 blanks without being padded to their length.
  EXPECT_EQ(Describe(*name), "C:C:\\datos\\a.dbf");
  EXPECT_EQ(window::LASTDAY(xb::MakeDate(2012, 2, 10)), 29);
  EXPECT_EQ(window::LASTDAY(xb::MakeDate(2013, 2, 10)), 28);
}

TEST_F(EditDialogTest, ClickInAnEmptyDateGoesToItsFirstPosition) {
  Variable date{xb::Value(xb::Date())};
  Variable other(xb::Value("otro      "));
  auto field = NewGet(*dialog, date, 0, "99-99-9999");
  auto next = NewGet(*dialog, other, 1);
  // Starts at a value the test does not expect, so a 0 has to come from EM_GETSEL.
  DWORD selStart = 99;
  int nPos = 0;
  std::string shown;
  // The focus is put elsewhere first, so that the click itself brings it to the date field. The
  // click is posted, which is why Settle must come before the reading.
  Focus(*next);
  script.Do("click", [&] { kit::testing::PostClick(field->hWnd, 100, 8); });
  Settle();
  script.Do("read", [&] {
    SendMessageA(field->hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), 0);
    shown = kit::testing::WindowText(field->hWnd);
    nPos = field->nPos;
  });
  Focus(*next);
  Run();
  EXPECT_EQ(shown, "  -  -    ");  // the field's own picture, not a collapsed " / / "
  EXPECT_EQ(selStart, 0u);
  // nPos counts from 1 and the window's selection from 0, so 1 and 0 name the same first position.
  EXPECT_EQ(nPos, 1);
}

}  // namespace

namespace {

TEST_F(EditDialogTest, RedefinedFieldsBindToTheDialogAndLoseTheSunkenEdgeWithoutStyles) {
  // Fixes the answer about visual styles for this test, so the expected borders do not depend on
  // the machine's theme.
  kit::testing::FixedVisualStyles plain(false, false);
  kit::ScopedOverride<kit::VisualStyles> stylesOverride(plain);
  Variable nothing{xb::Value()};
  Variable number(xb::Value::Number(5, 2, 0));
  window::GetRedefineArgs args;
  args.bSetGet = nothing.Block();
  args.oWnd = dialog.get();
  auto text = TGet::ReDefine(301, args);
  // The same arguments are changed for the second control after the first has been made from them.
  // Picture and spinner are set only now, so they belong to control 302 alone.
  args.bSetGet = number.Block();
  args.cPicture = "99";
  args.lSpinner = true;
  auto spin = TGet::ReDefine(302, args);
  Variable plainText(xb::Value("sin borde "));
  window::GetArgs borderless = GetArgsAt(*dialog, plainText, 4);
  borderless.lNoBorder = true;
  auto noBorder = TGet::New(borderless);
  // Starts with the very bit that is expected to be absent. If the reading step did not run, the
  // check for a missing border would fail instead of passing on a zero.
  LONG_PTR noBorderStyle = WS_BORDER;
  LONG_PTR style = 0;
  LONG_PTR exStyle = 0;
  bool hasBar = false;
  Focus(*text);
  Type("hola");
  script.Do("read", [&] {
    style = GetWindowLongPtrA(text->hWnd, GWL_STYLE);
    exStyle = GetWindowLongPtrA(text->hWnd, GWL_EXSTYLE);
    hasBar = spin->oVScroll != nullptr;
    noBorderStyle = GetWindowLongPtrA(noBorder->hWnd, GWL_STYLE);
  });
  Focus(*spin);
  script.Do("up", [&] { SendMessageA(spin->hWnd, WM_VSCROLL, SB_LINEUP, 0); });
  Run();
  // The four letters and 26 blanks make up the width of 30.
  EXPECT_EQ(Describe(*nothing), "C:hola" + std::string(26, ' '));  // NIL became 30 blanks
  EXPECT_EQ(text->nTipoTeclado, "C");
  EXPECT_EQ(spin->nTipoTeclado, "N");
  EXPECT_TRUE(style & WS_BORDER);
  EXPECT_FALSE(exStyle & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(noBorderStyle & WS_BORDER);  // lNoBorder: no frame at all
  EXPECT_TRUE(hasBar);
  EXPECT_EQ(Describe(*number), "N:6");
}

}  // namespace

namespace {

TEST_F(EditDialogTest, ClipboardFailuresLeaveTheTextAsItWas) {
  Variable text(xb::Value("abcdef"));
  Variable other(xb::Value("otro      "));
  auto field = NewGet(*dialog, text, 0);
  auto next = NewGet(*dialog, other, 1);
  std::vector<std::string> shown;
  std::optional<std::string> copied;
  Focus(*field);
  script.Do("cut and paste while another program holds the clipboard", [&] {
    // The holder lives until the end of this lambda, so the cut and the paste both meet a
    // clipboard they cannot open, and the next step finds it free again.
    edit_test::ClipboardHolder holder;
    field->SetSel(0, 3);
    field->Cut();
    shown.push_back(kit::testing::WindowText(field->hWnd));
    // Selected anew so that the paste has something to lose: a paste that removed the selection
    // before reading the clipboard would leave "def   ".
    field->SetSel(0, 3);
    SendMessageA(field->hWnd, WM_PASTE, 0, 0);  // the window's own paste
    shown.push_back(kit::testing::WindowText(field->hWnd));
  });
  script.Do("cut again", [&] {
    field->SetSel(0, 3);
    field->Cut();
    shown.push_back(kit::testing::WindowText(field->hWnd));
    copied = kit::ClipboardGetText();
  });
  Focus(*next);
  Settle();
  Run();
  // The failed cut must not delete what it could not copy, and the failed paste must keep the
  // selected text. The third entry is the successful cut, with the rest closed up and padded to
  // six characters.
  EXPECT_EQ(shown, (std::vector<std::string>{"abcdef", "abcdef", "def   "}));
  // One message for the refused cut and one for the refused paste; the later cut adds none.
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, "El portapapeles no está disponible");
  EXPECT_EQ(boxes.shown()[1].text, "El portapapeles no está disponible");
  EXPECT_EQ(copied, "abc");
  EXPECT_EQ(Describe(*text), "C:def   ");
}

TEST_F(EditDialogTest, CallsOnAFieldWithoutFocusLeaveItsNextEditIntact) {
  Variable number(xb::Value::Number(5, 3, 0));
  Variable other(xb::Value("otro      "));
  auto field = NewGet(*dialog, number, 0, "999");
  auto next = NewGet(*dialog, other, 1);
  std::string afterStep;
  std::string typed;
  std::string onFocus;
  Focus(*next);
  script.Do("program", [&] {
    field->SetPos(1);
    // The step goes straight to the variable, 5 to 6, without the field ever being focused. It
    // must not leave an edit half open, or the 7 typed next would join the old digits instead of
    // replacing them.
    field->Inc();  // 6, the field not focused
    afterStep = Describe(*number);
  });
  Focus(*field);
  Type("7");  // the first key of a number replaces it
  Focus(*next);
  Settle();
  // The variable is changed to 300 behind the field's back. The field's own text is out of date
  // until the focus returns and it reads the variable again.
  script.Do("program", [&] {
    typed = Describe(*number);
    *number.value = xb::Value::Number(300, 3, 0);  // no Refresh
  });
  Focus(*field);
  script.Do("read", [&] { onFocus = kit::testing::WindowText(field->hWnd); });
  // Backspace at the end of 300 leaves 30. Had the edit started from the old 7, the stored value
  // would show it.
  Type("{END}{BS}");
  Focus(*next);
  Settle();
  Run();
  EXPECT_EQ(afterStep, "N:6");
  EXPECT_EQ(typed, "N:7");
  EXPECT_EQ(onFocus, "300");  // the edit starts from the variable as it is now
  EXPECT_EQ(Describe(*number), "N:30");
}

}  // namespace

namespace {

// Shift with a key, as the window gets it while Shift is held.
void SendShifted(HWND hWnd, UINT vk) {
  // Shift counts as held until the function returns. The messages are sent and not posted, so the
  // window handles both before the modifier is released; posted keys would be read later, without
  // Shift.
  kit::testing::ScopedModifiers shift{VK_SHIFT};
  SendMessageA(hWnd, WM_KEYDOWN, vk, 1);
  SendMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
}

TEST_F(EditDialogTest, ShiftArrowsSelectAndShiftDeleteCuts) {
  Variable text(xb::Value("abcdef"));
  Variable other(xb::Value("otro      "));
  auto field = NewGet(*dialog, text, 0);
  auto next = NewGet(*dialog, other, 1);
  std::string selected;
  std::string shown;
  std::optional<std::string> copied;
  Focus(*field);
  script.Do("shift right twice", [&] {
    SendShifted(field->hWnd, VK_RIGHT);
    SendShifted(field->hWnd, VK_RIGHT);
    selected = field->GetSel();
  });
  // X takes the place of the selected "ab", which leaves "Xcdef " for the next step.
  Type("X");  // typed over the selection
  script.Do("shift delete", [&] {
    // Positions 1 to 3, end excluded, cover "cd". Shift+Delete must both copy these and remove
    // them, so the text and the clipboard are read together.
    field->SetSel(1, 3);
    SendShifted(field->hWnd, VK_DELETE);
    shown = kit::testing::WindowText(field->hWnd);
    copied = kit::ClipboardGetText();
  });
  Focus(*next);
  Settle();
  Run();
  EXPECT_EQ(selected, "ab");
  EXPECT_EQ(shown, "Xef   ");
  EXPECT_EQ(copied, "cd");
  EXPECT_EQ(Describe(*text), "C:Xef   ");
}

}  // namespace
