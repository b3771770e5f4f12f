// A dialog item's text and check state by id: the whole text of any length, accents as they are,
// an empty text for an id the dialog lacks, and only a checked box reads as checked.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "window/dialog_items.h"

namespace {

constexpr int kEdit = 101, kBox = 102, kMissing = 199;

using WindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&DestroyWindow)>;

// A hidden parent holding an edit field and a three-state check box, as a dialog holds its items.
struct ItemsHost {
  WindowHandle parent{CreateWindowExA(0, "STATIC", "Elementos", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr),
                      &DestroyWindow};
  HWND Child(const char* cls, DWORD style, int id) const {
    return CreateWindowExA(0, cls, "", WS_CHILD | style, 0, 0, 200, 20, parent.get(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
  }
  HWND edit = Child("EDIT", ES_AUTOHSCROLL, kEdit);
  HWND box = Child("BUTTON", BS_AUTO3STATE, kBox);
};

TEST(DialogItems, TextIsReadWholeWhateverItsLength) {
  ItemsHost host;
  ASSERT_NE(host.edit, nullptr);
  SendMessageA(host.edit, EM_LIMITTEXT, 0, 0);
  const HWND dlg = host.parent.get();

  const std::string accented = "Atenci\xF3n: a\xF1o y \xE1rbol";  // code page 1252 bytes
  std::string long_text;
  while (long_text.size() < 3000) long_text += "Descripci\xF3n larga ";
  for (const std::string& text : {std::string(), std::string("A"), accented, long_text}) {
    window::SetDialogItemText(dlg, kEdit, text);
    EXPECT_EQ(window::DialogItemText(dlg, kEdit), text) << "length " << text.size();
    EXPECT_EQ(window::WindowText(host.edit), text);
  }
}

TEST(DialogItems, AnItemTheDialogLacksReadsEmptyAndUnchecked) {
  ItemsHost host;
  EXPECT_EQ(window::DialogItemText(host.parent.get(), kMissing), "");
  EXPECT_FALSE(window::DialogItemChecked(host.parent.get(), kMissing));
  EXPECT_EQ(window::WindowText(nullptr), "");
}

TEST(DialogItems, OnlyACheckedBoxReadsChecked) {
  ItemsHost host;
  ASSERT_NE(host.box, nullptr);
  const HWND dlg = host.parent.get();

  window::SetDialogItemChecked(dlg, kBox, true);
  EXPECT_EQ(SendMessageA(host.box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(window::DialogItemChecked(dlg, kBox));

  window::SetDialogItemChecked(dlg, kBox, false);
  EXPECT_EQ(SendMessageA(host.box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(window::DialogItemChecked(dlg, kBox));

  CheckDlgButton(dlg, kBox, BST_INDETERMINATE);
  EXPECT_FALSE(window::DialogItemChecked(dlg, kBox));
}

}  // namespace
