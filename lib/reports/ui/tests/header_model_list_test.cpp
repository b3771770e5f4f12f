// The page-header model list (20163) driven by control ids: its browse is the dialog's control
// 101, shows the models' rows and its change button and double click act on the row under the
// cursor, also while the dictionary's own list of the models is open in its window.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "controls/twbrowse.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "report_screens_test_support.h"
#include "reports/dict_qz.h"
#include "reports/dictionary_catalogue.h"
#include "reports/dictionary_tables.h"
#include "reports_ui/brw_data_qz.h"
#include "reports_ui/page_header_models.h"
#include "stock/dialog_classes.h"
#include "window/window_table.h"

namespace reports_ui {
namespace {

using kit::testing::Script;

class HeaderModelListTest : public testing::ReportScreensTest {
 protected:
  HeaderModelListTest() : shown_(reports::TDictQZ::lShowWindow) {
    reports::TDictQZ::lShowWindow = false;
    controls::AddBrowseClassHook();  // the list's class, as the programs' start-up makes it
    EXPECT_TRUE(stock::RegisterDialogClasses());
    dict_ = std::make_unique<reports::TDictQZ>(folder_.Folder() + "INFORMES", true);
    dict_->Activate();
    EXPECT_TRUE(dict_->lAbierto);
    const reports::DictAlias aliases = [this](int slot) { return dict_->Alias(slot); };
    for (const auto& [code, description] :
         {std::pair{"A1", "Primera"}, std::pair{"B2", "Segunda"}, std::pair{"C3", "Tercera"}}) {
      EXPECT_EQ(reports::SaveHeaderModel(
                    aliases, {.code = code, .description = description, .height = 20}, false),
                "");
    }
  }
  ~HeaderModelListTest() override {
    dict_->End();
    dict_.reset();
    reports::TDictQZ::lShowWindow = shown_;
  }

  // The browse object bound to the list's control 101, if any.
  static std::shared_ptr<controls::TWBrowse> ListOf(HWND dialog) {
    return std::dynamic_pointer_cast<controls::TWBrowse>(
        window::OWNDFROMHWND(GetDlgItem(dialog, 101)));
  }

  // What the list's steps saw: the browse bound to control 101, its rows, and the code of the
  // model that the change button opened.
  struct Seen {
    HWND list = nullptr;  // the window of the browse object bound to 101
    int64_t rows = 0;
    std::string changed;
  };
  // Steps: on the open list the key, then the change button; the model dialog read and left.
  static void KeyThenChange(Script& script, UINT key, Seen& seen) {
    script.WaitForDialog(" Cabeceras de informes")
        .Do("the list, then the key", [&script, key, &seen] {
          const auto list = ListOf(script.Target());
          if (!list) return;
          seen.list = list->hWnd;
          seen.rows = list->nLen;
          ::SetFocus(list->hWnd);
          SendMessageA(list->hWnd, WM_KEYDOWN, key, 0);
        });
    script.Press(501);
    ReadChanged(script, seen.changed);
  }
  // Steps: the model dialog's code read, the dialog left.
  static void ReadChanged(Script& script, std::string& code) {
    script.WaitForDialog(" Cabecera de informes").Do("the model changed", [&script, &code] {
      code = kit::testing::ControlText(script.Target(), 101);
    });
    script.Press(IDCANCEL);
  }

  bool shown_;
  std::unique_ptr<reports::TDictQZ> dict_;
};

TEST_F(HeaderModelListTest, TheListShowsTheModelsAndActsOnTheRowUnderTheCursor) {
  Seen seen;
  std::string by_click;
  Script script;
  KeyThenChange(script, VK_DOWN, seen);
  script.WaitForDialog(" Cabeceras de informes").Do("a double click on the third row", [&] {
    const auto list = ListOf(script.Target());
    if (!list) return;
    const std::optional<RECT> cell = list->CellRect(3, 2);
    if (!cell) return;
    const LPARAM at = MAKELPARAM((cell->left + cell->right) / 2, (cell->top + cell->bottom) / 2);
    PostMessageA(list->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(list->hWnd, WM_LBUTTONUP, 0, at);
    PostMessageA(list->hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageA(list->hWnd, WM_LBUTTONUP, 0, at);
  });
  ReadChanged(script, by_click);
  script.WaitForDialog(" Cabeceras de informes").Press(510);
  script.Start();
  MngCabLis(*dict_);
  EXPECT_TRUE(script.Finished());
  EXPECT_NE(seen.list, nullptr);
  EXPECT_EQ(seen.rows, 3);
  EXPECT_EQ(seen.changed, "B2");
  EXPECT_EQ(by_click, "C3");
  EXPECT_FALSE(watchdog_.Fired());
}

// The dictionary's list of the models open in its window does not take the dialog's place: the
// dialog's list is built and answers, and the window's list still counts as the open one after.
TEST_F(HeaderModelListTest, TheDictionaryListOpenElsewhereLeavesTheDialogItsOwnList) {
  // The program's main window, whose child the dictionary's list becomes.
  const auto frame = desktop::TMdiFrame::New({.nTop = 0,
                                              .nLeft = 0,
                                              .nBottom = 599,
                                              .nRight = 799,
                                              .cTitle = "Principal",
                                              .lPixel = true});
  ASSERT_TRUE(frame && frame->hWnd);
  ShowWindow(frame->hWnd, SW_SHOWNORMAL);
  kit::testing::Pump();
  auto window_list =
      TBrwDataQZ::New("Cabeceras", dict_->Alias(reports::kVCabeH), "Cabeceras de informes", true);
  window_list->Activate();
  ASSERT_TRUE(window_list->oBrw);
  const int number = window_list->nOpenBrowse;
  ASSERT_EQ(TBrwDataQZ::OpenList(number), window_list);

  Seen seen;
  Script script;
  KeyThenChange(script, VK_END, seen);
  script.WaitForDialog(" Cabeceras de informes").Press(510);
  script.Start();
  MngCabLis(*dict_);
  EXPECT_TRUE(script.Finished());
  EXPECT_NE(seen.list, nullptr);
  EXPECT_NE(seen.list, window_list->oBrw->hWnd);
  EXPECT_EQ(seen.rows, 3);
  EXPECT_EQ(seen.changed, "C3");
  EXPECT_EQ(TBrwDataQZ::OpenList(number), window_list);
  EXPECT_TRUE(reports::TDictQZ::alOpen[number - 1]);
  EXPECT_FALSE(watchdog_.Fired());

  window_list->oWnd->End();
  window_list->End();
  if (frame->oWndClient) frame->oWndClient->aWnd.clear();
  DestroyWindow(frame->hWnd);
  kit::testing::Pump();
}

}  // namespace
}  // namespace reports_ui
