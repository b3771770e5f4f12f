// The update dialog as the programs build it: a TDialog from "DLGINS" with its five buttons
// redefined as TButton objects, hidden when the dialog opens.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "resources/program_resource_ids.h"
#include "stock/dialog_classes.h"
#include "stock/tbutton.h"
#include "stock_test_support.h"
#include "window/tdialog.h"

namespace {

// The buttons are bound by id before the dialog has a window, so the checks have to run from
// inside the dialog, as a script step while Activate is still busy.
TEST(StockUpdateDialog, RedefinedButtonsBindToTheResourcesChildren) {
  ASSERT_TRUE(stock::RegisterDialogClasses());
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  auto dlg = window::TDialog::New({.cResName = std::string("DLGINS")});
  const int ids[] = {IDC_INS_BOTON1, IDC_INS_BOTON2, IDC_INS_BOTON3, IDC_INS_BOTON4,
                     IDC_INS_BOTON5};
  // Slot i belongs to ids[i]; the checks rely on that order, so buttons[4] is the one for
  // IDC_INS_BOTON5.
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  int pressed = 0;
  for (int id : ids) {
    buttons.push_back(stock::TButton::ReDefine(id, dlg.get()));
  }
  buttons[1]->bAction = [&](stock::TButton&) { ++pressed; };

  bool seen = false;
  kit::testing::Script script;
  script.WaitForDialog("Proceso de actualización")
      .Do("check the buttons",
          [&] {
            seen = true;
            for (size_t i = 0; i < buttons.size(); ++i) {
              EXPECT_EQ(buttons[i]->hWnd, GetDlgItem(dlg->hWnd, ids[i])) << ids[i];
              EXPECT_FALSE(IsWindowVisible(buttons[i]->hWnd)) << ids[i];
            }
            // GetText keeps the ampersand that marks the mnemonic, while HotLetter gives the
            // letter alone.
            EXPECT_EQ(buttons[4]->GetText(), "&Terminar");
            EXPECT_EQ(buttons[2]->HotLetter(), 'C');
            // A hidden button still runs its action when pressed by code.
            SendMessageA(buttons[1]->hWnd, BM_CLICK, 0, 0);
          })
      .Do("end the dialog", [&] { dlg->End(IDOK); });
  // Started before Activate, which holds this thread until the last step calls End.
  script.Start();
  dlg->Activate({.lCentered = true, .bInit = [&](window::TDialog&) {
                   for (const auto& button : buttons) button->Hide();
                 }});
  // The expectations inside the step count for nothing if it never runs, so seen and Finished
  // prove that it did.
  EXPECT_TRUE(seen);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(watchdog.Fired());
}

}  // namespace
