/*
 * Gives each preview test a shown main window, set as the application's, and undoes it in order:
 * preview, window, then printers still held.
 */
#include "preview_fixture.h"

#include "kit/testing/pump.h"
#include "printing/preview.h"
#include "window/window_table.h"

namespace printing_tests {

PreviewTest::PreviewTest() {
  main_ = std::make_shared<window::TWindow>();
  main_->Init({.nTop = 20,
               .nLeft = 20,
               .nBottom = 320,
               .nRight = 620,
               .cTitle = "Principal",
               .lPixel = true});
  ShowWindow(main_->hWnd, SW_SHOWNORMAL);
  window::SETWNDAPP(main_->hWnd);
}

PreviewTest::~PreviewTest() {
  // The preview belongs to the main window, so it closes and handles its pending messages before
  // that window is destroyed.
  if (printing::Preview::Open()) printing::Preview::Open()->Close();
  kit::testing::Pump();
  window::SETWNDAPP(nullptr);
  main_->Destroy();
  while (printing::CurrentPrinter()) printing::PrintEnd();
}

void PreviewTest::RecordPages(printing::TPrinter& printer, int pages) {
  for (int page = 1; page <= pages; ++page) {
    printer.StartPage();
    printer.Say(300, 200, "Hoja " + std::to_string(page));
    printer.EndPage();
  }
}

}  // namespace printing_tests
