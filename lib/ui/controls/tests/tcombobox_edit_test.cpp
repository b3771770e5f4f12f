// TComboBox: the drop-down edit attached as a TGet and what happens when it loses the focus, the
// tooltip under the closed field, and the mouse that only design mode takes.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/tcombobox.h"
#include "kit/seam.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/pump.h"
#include "tbitmap_test_support.h"
#include "tcombobox_test_support.h"
#include "window/links.h"
#include "xbase/text_functions.h"

namespace {

using controls::TComboBox;
using kit::testing::WindowText;

// Adds a plain second field to the combo fixture so that the focus can really leave the drop-down
// edit. The tests type through TypeAndLeave or select an item, then compare the combo's position,
// its variable and the edit's text, which must agree after each change.
class ComboEditTest : public controls_test::ComboFixture {
 protected:
  void SetUp() override {
    ComboFixture::SetUp();
    // Another field of the same window, where the focus goes when it leaves the combo.
    other_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 200, 100, 20,
                             host_->hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  // The person types a text into the drop-down edit and moves on to the other field.
  void TypeAndLeave(const TComboBox& combo, const std::string& text) {
    ::SetFocus(combo.oGet->hWnd);
    // Messages from gaining the focus are handled before the text is put in, so they cannot act on
    // the new text.
    kit::testing::Pump();
    SetWindowTextA(combo.oGet->hWnd, text.c_str());
    ::SetFocus(other_);
    // Work posted when the focus leaves, such as bringing it back after a refused value, is done
    // before the caller checks.
    kit::testing::Pump();
  }

  HWND other_ = nullptr;
};

TEST_F(ComboEditTest, TheDropDownEditIsAGetOverTheCombosEditField) {
  auto combo = Combo(xb::Value("Dos       "), {.nStyle = CBS_DROPDOWN, .cPicture = "@!"});
  ASSERT_NE(combo->hWnd, nullptr);
  ASSERT_NE(combo->oGet, nullptr);
  // The TGet takes over the edit window that the system's combo made for itself; no second edit is
  // created.
  EXPECT_EQ(combo->oGet->hWnd, FindWindowExA(combo->hWnd, nullptr, "Edit", nullptr));
  EXPECT_EQ(combo->oGet->oWnd, combo.get());
  EXPECT_EQ(combo->oGet->cPicture, "@!");
  EXPECT_NE(std::find(combo->aControls.begin(), combo->aControls.end(), combo->oGet),
            combo->aControls.end())
      << "the edit is one of the combo's controls";
  EXPECT_EQ(xb::AllTrim(combo->oGet->Value().AsText()), "Dos") << "the combo's own variable";

  // With the style left at its default the combo has no edit, so code using oGet has to allow for
  // null.
  auto list = Combo(xb::Value("Uno"));
  EXPECT_EQ(list->oGet, nullptr) << "a drop-down list has no edit field";
}

TEST_F(ComboEditTest, LeavingTheEditStoresItsTextAndSelectsTheItemItBegins) {
  auto combo = Combo(xb::Value("Uno       "), {.nStyle = CBS_DROPDOWN});
  ASSERT_NE(combo->oGet, nullptr);
  // The blanks are dropped and letter case is ignored: "  tr" becomes "tr", which begins "Tres".
  TypeAndLeave(*combo, "  tr");
  EXPECT_EQ(GetFocus(), other_);
  EXPECT_EQ(combo->nAt, 3) << "the trimmed text begins the third item";
  // nAt counts from 1 and CB_GETCURSEL from 0, so the third item is 3 in one and 2 in the other.
  EXPECT_EQ(SendMessageA(combo->hWnd, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(xb::AllTrim(variable_.AsText()), "tr") << "the typed text, not the item";
  EXPECT_EQ(xb::AllTrim(WindowText(combo->oGet->hWnd)), "tr") << "written back over the item";

  TypeAndLeave(*combo, "Nada");
  // Zero in nAt goes with CB_ERR in the window: both mean no selection. The variable still takes
  // the typed text, so it may hold a value that is not in the list.
  EXPECT_EQ(combo->nAt, 0) << "no item begins with it: nothing selected";
  EXPECT_EQ(SendMessageA(combo->hWnd, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(xb::AllTrim(variable_.AsText()), "Nada");
}

TEST_F(ComboEditTest, AFailingValidClauseBringsTheFocusBackToTheEdit) {
  bool accept = false;
  window::TWindow* validated = nullptr;
  // The clause captures accept by reference, so the same combo can refuse the first text and take
  // the second.
  auto combo = Combo(xb::Value("Uno       "), {.bValid =
                                                   [&](window::TWindow& w) {
                                                     validated = &w;
                                                     return accept;
                                                   },
                                               .nStyle = CBS_DROPDOWN});
  ASSERT_NE(combo->oGet, nullptr);
  TypeAndLeave(*combo, "Dos");
  EXPECT_EQ(validated, combo->oGet.get()) << "the valid clause gets the edit";
  EXPECT_EQ(GetFocus(), combo->oGet->hWnd);
  // Validation does not undo the entry: "Dos" is already selected as item 2 when the clause
  // refuses and the focus returns.
  EXPECT_EQ(combo->nAt, 2) << "the text was taken all the same";

  accept = true;
  TypeAndLeave(*combo, "Tres");
  EXPECT_EQ(GetFocus(), other_);
  EXPECT_EQ(combo->nAt, 3);
}

TEST_F(ComboEditTest, AChosenItemIsShownByTheEdit) {
  std::vector<std::string> previous;
  auto combo =
      Combo(xb::Value("Uno       "),
            {.bChange = [&](TComboBox&, const xb::Value& v) { previous.push_back(v.AsText()); },
             .nStyle = CBS_DROPDOWN});
  ASSERT_NE(combo->oGet, nullptr);
  // CB_SETCURSEL sends no selection notification to the parent, so Notify has to follow for the
  // combo to learn of the change. Index 2 then becomes nAt 3.
  SendMessageA(combo->hWnd, CB_SETCURSEL, 2, 0);
  Notify(*combo);
  EXPECT_EQ(combo->nAt, 3);
  EXPECT_EQ(variable_.AsText(), "Tres");
  EXPECT_EQ(xb::AllTrim(WindowText(combo->oGet->hWnd)), "Tres");
  // One choice must run bChange exactly once.
  ASSERT_EQ(previous.size(), 1u);
}

TEST_F(ComboEditTest, ARedefinedComboGetsItsEditWhenItsChildHasOne) {
  // Makes a bare system combo, as a dialog resource would. For a child window the menu argument
  // carries the control's identifier, which ReDefine is given below.
  const auto child = [&](int nId, DWORD style) {
    return CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 20, 60,
                           150, 120, host_->hWnd,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(nId)),
                           GetModuleHandleA(nullptr), nullptr);
  };
  ASSERT_NE(child(300, CBS_DROPDOWN), nullptr);
  ASSERT_NE(child(301, CBS_DROPDOWNLIST), nullptr);
  variable_ = xb::Value("Dos       ");
  const window::SetGetBlock setGet = Variable();
  auto edit =
      TComboBox::ReDefine(300, setGet, host_.get(),
                          {.aItems = {"Uno", "Dos"}, .nStyle = CBS_DROPDOWN, .cPicture = "@!"});
  auto list = TComboBox::ReDefine(301, setGet, host_.get(), {.aItems = {"Uno", "Dos"}});
  // ReDefine only names the identifier; Initiate ties the object to the child window under the
  // host, so oGet and nAt are checked after it.
  edit->Initiate(host_->hWnd);
  list->Initiate(host_->hWnd);
  ASSERT_NE(edit->oGet, nullptr);
  EXPECT_EQ(GetParent(edit->oGet->hWnd), edit->hWnd);
  EXPECT_EQ(edit->oGet->cPicture, "@!");
  // The variable's trailing blanks do not prevent the match: "Dos" padded to ten characters still
  // selects the second item.
  EXPECT_EQ(edit->nAt, 2);
  EXPECT_EQ(list->oGet, nullptr) << "a drop-down list's child has no edit field to attach";
}

// Real hidden popups 100 x 30, so that the placing can be measured.
struct RecordingTooltip : window::TooltipLink {
  std::vector<HWND> windows;
  HWND Create(window::TWindow& owner, const window::TooltipContent&) override {
    // Each popup is kept in the list so that the test can measure it and End can destroy it.
    windows.push_back(CreateWindowExA(0, "STATIC", "tip", WS_POPUP | WS_BORDER, 0, 0, 100, 30,
                                      owner.hWnd, nullptr, GetModuleHandleA(nullptr), nullptr));
    return windows.back();
  }
  void End() override {
    for (HWND h : windows) DestroyWindow(h);
    windows.clear();
  }
};

TEST_F(ComboEditTest, TheTooltipSitsUnderTheClosedField) {
  RecordingTooltip tips;
  // The override is declared after tips and so ends before it, which means the link never points
  // to a destroyed object.
  kit::ScopedOverride<window::TooltipLink> link(tips);
  auto combo = Combo(xb::Value("Uno"));
  combo->cToolTip = [] { return std::string("Elija una opción"); };
  combo->ShowToolTip();
  ASSERT_EQ(tips.windows.size(), 1u);
  // The expected place is 7 pixels in from the field's left and 8 below its text height, in client
  // coordinates: a height of 16 would give y = 24. ClientToScreen then converts the point in
  // place, to compare with the popup's screen rectangle.
  POINT expected{7, combo->nGetChrHeight() + 8};
  ClientToScreen(combo->hWnd, &expected);
  const kit::TRect placed = kit::WindowRect(tips.windows.back());
  EXPECT_EQ(placed.nTop, expected.y);
  EXPECT_EQ(placed.nLeft, expected.x);
  EXPECT_LT(expected.y, kit::WindowRect(combo->hWnd).nTop + 150) << "not under the dropped list";
  // The tooltip is taken down while the recording link is still in place.
  combo->DestroyToolTip();
}

TEST_F(ComboEditTest, OnlyDesignModeTakesTheMouse) {
  auto combo = Combo(xb::Value("Uno"));
  int moved = 0;
  combo->bMMoved = [&](int, int, WPARAM) { ++moved; };
  // A pass result hands the message on to the system's own handling, and bMMoved must not run on
  // that path.
  EXPECT_TRUE(combo->MouseMove(5, 5, 0).IsPass()) << "the system's combo handles it";
  EXPECT_EQ(moved, 0);
  // With lDrag set the combo keeps the mouse message for itself; the flag is cleared again before
  // the combo goes away.
  combo->lDrag = true;
  EXPECT_FALSE(combo->MouseMove(5, 5, 0).IsPass());
  combo->lDrag = false;
}

}  // namespace
