// The company list bound to control 110 of a dialog (ReDefine), as the update dialog holds it:
// the dialog creates the "TWBROWSE" child, the browse completes its set-up at the dialog's
// Initiate, shows the company table and follows the keys.
#include <gtest/gtest.h>

#include "browse_test_support.h"
#include "controls/twbrowse.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "stock/dialog_classes.h"
#include "window/tdialog.h"

namespace {

using browse_test::BrowseTest;
using controls::TWBrowse;

TEST_F(BrowseTest, CompanyListIsControl110OfTheUpdateDialog) {
  MakeCompanies({"QZ Informática Profesional", "Segunda", "Tercera"});
  stock::ClearDialogClassHooks();
  controls::AddBrowseClassHook();
  ASSERT_TRUE(stock::RegisterDialogClasses());
  WNDCLASSA info{};
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "TWBROWSE", &info));
  EXPECT_NE(info.style & CS_DBLCLKS, 0u);  // double clicks reach the browse

  window::DialogArgs d;
  d.lPixels = true;
  d.nTop = 40, d.nLeft = 40, d.nBottom = 340, d.nRight = 440;
  d.cCaption = "Proceso de actualización 2012R06";
  d.nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
  const auto dlg = window::TDialog::New(d);
  controls::BrowseArgs a;
  a.aHeaders = {"#", "Cod.", "Nombre"};
  a.aColSizes = {16, 30, 185};
  a.cAlias = "Empresa";
  a.bLine = [] {
    return controls::Cells{xb::Value(""), xb::Value(std::string(Field("Empresa", 1))),
                           xb::Value(std::string(Field("Empresa", 2)))};
  };
  const auto brw = TWBrowse::ReDefine(110, dlg.get(), a);
  EXPECT_EQ(brw->hWnd, nullptr);  // the window comes with the dialog
  brw->nTop = 20, brw->nLeft = 10, brw->nBottom = 200, brw->nRight = 260;
  brw->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL;

  std::string classname, code;
  int64_t rows = 0;
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  kit::testing::Script script;
  script.WaitForDialog("Proceso de actualización 2012R06")
      .Do("look at control 110",
          [&] {
            char cls[32] = {};
            GetClassNameA(GetDlgItem(dlg->hWnd, 110), cls, sizeof cls);
            classname = cls;
            rows = brw->nLen;
            ::SetFocus(brw->hWnd);
            SendMessageA(brw->hWnd, WM_KEYDOWN, VK_END, 0);
            code = Field("Empresa", 1);
          })
      .Do("close", [&] { dlg->End(IDOK); });
  script.Start();
  dlg->Activate({});
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(classname, "TWBROWSE");
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(code, "03");
  EXPECT_FALSE(watchdog.Fired());
  stock::ClearDialogClassHooks();
}

}  // namespace
