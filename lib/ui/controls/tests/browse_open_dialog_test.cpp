// A browse redefined on a dialog that is open already (a list built in the dialog's bInit or on
// one of its pages): it is bound to the dialog's child at once, as the stock controls are, so
// that it shows its rows and follows the keys without a hand-made Initiate.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "browse_test_support.h"
#include "controls/tcbrowse.h"
#include "controls/twbrowse.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "stock/dialog_classes.h"
#include "stock/tccolumn.h"
#include "window/tdialog.h"
#include "window/window_table.h"

namespace {

using browse_test::BrowseTest;
using controls::TWBrowse;

constexpr int kListId = 120;

// The company columns of a browse over "Empresa" of either kind.
controls::BrowseArgs CompanyArgs(window::TWindow* owner) {
  controls::BrowseArgs a;
  a.oWnd = owner;
  a.aHeaders = {"Cod.", "Nombre"};
  a.aColSizes = {40, 185};
  a.cAlias = "Empresa";
  return a;
}

TEST_F(BrowseTest, ABrowseRedefinedOnAnOpenDialogIsBoundAtOnce) {
  MakeCompanies({"Primera", "Segunda", "Tercera"});
  const struct {
    const char* window_class;
    // Makes the window class exist before the dialog does, as a program has it by then.
    std::function<void()> register_class;
    std::function<std::shared_ptr<TWBrowse>(window::TDialog&)> redefine;
  } cases[] = {
      {"TWBROWSE",
       [] {
         controls::AddBrowseClassHook();  // the programs' start-up
         ASSERT_TRUE(stock::RegisterDialogClasses());
       },
       [](window::TDialog& dlg) {
         controls::BrowseArgs a = CompanyArgs(&dlg);
         a.bLine = [] {
           return controls::Cells{xb::Value(Field("Empresa", 1)), xb::Value(Field("Empresa", 2))};
         };
         return TWBrowse::ReDefine(kListId, &dlg, a);
       }},
      {"TCBROWSE",
       [] {
         // A column browse made before (here on a dialog never shown) registers its class.
         const auto earlier = window::TDialog::New({.cCaption = "Anterior"});
         controls::TCBrowse::ReDefine(kListId, earlier.get());
       },
       [](window::TDialog& dlg) {
         auto brw = controls::TCBrowse::ReDefine(kListId, &dlg, CompanyArgs(&dlg));
         for (int pos : {1, 2}) {
           brw->AddColumn(
               stock::TCColumn::New({.cHeading = pos == 1 ? "Cod." : "Nombre",
                                     .bData = [pos] { return xb::Value(Field("Empresa", pos)); },
                                     .nWidth = pos == 1 ? 40 : 185}));
         }
         return std::static_pointer_cast<TWBrowse>(brw);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window_class);
    c.register_class();
    Area("Empresa").GoTop();
    window::DialogArgs d;
    d.lPixels = true;
    d.nTop = 40, d.nLeft = 40, d.nBottom = 340, d.nRight = 440;
    d.cCaption = "Lista en un diálogo abierto";
    d.nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    const auto dlg = window::TDialog::New(d);

    HWND child = nullptr;
    std::shared_ptr<TWBrowse> brw;
    bool linked = false;
    int64_t rows = 0;
    std::string code;
    kit::testing::Watchdog watchdog(std::chrono::seconds(20));
    kit::testing::Script script;
    script.WaitForDialog("Lista en un diálogo abierto")
        .Do("the dialog's child, then the browse over it",
            [&] {
              // The child as the dialog's resource would hold it.
              child = CreateWindowExA(0, c.window_class, "",
                                      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL,
                                      10, 10, 300, 200, dlg->hWnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                                      GetModuleHandleA(nullptr), nullptr);
              brw = c.redefine(*dlg);
              linked = window::OWNDFROMHWND(child) == brw;
              brw->GoTop();
              rows = brw->nLen;
              ::SetFocus(child);
              SendMessageA(child, WM_KEYDOWN, VK_END, 0);
              code = Field("Empresa", 1);
            })
        .Do("close", [&] { dlg->End(IDOK); });
    script.Start();
    dlg->Activate({});
    EXPECT_TRUE(script.Finished());
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(brw);
    EXPECT_TRUE(linked);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(code, "03");
    EXPECT_FALSE(watchdog.Fired());
  }
  stock::ClearDialogClassHooks();
}

}  // namespace
