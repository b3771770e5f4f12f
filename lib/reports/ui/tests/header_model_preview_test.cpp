// The page-header model's preview (CHECKCAB) under the test printers, pressed in the model
// dialog as the user does: the model's active elements drawn at their millimetre positions on the
// preview's recorded page (the device's printing offsets taken off, as the printed header does),
// the preview closed by the test and the dialog still answering afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "printing/preview.h"
#include "printing/printer.h"
#include "recorded_page.h"
#include "report_screens_test_support.h"
#include "reports/dict_qz.h"
#include "reports/dictionary_catalogue.h"
#include "reports/dictionary_tables.h"
#include "reports_ui/page_header_models.h"
#include "reports_ui/page_header_print.h"
#include "support/test_printers.h"
#include "window/window_table.h"
#include "xbase/area_guard.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

using kit::testing::Script;

using testing::HasPreviewSegment;
using testing::PreviewPage;
using testing::ReadPreviewPage;

class HeaderModelPreviewTest : public testing::ReportScreensTest {
 protected:
  HeaderModelPreviewTest() : shown_(reports::TDictQZ::lShowWindow) {
    reports::TDictQZ::lShowWindow = false;
    dict_ = std::make_unique<reports::TDictQZ>(folder_.Folder() + "INFORMES", true);
    dict_->Activate();
    EXPECT_TRUE(dict_->lAbierto);
  }
  ~HeaderModelPreviewTest() override {
    dict_->End();
    dict_.reset();
    reports::TDictQZ::lShowWindow = shown_;
  }

  // Saves the model and puts the model list on it, as the list's change button finds it.
  void SaveAndChoose(const reports::HeaderModel& model) {
    const reports::DictAlias aliases = [this](int slot) { return dict_->Alias(slot); };
    ASSERT_EQ(reports::SaveHeaderModel(aliases, model, false), "");
    xb::WorkArea& models = *xb::AreaOf(dict_->Alias(reports::kVCabeH));
    for (models.GoTop(); !models.Eof(); models.Skip()) {
      if (models.FieldGet(models.FieldPos("COD")).TextOr().starts_with(model.code)) return;
    }
    FAIL() << "model not saved";
  }

  bool shown_;
  std::unique_ptr<reports::TDictQZ> dict_;
};

TEST_F(HeaderModelPreviewTest, ThePreviewDrawsTheActiveElementsWhereThePrintedHeaderPutsThem) {
  support::TestPrinters printers(folder_.path());
  ASSERT_TRUE(printers.Ready());
  reports::HeaderModel model;
  model.code = "P1";
  model.description = "Prueba";
  model.height = 40;
  model.elements = {
      {.kind = 1, .text = "Empresa S.A.", .line = 10, .column = 20},
      {.kind = 2, .line = 5, .column = 10, .line2 = 5, .column2 = 100},   // a line
      {.kind = 2, .line = 15, .column = 12, .line2 = 30, .column2 = 90},  // a box
      {.kind = 6, .line = 20, .column = 150},                             // "Página"
      {.kind = 1, .active = false, .text = "Oculto", .line = 25, .column = 20},
  };
  SaveAndChoose(model);

  PreviewPage page;
  size_t pages = 0;
  std::string caption;
  POINT text_at{}, kind_at{}, line_from{}, line_to{}, box_a{}, box_b{}, band{};
  int page_width = 0;
  Script script;
  script.WaitForDialog(" Cabecera de informes").Press(110);
  script.WaitFor("the preview", [] { return printing::Preview::Open() != nullptr; })
      .Do("read its page and close it", [&] {
        printing::Preview* preview = printing::Preview::Open();
        char text[200] = {};
        GetWindowTextA(preview->Window().hWnd, text, sizeof text);
        caption = text;
        auto* printer = std::any_cast<printing::TPrinter*>(preview->Window().Cargo);
        pages = printer->aMeta.size();
        if (pages > 0) page = ReadPreviewPage(printer->aMeta[0]);
        const PrinterGeometry geometry(*printer);
        text_at = geometry.Point(10, 20);
        kind_at = geometry.Point(20, 150);
        line_from = geometry.Point(5, 10);
        line_to = geometry.Point(5, 100);
        box_a = geometry.Point(15, 12);
        box_b = geometry.Point(30, 90);
        band = geometry.Point(40, 0);
        page_width = printer->nHorzRes();
        preview->Close();
      });
  script.WaitFor("the preview closed", [] { return printing::Preview::Open() == nullptr; });
  script.WaitForDialog(" Cabecera de informes").Press(IDCANCEL);
  script.Start();
  EXPECT_FALSE(EDITCABED(*dict_, false));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(caption, "Cabecera P1");
  ASSERT_EQ(pages, 1u);

  ASSERT_EQ(page.texts.size(), 2u) << "the inactive element is left out";
  EXPECT_EQ(page.texts[0].text, "Empresa S.A.");
  EXPECT_EQ(page.texts[0].at.x, text_at.x);
  EXPECT_EQ(page.texts[0].at.y, text_at.y);
  EXPECT_EQ(page.texts[1].text, "Página") << "a kind shown by its name";
  EXPECT_EQ(page.texts[1].at.x, kind_at.x);
  EXPECT_EQ(page.texts[1].at.y, kind_at.y);

  EXPECT_TRUE(HasPreviewSegment(page, line_from, line_to)) << "the line";
  EXPECT_TRUE(HasPreviewSegment(page, box_a, {box_b.x, box_a.y})) << "the box's top";
  EXPECT_TRUE(HasPreviewSegment(page, {box_b.x, box_a.y}, box_b)) << "its right side";
  EXPECT_TRUE(HasPreviewSegment(page, box_b, {box_a.x, box_b.y})) << "its bottom";
  EXPECT_TRUE(HasPreviewSegment(page, {box_a.x, box_b.y}, box_a)) << "its left side";
  EXPECT_TRUE(HasPreviewSegment(page, {0, band.y}, {page_width, band.y}))
      << "the band's end across the page";
  EXPECT_TRUE(boxes_.shown().empty());
}

// Run where no loop is running and no main window exists, while another window is the
// application's (as one left by an earlier screen), the preview's activation runs the program's
// loop: CHECKCAB comes back once the preview is closed, and leaves no quit behind for a loop that
// runs later.
TEST_F(HeaderModelPreviewTest, APreviewRunningTheLoopItselfEndsItWhenItCloses) {
  support::TestPrinters printers(folder_.path());
  ASSERT_TRUE(printers.Ready());
  HWND other =
      CreateWindowA("STATIC", "Otra", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  window::SETWNDAPP(other);
  reports::HeaderModel model;
  model.code = "A1";
  model.height = 30;
  model.elements = {{.kind = 1, .text = "Uno", .line = 10, .column = 20}};
  bool shown = false;
  Script script;
  script.WaitFor("the preview", [] { return printing::Preview::Open() != nullptr; })
      .Do("close it", [&shown] {
        shown = true;
        printing::Preview::Open()->Close();
      });
  script.Start();
  CHECKCAB(model);
  const bool app_kept = window::GETWNDAPP() == other;
  window::SETWNDAPP(nullptr);
  DestroyWindow(other);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(printing::Preview::Open(), nullptr);
  EXPECT_TRUE(app_kept);
  MSG quit{};
  EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "a quit left behind";
}

}  // namespace
}  // namespace reports_ui
