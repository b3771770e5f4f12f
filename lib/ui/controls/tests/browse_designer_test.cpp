// The window layer's designer tools beside the browses: the designer table and listing, the
// object inspector (lines two levels deep, the dialog driven from inside, a password field kept
// hidden), the hidden modal runner and the pseudo-random numbers on the clock seam.
#include <gtest/gtest.h>

#include "browse_test_support.h"
#include "controls/object_inspector.h"
#include "controls/tsay.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "window/designer_output.h"
#include "window/hidden_runner.h"
#include "window/links.h"
#include "window/random_number.h"
#include "window/tdialog.h"
#include "window/tget.h"
#include "window/window_persistence.h"
#include "xbase/clock.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"

namespace {

using browse_test::BrowseTest;
using kit::testing::Script;
using kit::testing::Watchdog;

// A fresh fixture is built for each test. The watchdog is the last member, so its 20 seconds start
// once the host window exists, and it is destroyed before that window.
class DesignerTest : public BrowseTest {
 protected:
  window::testing::HostWindow host_{browse_test::kHostArgs};
  Watchdog watchdog_{std::chrono::seconds(20)};
};

TEST_F(DesignerTest, GenDbfWritesTheStructureAndAsksBeforeOverwriting) {
  const std::string file = folder_ / "Empresas.dbf";
  ASSERT_TRUE(window::GenDbf(*host_.get(), file));
  EXPECT_TRUE(boxes_.shown().empty());
  {
    // This scope closes the table before the same file is rewritten below.
    auto table = xb::DbfTable::Open(file, {.shared = true});
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RecordCount(), 0u);
    const auto& expected = window::DesignerFields();
    // Fatal on purpose, since the loop uses the table's field count to index the expected list.
    ASSERT_EQ(table->FieldCount(), expected.size());
    for (size_t i = 0; i < table->FieldCount(); ++i) {
      const auto& f = table->Field(i);
      EXPECT_EQ(f.name, expected[i].name);
      EXPECT_EQ(f.type, expected[i].type) << f.name;
      EXPECT_EQ(static_cast<int>(f.length), expected[i].length) << f.name;
    }
  }
  // The answer decides: no leaves the file as it is, yes writes it anew.
  ASSERT_TRUE(xb::WriteWholeFile(file, "not a table"));
  // The answer is set before the call because GenDbf asks its question while it runs. Here 2
  // stands for no and makes it return false; 1 further down stands for yes.
  boxes_.Answer(2);
  EXPECT_FALSE(window::GenDbf(*host_.get(), file));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            file + "\r\nThis file already exists\r\nDo you want to overwrite it ?");
  std::string contents;
  ASSERT_TRUE(xb::ReadWholeFile(file, &contents));
  EXPECT_EQ(contents, "not a table");
  boxes_.Answer(1);
  EXPECT_TRUE(window::GenDbf(*host_.get(), file));
  // The file held plain text until this call, so opening it as a table shows that yes wrote a new
  // one.
  EXPECT_TRUE(xb::DbfTable::Open(file, {.shared = true}));
}

TEST_F(DesignerTest, TheListingHoldsTheWindowAndEachControl) {
  auto say = controls::TSay::New({.nRow = 20,
                                  .nCol = 30,
                                  .bText = [] { return xb::Value("Hola"); },
                                  .oWnd = host_.get(),
                                  .lPixel = true,
                                  .nWidth = 100,
                                  .nHeight = 15});
  const std::string file = folder_ / "Listado.prg";
  const std::string text = window::cGenPrg(*host_.get(), file);
  // Large enough for any position: the fixed text takes 41 characters and four ints at most 11
  // each, 85 in all plus the terminator.
  char first[128];
  std::snprintf(first, sizeof first, "\r\n DEFINE WINDOW oWnd FROM %d, %d TO %d, %d PIXEL",
                host_->nTop, host_->nLeft, host_->nBottom, host_->nRight);
  EXPECT_EQ(text.find(std::string(first) + " TITLE \"Empresas\"\r\n"), 0u) << text;
  // The expected line is built from the window's own fields, so a wrong position would match
  // itself; this fixed value pins one of them.
  EXPECT_EQ(host_->nTop, 30);
  EXPECT_NE(text.find(say->cGenPrg()), std::string::npos);
  // The closing line is exactly 25 characters, counting both line breaks. A listing shorter than
  // that would make substr throw.
  EXPECT_EQ(text.substr(text.size() - 25), "\r\n ACTIVATE WINDOW oWnd\r\n");
  std::string written;
  ASSERT_TRUE(xb::ReadWholeFile(file, &written));
  EXPECT_EQ(written, text);
}

// Reduces the lines to their texts, so a whole level can be compared in one check, order included.
std::vector<std::string> Texts(const std::vector<controls::InspectorLine>& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.cText);
  return texts;
}

TEST_F(DesignerTest, InspectorLinesGoTwoLevelsDeep) {
  host_->cVarName = "oEmpresas";
  // An array inside an array gives two levels to open: 7, "uno" and a nested array first, then the
  // single logical value in it.
  host_->Cargo = xb::Value(xb::Value::ArrayOf(
      {xb::Value(7), xb::Value("uno"), xb::Value(xb::Value::ArrayOf({xb::Value(true)}))}));
  const xb::Value window = window::WindowValue(host_->shared_from_this());
  EXPECT_EQ(controls::InspectorTitle(window), "TWINDOW");
  const auto lines = controls::InspectorLines(window);
  const auto texts = Texts(lines);
  // With a start position of 0, rfind matches only at the beginning, which makes this a prefix
  // test.
  const auto cargo = std::find_if(lines.begin(), lines.end(),
                                  [](const auto& l) { return l.cText.rfind("Cargo", 0) == 0; });
  ASSERT_NE(cargo, lines.end());
  EXPECT_EQ(cargo->cText, "Cargo            \tA { ... }");
  // The member cVarName is listed without its leading letter; the type letter C stands after the
  // tab instead, as A does for the array above.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "VarName          \tC oEmpresas"), texts.end());
  const auto first = controls::InspectorLines(cargo->xValue);
  // Array elements carry neither name nor type letter, just the value, and a nested array is
  // shortened to { ... }.
  EXPECT_EQ(Texts(first), (std::vector<std::string>{"7", "uno", "{ ... }"}));
  EXPECT_EQ(Texts(controls::InspectorLines(first[2].xValue)), (std::vector<std::string>{".T."}));
  EXPECT_TRUE(controls::InspectorLines(xb::Value(3)).empty());
}

TEST_F(DesignerTest, TheInspectorNeverShowsAPasswordFieldsText) {
  window::GetArgs g;
  g.oWnd = host_.get();
  g.lPassword = true;
  g.lPixel = true;
  g.nWidth = 100;
  // The block shares ownership of the value, so it stays valid for as long as the field keeps the
  // block. Called with a value it stores it; called without one it only reads.
  auto secret = std::make_shared<xb::Value>(xb::Value("clave1234"));
  g.bSetGet = [secret](std::optional<xb::Value> v) {
    if (v) *secret = *v;
    return *secret;
  };
  auto get = window::TGet::New(g);
  for (const auto& line : controls::InspectorLines(window::WindowValue(get))) {
    EXPECT_EQ(line.cText.find("clave"), std::string::npos) << line.cText;
    // The value behind each line is checked as well as its text, because that value is what the
    // next level would be built from.
    EXPECT_FALSE(line.xValue.IsText() && line.xValue.AsText().find("clave") != std::string::npos);
  }
}

TEST_F(DesignerTest, TheInspectorDialogOpensTheNextLevelOnADoubleClick) {
  host_->Cargo = xb::Value(xb::Value::ArrayOf({xb::Value("dentro")}));
  controls::InstallInspector();
  std::vector<std::string> firstItems, secondItems;
  auto listOf = [](HWND hDlg) {
    HWND list = FindWindowExA(hDlg, nullptr, "ListBox", nullptr);
    std::vector<std::string> items;
    for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
      char text[256] = {};
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return std::make_pair(list, items);
  };
  Script script;
  script.WaitForDialog("TWINDOW")
      .Do("double click the Cargo line",
          [&] {
            auto [list, items] = listOf(script.Target());
            firstItems = items;
            const auto at = std::find_if(items.begin(), items.end(), [](const std::string& s) {
              return s.rfind("Cargo", 0) == 0;
            });
            // Inside a lambda this leaves only the current step, not the test.
            ASSERT_NE(at, items.end());
            const int index = static_cast<int>(at - items.begin());
            SendMessageA(list, LB_SETCURSEL, index, 0);
            // LB_SETCURSEL does not notify the parent, so the selection change a real click would
            // cause is sent by hand.
            SendMessageA(script.Target(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list));
            RECT item{};
            SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
            // Posted rather than sent: the double click opens another dialog, and a sent message
            // could hold this step until that dialog closed. The point lies 2 pixels inside the
            // item, in the list's client coordinates.
            PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON,
                         MAKELPARAM(item.left + 2, item.top + 2));
          })
      .WaitFor("the second level",
               [&] {
                 HWND top = kit::testing::ActiveDialog("");
                 // The second level has an empty caption, which tells it from the first dialog,
                 // titled TWINDOW.
                 return top != nullptr && kit::testing::WindowText(top).empty();
               })
      .Do("read it and close both",
          [&] {
            HWND second = kit::testing::ActiveDialog("");
            secondItems = listOf(second).second;
            // The inner dialog is closed first; the script then waits for the outer one to be
            // active again.
            PostMessageA(second, WM_COMMAND, IDCANCEL, 0);
          })
      .WaitForDialog("TWINDOW")
      .Do("close the first", [&] { PostMessageA(script.Target(), WM_COMMAND, IDCANCEL, 0); });
  // Started before the click, because SendMessageA below returns only when the window has finished
  // handling it, and the dialogs are driven in the meantime.
  script.Start();
  // Ctrl + middle button on the window, as a person opens it.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The high bit marks a key as down. Ctrl is set in the thread's key state as well as in the
  // message flags, and cleared afterwards so that it does not stay pressed for later tests.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(host_->hWnd, WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, MAKELPARAM(10, 10));
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  // Empties the inspector link so that it does not outlast this test.
  kit::Seam<window::InspectorLink>::Install(nullptr);
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(firstItems.empty());
  EXPECT_EQ(secondItems, (std::vector<std::string>{"dentro"}));
}

TEST_F(DesignerTest, MsgRunHideRunsItsActionOnceOutOfSight) {
  for (const bool titled : {false, true}) {
    int runs = 0;
    RECT placed{};
    std::string caption;
    window::MSGRUNHIDE("Un momento", titled ? std::optional<std::string>("Copias") : std::nullopt,
                       [&](window::TDialog& dlg) {
                         ++runs;
                         // Position and caption are read inside the action, where the test is
                         // handed the dialog.
                         GetWindowRect(dlg.hWnd, &placed);
                         caption = kit::testing::WindowText(dlg.hWnd);
                       });
    EXPECT_EQ(runs, 1) << titled;
    // Below every screen; the left edge at 0 (a 16-bit x taken as a signed one would not be).
    EXPECT_GE(placed.top,
              GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN))
        << titled;
    EXPECT_EQ(placed.left, 0) << titled;
    EXPECT_GT(placed.right, placed.left) << titled;
    // Without a title the caption stays empty; the message text does not take its place.
    EXPECT_EQ(caption, titled ? "Copias" : "") << titled;
  }
}

TEST_F(DesignerTest, NRandomFollowsTheClock) {
  double seconds = 100.0;
  xb::ScopedClock clock([&] {
    xb::LocalTime t;
    t.hour = 0;
    t.minute = 1;
    // One minute and 40 seconds past midnight make the 100 seconds used as the seed.
    t.second = static_cast<int32_t>(seconds - 60);
    return t;
  });
  // Must come after the clock is replaced, so that the new seed comes from the fixed time.
  window::ResetRandomSeed();
  // seed 100: n = 100 * 100 mod 65535 = 10000; seed 10100; n = 10100 * 100 mod 65535.
  EXPECT_EQ(window::NRANDOM(), 10000);
  // The seed grows by the number just returned, 100 + 10000 = 10100, and 1010000 mod 65535 gives
  // 26975.
  EXPECT_EQ(window::NRANDOM(), (10100 * 100) % 65535);
  // A limit of 0 yields 0; a positive limit keeps results from 0 up to one below it.
  EXPECT_EQ(window::NRANDOM(0), 0);
  for (int i = 0; i < 50; ++i) {
    const int64_t n = window::NRANDOM(7);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 7);
  }
}

}  // namespace
