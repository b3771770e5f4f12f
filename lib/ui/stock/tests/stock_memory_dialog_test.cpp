// Stock controls made by code on an in-memory dialog that has no window yet: each control is
// queued as an item of the dialog's template, so the dialog must come up with children of the
// right Windows class and style, bound to their objects and showing their values.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/font.h"
#include "kit/message_loop.h"
#include "kit/testing/find_windows.h"
#include "stock/dialog_classes.h"
#include "stock/tbutton.h"
#include "stock/tcheckbox.h"
#include "stock/tlistbox.h"
#include "stock/tpages.h"
#include "stock/tradmenu.h"
#include "stock/tscrollbar.h"
#include "stock_test_support.h"
#include "window/tdialog.h"

namespace {

using stock_test::Variable;

LONG_PTR StyleOf(HWND hWnd) { return GetWindowLongPtrA(hWnd, GWL_STYLE); }

// The class and style written in a control's template item (DLGITEMTEMPLATE: style, extended
// style, x, y, cx, cy, id, then the class as a UTF-16 name).
struct TemplateItem {
  DWORD nStyle = 0;
  std::string cClass;
};

// Picks the fields out of the raw bytes, so the result does not depend on how a struct would be
// packed or aligned. The item must hold at least four bytes for the style; the class loop checks
// the length itself.
TemplateItem ReadItem(const kit::DialogTemplate& item) {
  TemplateItem out;
  // Joins two bytes, low byte first: 0x01 then 0x50 gives 0x5001. Going through uint8_t keeps a
  // byte of 0x80 or more from being sign-extended over the high half.
  const auto word = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(item[at]) |
                                 (static_cast<uint8_t>(item[at + 1]) << 8));
  };
  out.nStyle = static_cast<DWORD>(word(0)) | (static_cast<DWORD>(word(2)) << 16);
  // The class starts at byte 18: two 4-byte styles and five 2-byte fields come before it. Reading
  // stops at the zero word or at the end of the item. A class written as an ordinal (0xFFFF and an
  // atom) would not come out as a name and would fail the comparison.
  for (size_t at = 18; at + 1 < item.size() && word(at) != 0; at += 2) {
    // Keeps only the low byte of each UTF-16 unit, which is enough for ASCII class names.
    out.cClass.push_back(static_cast<char>(word(at)));
  }
  return out;
}

// SetUp leaves four controls queued on a dialog without a window. A test may inspect or extend
// that state first, and then calls Open() to get real windows. The closures capture the fixture,
// so what they record can be read straight from its members.
class StockMemoryDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    window::DialogArgs a;
    a.lPixels = true;
    // Bottom and right are edges, not sizes: 340 - 40 by 440 - 40 makes a box 300 high and 400
    // wide.
    a.nTop = 40, a.nLeft = 40, a.nBottom = 340, a.nRight = 440;
    a.cCaption = "En memoria";
    // The dialog has to be visible because the page test uses IsWindowVisible, which is true only
    // if every ancestor is visible too.
    a.nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    dlg = window::TDialog::New(a);
    bold = kit::TFont::New({.cFaceName = "Arial", .nHeight = -14, .lBold = true});

    button = stock::TButton::New({.nRow = 10,
                                  .nCol = 10,
                                  .cCaption = "&Aceptar",
                                  .oWnd = dlg.get(),
                                  .bAction = [this](stock::TButton&) { ++actions; },
                                  .nWidth = 40,
                                  .nHeight = 12,
                                  .lDefault = true,
                                  .lPixel = true});
    // Set before the dialog opens, so that the box comes up checked. Block() is the closure
    // through which the control reads this variable and writes clicks back to it.
    check.value = true;
    box = stock::TCheckBox::New({.nRow = 30,
                                 .nCol = 10,
                                 .cCaption = "Marcar",
                                 .bSetGet = check.Block(),
                                 .oWnd = dlg.get(),
                                 .nWidth = 60,
                                 .nHeight = 10,
                                 .oFont = bold,
                                 .lPixel = true});
    // The second of the three items, so the list must report position 2 once it is open.
    choice.value = "Dos";
    list = stock::TListBox::New({.nRow = 50,
                                 .nCol = 10,
                                 .bSetGet = choice.Block(),
                                 .aItems = {"Uno", "Dos", "Tres"},
                                 .nWidth = 60,
                                 .nHeight = 40,
                                 .oWnd = dlg.get(),
                                 .lPixel = true});
    // The range and page step are chosen so that one page down from 0 lands on 5, well inside 0 to
    // 20. The closure only records what it is given, which shows which scroll requests reach it.
    bar = stock::TScrollBar::New({.nRow = 10,
                                  .nCol = 100,
                                  .nMin = 0,
                                  .nMax = 20,
                                  .nPgStep = 5,
                                  .oWnd = dlg.get(),
                                  .nWidth = 8,
                                  .nHeight = 50,
                                  .bPos = [this](int n) { positions.push_back(n); },
                                  .lPixel = true});
  }
  // Runs before the members are destroyed, so the window closes while the variables and counters
  // used by the closures still exist. A test that never called Open() has no window to close.
  void TearDown() override {
    if (dlg->hWnd) {
      dlg->End(IDCANCEL);
      kit::SYSREFRESH();
    }
  }

  // Returns void because gtest's ASSERT macros leave the function they stand in with a plain
  // return.
  void Open() {
    ASSERT_EQ(dlg->hWnd, nullptr);  // the controls were queued, not created
    // The casts to the common base give the braced list a single element type, which the loop
    // needs.
    for (const auto* c :
         {static_cast<window::TControl*>(button.get()), static_cast<window::TControl*>(box.get()),
          static_cast<window::TControl*>(list.get()), static_cast<window::TControl*>(bar.get())}) {
      ASSERT_EQ(c->hWnd, nullptr);
    }
    // A modeless dialog lets Activate return with the window still open, so the test can go on and
    // send it messages.
    dlg->Activate({.lModal = false});
    ASSERT_NE(dlg->hWnd, nullptr);
  }

  // What each control must be: its Windows class and the style bits that make its kind.
  struct Kind {
    // A plain pointer into the fixture's shared pointers, valid as long as the fixture is.
    window::TControl* control;
    const char* cls;
    DWORD typeMask, type;
  };
  // A button's kind is a number in the low style bits, not a flag: BS_DEFPUSHBUTTON is 1 and
  // BS_AUTOCHECKBOX is 3, so testing bit 1 alone would accept both. The whole BS_TYPEMASK is
  // compared instead. LBS_NOTIFY and SBS_VERT are single flags and serve as their own mask.
  std::vector<Kind> Kinds() const {
    return {{button.get(), "BUTTON", BS_TYPEMASK, BS_DEFPUSHBUTTON},
            {box.get(), "BUTTON", BS_TYPEMASK, BS_AUTOCHECKBOX},
            {list.get(), "LISTBOX", LBS_NOTIFY, LBS_NOTIFY},
            {bar.get(), "SCROLLBAR", SBS_VERT, SBS_VERT}};
  }

  // Members are destroyed in reverse order, so the variables below go before the controls and the
  // dialog goes last. That is why an open window must already be closed in TearDown.
  std::shared_ptr<window::TDialog> dlg;
  std::shared_ptr<kit::TFont> bold;
  std::shared_ptr<stock::TButton> button;
  std::shared_ptr<stock::TCheckBox> box;
  std::shared_ptr<stock::TListBox> list;
  std::shared_ptr<stock::TScrollBar> bar;
  Variable check, choice;
  int actions = 0;
  std::vector<int> positions;
};

// Reads the queued items without opening the dialog, so a wrong class or style shows up here even
// if the dialog would fail to open.
TEST_F(StockMemoryDialog, TemplateItemsCarryEachControlsClassAndStyle) {
  for (const Kind& c : Kinds()) {
    SCOPED_TRACE(c.cls);
    const TemplateItem item = ReadItem(c.control->cToChar());
    EXPECT_EQ(item.cClass, c.cls);
    EXPECT_EQ(item.nStyle & c.typeMask, c.type);
    EXPECT_TRUE(item.nStyle & WS_CHILD);
    // The dialog manager creates each child with the style in its item, so a control without this
    // bit would exist but stay hidden.
    EXPECT_TRUE(item.nStyle & WS_VISIBLE);
  }
}

TEST_F(StockMemoryDialog, TheDialogComesUpWithChildrenOfTheRightClassAndStyle) {
  Open();
  for (const Kind& c : Kinds()) {
    SCOPED_TRACE(c.cls);
    // Fatal, because the checks after it all need a real handle.
    ASSERT_NE(c.control->hWnd, nullptr);
    // Looking the child up by id proves that each object got its own window. The class alone could
    // not tell, since the button and the check box are both "BUTTON".
    EXPECT_EQ(c.control->hWnd, GetDlgItem(dlg->hWnd, c.control->nId));
    EXPECT_EQ(GetParent(c.control->hWnd), dlg->hWnd);
    EXPECT_EQ(kit::testing::WindowClass(c.control->hWnd), c.cls);
    EXPECT_EQ(static_cast<DWORD>(StyleOf(c.control->hWnd)) & c.typeMask, c.type);
  }
  // Windows answers what kind of button it is, whatever the style bits say.
  EXPECT_TRUE(SendMessageA(box->hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON);
  EXPECT_TRUE(SendMessageA(button->hWnd, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(button->GetText(), "&Aceptar");
  EXPECT_EQ(box->GetText(), "Marcar");
}

TEST_F(StockMemoryDialog, TheControlsShowTheirValuesAndAnswerTheUser) {
  Open();
  // The check box shows its value and writes every click back.
  EXPECT_TRUE(box->GetCheck());
  // BM_CLICK acts as a press and a release, and the parent is notified before SendMessage returns,
  // so the results can be read at once without pumping messages.
  SendMessageA(box->hWnd, BM_CLICK, 0, 0);
  EXPECT_FALSE(box->GetCheck());
  EXPECT_FALSE(check.value.AsLogical());
  // The font given to the check box reaches its window.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(box->hWnd, WM_GETFONT, 0, 0)), bold->hFont());

  // The list holds its items and shows the value.
  EXPECT_EQ(SendMessageA(list->hWnd, LB_GETCOUNT, 0, 0), 3);
  // GetPos counts from one, while the LB_ messages count from zero: "Dos" is 2 here, and index 2
  // below is "Tres".
  EXPECT_EQ(list->GetPos(), 2);
  SendMessageA(list->hWnd, LB_SETCURSEL, 2, 0);
  // Windows sends no LBN_SELCHANGE when the selection is set by message, so the test sends the
  // notification a user's click would cause.
  stock_test::Notify(dlg->hWnd, list->hWnd, LBN_SELCHANGE);
  EXPECT_EQ(choice.value.AsText(), "Tres");

  // The scroll bar has its range and hands the thumb to its closure.
  int nMin = -1, nMax = -1;
  // SB_CTL is needed because the bar is a control itself and not the edge of a window. Starting
  // both values at -1 shows that the call really filled them.
  GetScrollRange(bar->hWnd, SB_CTL, &nMin, &nMax);
  EXPECT_EQ(nMin, 0);
  EXPECT_EQ(nMax, 20);
  // Scroll bar controls report to their parent, so the message goes to the dialog with the bar's
  // handle in lParam. One page of 5 from position 0 gives 5.
  SendMessageA(dlg->hWnd, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0),
               reinterpret_cast<LPARAM>(bar->hWnd));
  EXPECT_EQ(bar->GetPos(), 5);
  // For a thumb request the high word carries the new position, here 12.
  SendMessageA(dlg->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12),
               reinterpret_cast<LPARAM>(bar->hWnd));
  EXPECT_EQ(bar->GetPos(), 12);
  // Only the thumb's 12 was recorded; the page down moved the bar to 5 without calling bPos.
  EXPECT_EQ(positions, std::vector<int>{12});

  // The button runs its action.
  SendMessageA(button->hWnd, BM_CLICK, 0, 0);
  EXPECT_EQ(actions, 1);
}

TEST_F(StockMemoryDialog, RadioMenusAndPageStacksComeWithTheDialogToo) {
  // The page resource contains controls of our own classes, and Windows refuses to create a dialog
  // that has a control of an unknown class. Registration must therefore come before Open().
  ASSERT_TRUE(stock::RegisterDialogClasses());
  Variable option{.value = 2};
  auto radios = stock::TRadMenu::New({.nRow = 100,
                                      .nCol = 10,
                                      .acItems = {"Uno", "Dos"},
                                      .bSetGet = option.Block(),
                                      .oWnd = dlg.get(),
                                      .nWidth = 60,
                                      .nHeight = 8,
                                      .lPixel = true});
  // Naming the same resource twice is enough to get two separate pages.
  auto pages = stock::TPages::New({.nTop = 10,
                                   .nLeft = 120,
                                   .nBottom = 120,
                                   .nRight = 190,
                                   .oWnd = dlg.get(),
                                   .aDialogs = {std::string("ESPERAR"), std::string("ESPERAR")}});
  EXPECT_EQ(pages->Len(), 0);  // made once the dialog links the control
  Open();

  // nPos counts from one, so the value 2 must check the second button and leave the first
  // unchecked.
  for (const auto& radio : radios->aItems) {
    SCOPED_TRACE(radio->nPos);
    ASSERT_NE(radio->hWnd, nullptr);
    EXPECT_EQ(kit::testing::WindowClass(radio->hWnd), "BUTTON");
    // This is the kind that does not check itself: Windows only reports the click, and moving the
    // mark is left to the control's code.
    EXPECT_EQ(StyleOf(radio->hWnd) & BS_TYPEMASK, BS_RADIOBUTTON);
    EXPECT_EQ(SendMessageA(radio->hWnd, BM_GETCHECK, 0, 0),
              radio->nPos == 2 ? BST_CHECKED : BST_UNCHECKED);
  }
  // Item 0 of the vector is position 1, which is the number written to the variable.
  SendMessageA(radios->aItems[0]->hWnd, BM_CLICK, 0, 0);
  EXPECT_EQ(option.value.AsNumber(), 1);

  ASSERT_NE(pages->hWnd, nullptr);
  EXPECT_EQ(kit::testing::WindowClass(pages->hWnd), "TPAGES");
  ASSERT_EQ(pages->Len(), 2);
  ASSERT_NE(pages->Page(1)->hWnd, nullptr);
  // The pages lie over the control's area, whatever their resource's style.
  RECT area{}, page{};
  GetClientRect(pages->hWnd, &area);
  GetWindowRect(pages->Page(1)->hWnd, &page);
  // GetWindowRect answers in screen coordinates and GetClientRect in the control's own, so the
  // page is converted before comparing. A null source means the screen, and the 2 converts both
  // corners of the RECT.
  MapWindowPoints(nullptr, pages->hWnd, reinterpret_cast<POINT*>(&page), 2);
  EXPECT_EQ(GetParent(pages->Page(1)->hWnd), pages->hWnd);
  EXPECT_TRUE(GetWindowLongPtrA(pages->Page(2)->hWnd, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(page.left, 0);
  EXPECT_EQ(page.top, 0);
  EXPECT_EQ(page.right, area.right);
  EXPECT_EQ(page.bottom, area.bottom);
  // Both pages exist as windows at the same time, but only the first is shown.
  EXPECT_TRUE(IsWindowVisible(pages->Page(1)->hWnd));
  EXPECT_FALSE(IsWindowVisible(pages->Page(2)->hWnd));
}

}  // namespace
