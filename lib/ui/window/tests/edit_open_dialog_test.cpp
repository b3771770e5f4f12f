// Edit fields redefined on a dialog that is open already (fields bound in the dialog's bInit or
// on a page made later): each is linked to the dialog's child at once, shows its value and
// writes back what is typed, without a hand-made Initiate.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edit_test_support.h"
#include "kit/testing/find_windows.h"
#include "window/tget.h"
#include "window/tmultiget.h"
#include "window/window_table.h"

namespace {

using edit_test::Describe;
using edit_test::EditDialogTest;
using edit_test::Variable;

constexpr int kOpenGetId = 401;
constexpr int kOpenMemoId = 402;

// An edit child of the open dialog, as the dialog's resource would hold it.
HWND MakeEditChild(HWND dialog, int id, int row, DWORD style) {
  return CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                         10, 10 + row * 40, 200, 30, dialog,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

TEST_F(EditDialogTest, FieldsRedefinedOnAnOpenDialogAreLinkedAtOnce) {
  Variable name(xb::Value("Ana       "));
  Variable notes(xb::Value("primera nota"));
  std::shared_ptr<window::TGet> field;
  std::shared_ptr<window::TMultiGet> memo;
  bool field_linked = false, memo_linked = false;
  std::string field_shown, memo_shown;
  script.Do("the children, then the fields over them", [&] {
    const HWND get_child = MakeEditChild(dialog->hWnd, kOpenGetId, 0, ES_AUTOHSCROLL);
    const HWND memo_child =
        MakeEditChild(dialog->hWnd, kOpenMemoId, 1, ES_MULTILINE | ES_WANTRETURN);
    field = window::TGet::ReDefine(kOpenGetId, {.bSetGet = name.Block(), .oWnd = dialog.get()});
    memo =
        window::TMultiGet::ReDefine(kOpenMemoId, {.bSetGet = notes.Block(), .oWnd = dialog.get()});
    field_linked = field->hWnd == get_child && window::OWNDFROMHWND(get_child) == field;
    memo_linked = memo->hWnd == memo_child && window::OWNDFROMHWND(memo_child) == memo;
    field_shown = kit::testing::WindowText(get_child);
    memo_shown = kit::testing::WindowText(memo_child);
  });
  script.Do("focus the field", [&] { ::SetFocus(field->hWnd); });
  Type("{HOME}Eva");
  script.Do("focus the memo", [&] { ::SetFocus(memo->hWnd); });
  Settle();
  Run();
  EXPECT_TRUE(field_linked);
  EXPECT_TRUE(memo_linked);
  EXPECT_EQ(field_shown, "Ana       ");
  EXPECT_EQ(memo_shown, "primera nota");
  EXPECT_EQ(Describe(*name), "C:Eva       ");  // written back as the focus left
}

}  // namespace
