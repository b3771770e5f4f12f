// TMultiGet in a real dialog: line functions, Enter as a new line, the variable, a read-only
// memo and its context menu, find, clipboard commands and the print of its lines.
#include <gtest/gtest.h>

#include "edit_test_support.h"
#include "kit/clipboard.h"
#include "kit/common_dialogs.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/input.h"
#include "kit/testing/scripted_dialogs.h"
#include "window/edit_menu.h"
#include "window/edit_print.h"
#include "window/tmultiget.h"

namespace {

using edit_test::Describe;
using edit_test::EditDialogTest;
using edit_test::Variable;
using window::EditCommand;
using window::TMultiGet;

// The arguments of a memo at pixel row nRow of the dialog.
window::MultiGetArgs MemoArgsAt(window::TDialog& dialog, const Variable& var, int nRow = 10) {
  window::MultiGetArgs args;
  args.nRow = nRow;
  args.nCol = 10;
  args.lPixel = true;
  args.nWidth = 300;
  args.nHeight = 100;
  // The block shares ownership of the variable's value, so what the memo stores is what the test
  // reads back.
  args.bSetGet = var.Block();
  args.oWnd = &dialog;
  return args;
}

// A second memo in the same dialog needs its own nRow: the default memo covers pixel rows 10 to
// 110, so callers place the next one at 120.
std::shared_ptr<TMultiGet> NewMemo(window::TDialog& dialog, const Variable& var,
                                   bool lReadOnly = false, int nRow = 10) {
  window::MultiGetArgs args = MemoArgsAt(dialog, var, nRow);
  args.lReadOnly = lReadOnly;
  return TMultiGet::New(args);
}

// A popup that records what it was offered and chooses as told.
class RecordingPopup final : public window::EditPopupMenu {
 public:
  std::optional<EditCommand> choice;
  std::vector<window::EditMenuItem> offered;
  std::optional<EditCommand> Open(HWND, int, int,
                                  const std::vector<window::EditMenuItem>& aItems) override {
    // The list is copied because the tests look at it after the dialog has ended, when the
    // caller's vector may be gone.
    offered = aItems;
    return choice;
  }
};

// A print layer that records pages and lines.
class RecordingPrinter final : public window::MemoPrinter {
 public:
  bool ready = true;
  std::vector<std::vector<std::string>> pages;
  // One flat list over all pages, unlike pages, so its index goes on counting across a page break.
  std::vector<int> rows;
  bool ended = false;
  bool Installed() const override { return true; }
  bool PrintBegin(const std::string& cDocument) override {
    document = cDocument;
    return ready;
  }
  int RowHeight() override { return 100; }
  void PageBegin() override { pages.emplace_back(); }
  void Say(int nRow, int, const std::string& cText) override {
    // PageBegin must have run first, since back() on an empty vector is undefined.
    pages.back().push_back(cText);
    rows.push_back(nRow);
  }
  void PageEnd() override {}
  void PrintEnd() override { ended = true; }
  std::string document;
};

TEST_F(EditDialogTest, MemoLineFunctions) {
  Variable text(xb::Value("uno\r\ndos\r\ntres"));
  auto memo = NewMemo(*dialog, text);
  int lines = 0, index1 = 0, index2 = 0, beyond = 0, row = 0, col = 0, rowAfterGoTo = 0;
  std::string line2, line4, selected;
  // Do only queues the step. It runs inside the dialog's loop once Run starts, so the results
  // leave through locals captured by reference and are checked afterwards.
  script.Do("read", [&] {
    lines = memo->GetLineCount();
    line2 = memo->GetLine(2);
    line4 = memo->GetLine(4);
    index1 = memo->LineIndex(1);
    index2 = memo->LineIndex(2);
    beyond = memo->LineIndex(5);
    memo->SetSel(10);  // the first character of the third line
    row = memo->GetRow();
    col = memo->GetCol();
    // GoTo counts lines from 0 but GetRow from 1, so GoTo(1) is reported as row 2.
    memo->GoTo(1);
    rowAfterGoTo = memo->GetRow();
    // The end position is not part of the selection: 6 to 9 takes characters 6, 7 and 8.
    memo->SetPos(6, 9);  // 1-based: "dos"
    selected = memo->GetSel();
  });
  Run();
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(line2, "dos");
  EXPECT_EQ(line4, "");
  EXPECT_EQ(index1, 5);
  EXPECT_EQ(index2, 10);
  // A line past the end gives -1 here, where GetLine gives an empty text.
  EXPECT_EQ(beyond, -1);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(rowAfterGoTo, 2);
  EXPECT_EQ(selected, "dos");
}

TEST_F(EditDialogTest, EnterInAMemoAddsALineAndTheVariableTakesTheTextOnLeaving) {
  Variable text(xb::Value(""));
  Variable other(xb::Value(""));
  int changes = 0;
  window::MultiGetArgs args = MemoArgsAt(*dialog, text);
  args.bChange = [&](std::optional<int>, std::optional<LPARAM>, window::TControl*) { ++changes; };
  auto memo = TMultiGet::New(args);
  // The second memo gives the focus somewhere to go, because losing the focus is what makes the
  // first memo store its text.
  auto next = NewMemo(*dialog, other, false, 120);
  bool stayed = false;
  int lines = 0;
  std::string whileTyping;
  Focus(*memo);
  Type("ab{ENTER}c");
  Settle();
  // This step has to be queued before the focus moves, or it would see the variable already
  // stored.
  script.Do("read", [&] {
    stayed = GetFocus() == memo->hWnd;
    lines = memo->GetLineCount();
    whileTyping = Describe(*text);
  });
  Focus(*next);
  Settle();
  Run();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(whileTyping, "C:");  // typing alone changes only the window
  EXPECT_EQ(Describe(*text), "C:ab\r\nc");
  // The four are a, b, Enter and c, so Enter counts as a single change although it is stored as
  // two characters.
  EXPECT_EQ(changes, 4);  // bChange sees every typed character
}

TEST_F(EditDialogTest, ReadOnlyMemoRefusesEditsAndOffersOnlyCopyAndSelectAll) {
  Variable text(xb::Value("informe de error"));
  auto memo = NewMemo(*dialog, text, true);
  RecordingPopup popup;
  // The popup is declared before its override, so it outlives the time it is installed.
  kit::ScopedOverride<window::EditPopupMenu> popupOverride(popup);
  std::string afterTyping;
  std::optional<std::string> copied;
  Focus(*memo);
  Type("zz{DEL}");
  Settle();
  script.Do("commands", [&] {
    afterTyping = memo->cText();
    memo->SetSel(0, 7);
    memo->Cut();
    memo->Del();
    memo->Copy();
    copied = kit::ClipboardGetText();
    // The choice must be set before the click: SendMessage returns only after the memo has handled
    // the message, and Open gives its answer within that call.
    popup.choice = EditCommand::SelectAll;
    SendMessageA(memo->hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(20, 80));
  });
  Run();
  EXPECT_EQ(afterTyping, "informe de error");
  EXPECT_EQ(Describe(*text), "C:informe de error");
  // One box comes from Cut and one from Del. The refused keys typed earlier show none, and neither
  // does Copy.
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, "Este campo es de sólo lectura");
  EXPECT_EQ(boxes.shown()[0].title, "No se puede cortar");
  EXPECT_EQ(boxes.shown()[1].title, "No se puede borrar");
  EXPECT_EQ(copied, "informe");
  std::vector<std::string> enabled;
  for (const auto& item : popup.offered) {
    if (item.lEnabled) enabled.push_back(item.cPrompt);
  }
  EXPECT_EQ(enabled, (std::vector<std::string>{"&Copiar", "Seleccionar to&do"}));
}

TEST_F(EditDialogTest, AMemoVariableStaysAMemo) {
  // A memo value is a type apart from a text value, and Describe marks it "M:" instead of "C:".
  // Both ways of storing, leaving the field and setting cText, must keep that type.
  Variable notes(xb::Value::Memo("uno"));
  Variable other(xb::Value(""));
  auto memo = NewMemo(*dialog, notes);
  auto next = NewMemo(*dialog, other, false, 120);
  std::string afterLeaving;
  Focus(*memo);
  Type("{HOME}x");
  Focus(*next);
  Settle();
  script.Do("read and set", [&] {
    afterLeaving = Describe(*notes);
    memo->cText("dos");
  });
  Run();
  // The x goes in before "uno" and replaces nothing, although the fixture turns insert mode off.
  EXPECT_EQ(afterLeaving, "M:xuno");
  EXPECT_EQ(Describe(*notes), "M:dos");
}

TEST_F(EditDialogTest, ReadOnlyMemoCopiesWithCtrlC) {
  Variable text(xb::Value("informe de error"));
  auto memo = NewMemo(*dialog, text, true);
  std::optional<std::string> copied;
  Focus(*memo);
  script.Do("select", [&] {
    // Known text is put on the clipboard first, so that "informe" can only have come from this
    // copy. A failed ASSERT here leaves only the lambda, not the test.
    ASSERT_TRUE(kit::ClipboardSetText("nada"));
    memo->SetSel(0, 7);
  });
  Type("\x03");  // the character Ctrl+C gives
  Settle();
  // The clipboard is read in a later step because the typed character is posted and must first be
  // handled.
  script.Do("read", [&] { copied = kit::ClipboardGetText(); });
  Run();
  EXPECT_EQ(copied, "informe");
  EXPECT_EQ(Describe(*text), "C:informe de error");
}

TEST_F(EditDialogTest, MemoCutKeysKeepTheTextTheClipboardCouldNotTake) {
  Variable text(xb::Value("uno dos"));
  auto memo = NewMemo(*dialog, text);
  std::vector<std::string> shown;
  std::optional<std::string> copied;
  Focus(*memo);
  script.Do("ctrl+x and shift+delete while another program holds the clipboard", [&] {
    // While the holder lives, another thread has the clipboard open, so the memo cannot open it.
    // The hold ends with this step.
    edit_test::ClipboardHolder holder;
    memo->SetSel(0, 3);
    // WM_KEYDOWN names only the key itself, so the state of Ctrl has to be supplied separately.
    kit::testing::ScopedModifiers ctrl{VK_CONTROL};
    SendMessageA(memo->hWnd, WM_KEYDOWN, 'X', 1);
    shown.push_back(memo->cText());
  });
  script.Do("shift+delete", [&] {
    memo->SetSel(0, 3);
    {
      // The inner block releases the clipboard before the last attempt: the holder's destructor
      // waits for its thread to finish. Shift ends with the block too and is set again below.
      edit_test::ClipboardHolder holder;
      kit::testing::ScopedModifiers shift{VK_SHIFT};
      SendMessageA(memo->hWnd, WM_KEYDOWN, VK_DELETE, 1);
      shown.push_back(memo->cText());
    }
    kit::testing::ScopedModifiers shift{VK_SHIFT};
    SendMessageA(memo->hWnd, WM_KEYDOWN, VK_DELETE, 1);
    shown.push_back(memo->cText());
    copied = kit::ClipboardGetText();
  });
  Run();
  // Both attempts against the held clipboard leave the text whole, one for each key, and each
  // shows a box. Only the third, with the clipboard free, removes "uno".
  EXPECT_EQ(shown, (std::vector<std::string>{"uno dos", "uno dos", " dos"}));
  EXPECT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(copied, "uno");
}

TEST_F(EditDialogTest, MemoClipboardCommandsStoreTheText) {
  Variable text(xb::Value("uno\r\ndos\r\ntres"));
  auto memo = NewMemo(*dialog, text);
  std::vector<std::string> seen;
  int changes = 0;
  memo->bChange = [&](std::optional<int>, std::optional<LPARAM>, window::TControl*) { ++changes; };
  script.Do("commands", [&] {
    // DelLine counts from 1 and takes the line end along with "dos", so no empty line stays
    // behind. The variable is updated at once, without the focus leaving.
    memo->DelLine(2);
    seen.push_back(Describe(*text));
    // Paste inserts at the caret, so the caret has to be moved to the end first.
    memo->GoBottom();
    memo->Paste(" y cuatro");
    seen.push_back(Describe(*text));
    memo->Append("!");
    seen.push_back(Describe(*text));
    memo->cText("nuevo");
    seen.push_back(Describe(*text) + "|" + memo->cText());
  });
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"C:uno\r\ntres", "C:uno\r\ntres y cuatro",
                                            "C:uno\r\ntres y cuatro!", "C:nuevo|nuevo"}));
  // Append and setting cText also store the text but do not call bChange.
  EXPECT_EQ(changes, 2);  // the cut line and the paste
}

TEST_F(EditDialogTest, FindSelectsTheNextMatch) {
  Variable text(xb::Value("uno\r\ndos\r\ntres dos"));
  auto memo = NewMemo(*dialog, text);
  kit::testing::ScriptedDialogs dialogs;
  kit::ScopedOverride<kit::CommonDialogs> dialogsOverride(dialogs);
  std::vector<std::string> found;
  bool third = true;
  script.Do("find", [&] {
    memo->SetSel(0);  // the search goes on from the selection's end
    // Find only opens the dialog with this text and leaves the selection alone. The first match is
    // selected by the message sent below.
    memo->Find("dos");
    std::string what = "DOS";
    FINDREPLACEA request{};
    request.lStructSize = sizeof request;
    // FR_MATCHCASE is left out, so "DOS" matches "dos".
    request.Flags = FR_FINDNEXT | FR_DOWN;
    request.lpstrFindWhat = what.data();
    // The length counts the closing null: 4 for "DOS".
    request.wFindWhatLen = static_cast<WORD>(what.size() + 1);
    SendMessageA(memo->hWnd, kit::FindDialogMessage(), 0, reinterpret_cast<LPARAM>(&request));
    found.push_back(memo->GetSel() + "@" + std::to_string(memo->GetRow()));
    // The same request goes on from the end of the match on row 2 and so reaches the one on row 3.
    SendMessageA(memo->hWnd, kit::FindDialogMessage(), 0, reinterpret_cast<LPARAM>(&request));
    found.push_back(memo->GetSel() + "@" + std::to_string(memo->GetRow()));
    third = memo->FindNext("dos");
    found.push_back(memo->GetSel());
  });
  Run();
  ASSERT_EQ(dialogs.findRequests.size(), 1u);
  EXPECT_EQ(dialogs.findRequests[0].cFindWhat, "dos");
  EXPECT_EQ(found, (std::vector<std::string>{"dos@2", "dos@3", "dos"}));
  // The search does not start over at the top: after the last match it fails, beeps once and keeps
  // the selection.
  EXPECT_FALSE(third);
  EXPECT_EQ(sound.beeps().size(), 1u);
}

TEST_F(EditDialogTest, PrintGivesPagesOfSixtyLines) {
  std::string lines;
  // The last line gets no line end, so the memo holds exactly 130 lines.
  for (int i = 1; i <= 130; ++i) lines += "linea " + std::to_string(i) + (i < 130 ? "\r\n" : "");
  Variable text{xb::Value(lines)};
  auto memo = NewMemo(*dialog, text);
  RecordingPrinter printer;
  RecordingPrinter notReady;
  notReady.ready = false;
  script.Do("print", [&] {
    memo->Print();  // no printing layer installed: nothing happens
    {
      // The block takes this printer out again before the one that is not ready is installed.
      kit::ScopedOverride<window::MemoPrinter> installed(printer);
      memo->Print();
    }
    kit::ScopedOverride<window::MemoPrinter> installed(notReady);
    memo->Print();
  });
  Run();
  ASSERT_EQ(printer.pages.size(), 3u);
  EXPECT_EQ(printer.document, "Notes");
  EXPECT_EQ(printer.pages[0].size(), 60u);
  EXPECT_EQ(printer.pages[1].size(), 60u);
  EXPECT_EQ(printer.pages[2].size(), 10u);
  EXPECT_EQ(printer.pages[2].back(), "linea 130");
  // Page one fills indexes 0 to 59, so 61 is the second line of page two. It stands at 1 x 100,
  // the row height, which shows that rows start again at 0 on each page.
  EXPECT_EQ(printer.rows[61], 100);  // the second line of the second page
  EXPECT_TRUE(printer.ended);
  // When PrintBegin returns false no page is begun, and the user gets a single stop box.
  EXPECT_TRUE(notReady.pages.empty());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Impresora no preparada");
  EXPECT_EQ(boxes.shown()[0].kind, kit::BoxKind::Stop);
}

}  // namespace
