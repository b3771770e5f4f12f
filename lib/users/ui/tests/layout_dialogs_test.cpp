// The "Entorno" dialog and the line editor, driven on screen: the dialog refused while another
// option is open, its yes erasing the user's layout; the editor placed over the list's row with
// and without caption, and its valid chain keeping it open until every field is valid.
#include "users_ui/layout_dialogs.h"

#include <gtest/gtest.h>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/windows_wrappers.h"
#include "controls/tsay.h"
#include "controls/twbrowse.h"
#include "kit/font.h"
#include "kit/testing/pump.h"
#include "users/window_layouts.h"
#include "users_ui_test_support.h"
#include "window/tdialog.h"
#include "window/testing/host_window.h"

namespace users_ui {
namespace {

using kit::testing::Script;

// Gives user 00 a saved window layout, so that both layout tables exist before the dialog is asked
// to erase them.
class EntornoTest : public testing::UsersScreenTest {
 protected:
  EntornoTest() {
    EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
    // Set before the layout is saved, because the user's code is part of the table names: 00 gives
    // CnfBrw00 and CnfLbx00.
    base::CCODUSER("00");
    users::INITSTATICS(true);
    EXPECT_TRUE(users::SaveWindowLayout({"Clientes", 10, 20, 300, 400}, {{{10, 20}, {}, {}}}));
  }
  ~EntornoTest() override { users::INITSTATICS(true); }

  bool TablesThere() {
    return xb::FileExists(folder_ / "CnfBrw00.dbf") && xb::FileExists(folder_ / "CnfLbx00.dbf");
  }
};

TEST_F(EntornoTest, AnotherOpenOptionStopsIt) {
  bool asked = false;
  // Noting the call shows that the refusal came from this answer and not from an earlier exit.
  const base::ScopedHook free("LFREEMENU", [&](std::span<const xb::Value>) {
    asked = true;
    return xb::Value(false);
  });
  EXPECT_FALSE(ENTORNO());  // no dialog: one would wait for the watchdog
  EXPECT_TRUE(asked);
  EXPECT_TRUE(TablesThere());
}

TEST_F(EntornoTest, NoKeepsTheLayoutAndYesErasesBothTables) {
  std::string question;
  bool logo = false;
  Script no;
  no.WaitForDialog(" Entorno")
      .Do("read",
          [&] {
            // The text and the picture are read inside the step, while the dialog's controls still
            // exist.
            char text[128] = {};
            GetDlgItemTextA(no.Target(), 90, text, sizeof text);
            question = text;
            logo = SendDlgItemMessageA(no.Target(), 600, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
          })
      .Press(553);
  no.Start();
  EXPECT_FALSE(ENTORNO());
  EXPECT_TRUE(no.Finished());
  EXPECT_EQ(question,
            " ¿ Desea recuperar los valores originales de fuentes y tamaños de ventana ?");
  EXPECT_TRUE(logo);  // the product's logo in the picture control
  EXPECT_TRUE(TablesThere());

  std::array<int, 4> rect{};
  // A second layout is saved and its first coordinate, 1, confirmed before the yes. Without this,
  // the 0 expected afterwards could also mean that nothing had ever been saved.
  ASSERT_TRUE(
      users::SaveWindowLayout({std::string(users::kChartOfAccountsTitle), 1, 2, 30, 40}, {}));
  ASSERT_TRUE(users::ReadWindowLayout(users::kChartOfAccountsTitle, rect));
  ASSERT_EQ(users::NCOORPGC(rect), 1);
  Script yes;
  yes.WaitForDialog(" Entorno").Press(552);
  yes.Start();
  EXPECT_TRUE(ENTORNO());
  EXPECT_TRUE(yes.Finished());
  // The index files have to go together with their tables.
  for (const char* file : {"CnfBrw00.dbf", "CnfBrw00.cdx", "CnfLbx00.dbf", "CnfLbx00.cdx"}) {
    EXPECT_FALSE(xb::FileExists(folder_ / file)) << file;
  }
  EXPECT_EQ(users::NCOORPGC(rect), 0);
  EXPECT_TRUE(BoxTexts().empty());
}

// Runs the editor over a real list on screen and compares where it stands with what
// LineEditorLayout computes from the list's measures.
class LineEditorTest : public testing::UsersScreenTest {
 protected:
  LineEditorTest() {
    controls::BrowseArgs args;
    args.nRow = 20, args.nCol = 30, args.nWidth = 340, args.nHeight = 200, args.lPixel = true;
    args.oWnd = host_.get();
    args.oFont = kit::TFont::New({.cFaceName = "Arial", .nHeight = -12, .lBold = true});
    args.aHeaders = {"Código", "Nombre", "Notas"};
    args.aColSizes = {60, 120, 90};
    list_ = controls::TWBrowse::New(args);
    // Two rows, so that there is a current row for the editor to stand over.
    list_->SetArray(std::make_shared<xb::Array>(xb::Array{xb::Value("uno"), xb::Value("dos")}));
    ShowWindow(list_->hWnd, SW_SHOW);
    kit::testing::Pump();
  }

  // Two label-like fields whose valid closures answer `valid` in order and note each call.
  LineEditArgs Args(std::string caption, std::vector<bool>* valid, std::vector<int>* asked) {
    LineEditArgs args;
    args.aValues = {xb::Value("A1"), xb::Value("Pepe")};
    args.cCaption = std::move(caption);
    args.aHeaders = {"Código", "Nombre"};
    // The closures hold pointers to the caller's vectors, not copies. A test can therefore change
    // an answer while the editor is open, and both vectors must outlive the LEDITLINE call.
    args.bBuild = [valid, asked](window::TDialog& dialog, LineControls& fields,
                                 const std::shared_ptr<kit::TFont>& font) {
      for (int n = 0; n < 2; ++n) {
        auto field = controls::TSay::New({.bText = [] { return xb::Value("x"); },
                                          .oWnd = &dialog,
                                          .oFont = font,
                                          .lPixel = true});
        // Here n is captured by value, so each field keeps its own index after the loop ends.
        field->bValid = [valid, asked, n](window::TWindow&) {
          asked->push_back(n);
          return (*valid)[static_cast<size_t>(n)];
        };
        fields.push_back(field);
      }
    };
    return args;
  }

  // Where the editor should stand over the current row.
  LineEditorPlace Expected(bool caption) {
    // The row's rectangle is taken from the list's window (its border included), rows of the
    // list's own height counted from the header.
    RECT window{};
    GetWindowRect(list_->hWnd, &window);
    LineEditorSizes sizes;
    sizes.nRowHeight = list_->nHRow();
    // The header takes the first row height, so row position 1 starts one height below the
    // window's top.
    sizes.nTop = window.top + list_->nRowPos * sizes.nRowHeight;
    sizes.nLeft = window.left;
    // Only the two edited columns count, 60 + 120 = 180; the list's third column, 90 wide, stays
    // out.
    sizes.aColumns = {60, 120};
    sizes.nWidth = 180;
    sizes.lLabels = true;
    sizes.nLabelHeight = sizes.nRowHeight;
    sizes.lCaption = caption;
    sizes.nCaptionHeight = base::NSYSSIZE(SM_CYCAPTION);
    return LineEditorLayout(sizes);
  }

  // Finds the accept button by its exact text. SendMessage returns after the click has been
  // handled, so the valid closures have already run when the next statement executes. If there is
  // no such button, nothing is pressed.
  static void PressA(HWND dialog) {
    if (HWND button = FindWindowExA(dialog, nullptr, "Button", "&A")) {
      SendMessageA(button, BM_CLICK, 0, 0);
    }
  }

  // Declared before the list: it must exist when the constructor makes the list its child, and it
  // is destroyed after list_ lets go of its reference.
  window::testing::HostWindow host_{{.nTop = 40, .nLeft = 40, .nBottom = 340, .nRight = 440}};
  std::shared_ptr<controls::TWBrowse> list_;
};

TEST_F(LineEditorTest, TheEditorStandsOverTheRowWithAndWithoutCaption) {
  for (const bool caption : {true, false}) {
    SCOPED_TRACE(caption);
    std::vector<bool> valid{true, true};
    std::vector<int> asked;
    RECT shown{};
    // Computed before the editor opens, from the list as it then stands.
    const LineEditorPlace expected = Expected(caption);
    Script script;
    script.WaitForDialog(caption ? "Editar" : "")
        .Do("measure", [&] { GetWindowRect(script.Target(), &shown); })
        .Do("accept", [&] { PressA(script.Target()); });
    script.Start();
    EXPECT_TRUE(LEDITLINE(*list_, Args(caption ? "Editar" : "", &valid, &asked)));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shown.left, expected.dialog.left);
    EXPECT_EQ(shown.top, expected.dialog.top);
    // The columns' 180 plus a fixed 43 that holds the button and the margins.
    EXPECT_EQ(shown.right - shown.left, 180 + 43);
    EXPECT_EQ(shown.bottom - shown.top, expected.dialog.bottom - expected.dialog.top);
    // One accept asks each field once, in the order they were built.
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
  }
  // The part placement: labels over fields, each column 2 pixels on, the button after them.
  const LineEditorPlace place = Expected(false);
  ASSERT_EQ(place.fields.size(), 2u);
  // The first column's 60 plus the gap of 2.
  EXPECT_EQ(place.fields[1].left, 62);
  EXPECT_EQ(place.labels[1].top, 1);
  EXPECT_EQ(place.fields[0].top, place.labels[0].bottom - 1 + 5);
  // The fields' total width of 180 plus 13.
  EXPECT_EQ(place.button.left, 193);
  EXPECT_EQ(place.button.right - place.button.left, 20);
}

// The first accept asks field 0, which refuses, so field 1 is not reached. After the answer is
// changed, the second accept asks 0 and then 1, which gives 0, 0, 1 in all.
TEST_F(LineEditorTest, AFieldThatRefusesKeepsTheEditorOpen) {
  std::vector<bool> valid{false, true};
  std::vector<int> asked;
  Script script;
  script.WaitForDialog("Editar")
      .Do("refused", [&] { PressA(script.Target()); })
      .Do("still open, now valid", [&] {
        EXPECT_TRUE(IsWindow(script.Target()));
        valid[0] = true;
        PressA(script.Target());
      });
  script.Start();
  EXPECT_TRUE(LEDITLINE(*list_, Args("Editar", &valid, &asked)));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(asked, (std::vector<int>{0, 0, 1}));  // the first refusal stopped the chain

  // Both fields are valid by now, so the false can only come from bWhen.
  LineEditArgs never = Args("Editar", &valid, &asked);
  never.bWhen = [] { return false; };
  EXPECT_FALSE(LEDITLINE(*list_, never));  // no dialog at all
}

TEST_F(LineEditorTest, ClosingTheEditorAnswersFalse) {
  std::vector<bool> valid{true, true};
  std::vector<int> asked;
  Script script;
  // Posted rather than sent, so the step returns first and the dialog's own message loop handles
  // the close.
  script.WaitForDialog("Editar").Do("close",
                                    [&] { PostMessageA(script.Target(), WM_CLOSE, 0, 0); });
  script.Start();
  EXPECT_FALSE(LEDITLINE(*list_, Args("Editar", &valid, &asked)));
  EXPECT_TRUE(script.Finished());
  // Closing skips the valid chain, so a refusing field cannot hold the editor open this way.
  EXPECT_TRUE(asked.empty());
}

TEST(LineEditorLayoutTest, TheDialogGrowsWithLabelsAndCaptionAndMovesAboveTheRow) {
  struct Case {
    bool labels, caption, above;
    int top, height;  // of the dialog, for a row at top 100, 16 high, labels 14, caption 18
  };
  // The dialog starts 4 above the row, 100 - 4 = 96. Its height is 16 + 19 and then 1 without
  // labels or 14 + 5 = 19 with them; a caption adds 18 - 1 = 17. In the last case the height is 71
  // and the top 96 - 67 = 29, so the bottom edge meets the row's top at 100.
  const std::vector<Case> cases{
      {false, false, false, 96, 16 + 19 + 1},
      {true, false, false, 96, 16 + 19 + 19},
      {true, true, false, 96, 16 + 19 + 19 + 17},
      {true, true, true, 96 - (16 + 19 + 19 + 17 - 4), 16 + 19 + 19 + 17},
  };
  for (const Case& c : cases) {
    // The trace reads as three digits: 110 is labels and caption, not above.
    SCOPED_TRACE(std::to_string(c.labels) + std::to_string(c.caption) + std::to_string(c.above));
    LineEditorSizes sizes;
    sizes.nTop = 100, sizes.nLeft = 50, sizes.nRowHeight = 16, sizes.nWidth = 100;
    sizes.aColumns = {40, 60};
    sizes.lLabels = c.labels, sizes.nLabelHeight = 14;
    sizes.lCaption = c.caption, sizes.nCaptionHeight = 18;
    sizes.lAbove = c.above;
    const LineEditorPlace place = LineEditorLayout(sizes);
    EXPECT_EQ(place.dialog.top, c.top);
    EXPECT_EQ(place.dialog.bottom - place.dialog.top, c.height);
    EXPECT_EQ(place.dialog.left, 50);
    EXPECT_EQ(place.dialog.right - place.dialog.left, 143);
    // With labels the fields start below them, at 14 + 5 = 19.
    EXPECT_EQ(place.fields[0].top, c.labels ? 19 : 1);
    EXPECT_EQ(place.fields[1].left, 42);
    // The row's 16 plus 8.
    EXPECT_EQ(place.fields[1].bottom - place.fields[1].top, 24);
    EXPECT_EQ(place.button.left, 113);
  }
}

}  // namespace
}  // namespace users_ui
