// TComboBox: the items in the object and in the list alike, the selection by value, the changes
// a person makes (bChange with the previous text, or the position for a "tab" combo), and the
// item bitmaps in the strip.
#include <gtest/gtest.h>

#include "controls/tbitmap_paint.h"
#include "controls/tcombobox.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "tbitmap_test_support.h"
#include "tcombobox_test_support.h"

namespace {

using controls::TComboBox;

// Reads the rows back through the window's own messages, so a test can compare the list box part
// with the object's aItems. CB_GETLBTEXT takes no buffer length, so a row read here must fit in
// 255 characters and its terminator.
std::vector<std::string> ListItems(HWND hCombo) {
  std::vector<std::string> items;
  const int count = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// CB_GETCURSEL counts from 0 and gives CB_ERR (-1) without a selection; adding 1 puts it on the
// same scale as nAt, with 0 for no selection.
int ListSelection(HWND hCombo) {
  return static_cast<int>(SendMessageA(hCombo, CB_GETCURSEL, 0, 0)) + 1;
}

class ComboTest : public controls_test::ComboFixture {
 protected:
  // Filled in by a test once Combo() has returned, so that a bChange closure written before the
  // combo exists can still check which combo it is called with.
  TComboBox* combo_ = nullptr;
};

TEST_F(ComboTest, StartsOnTheItemOfItsVariable) {
  struct Case {
    const char* name;
    xb::Value initial;
    int expectedAt;
    // An empty string here skips the check of the variable's text, as in the numeric case, where
    // the variable holds a number.
    std::string expectedVariable;
  } cases[] = {
      {"text ignoring case and blanks", xb::Value("  dos "), 2, "  dos "},
      {"empty variable: the first item", xb::Value(), 1, "Uno"},
      {"number: the position", xb::Value(3), 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto combo = Combo(c.initial);
    ASSERT_NE(combo->hWnd, nullptr);
    EXPECT_EQ(ListItems(combo->hWnd), (std::vector<std::string>{"Uno", "Dos", "Tres"}));
    EXPECT_EQ(combo->nAt, c.expectedAt);
    EXPECT_EQ(ListSelection(combo->hWnd), c.expectedAt);
    if (!c.expectedVariable.empty()) {
      EXPECT_EQ(variable_.AsText(), c.expectedVariable);
    }
    // VarGet gives the item's own text even where the variable differs: in the first case the
    // variable stays "  dos " while VarGet gives "Dos". Positions count from 1, hence the - 1.
    EXPECT_EQ(combo->VarGet(), combo->aItems[static_cast<size_t>(c.expectedAt) - 1]);
    DestroyWindow(combo->hWnd);
  }
}

TEST_F(ComboTest, SetSelectsByPositionOrTextAndKeepsAnUnknownText) {
  // CBS_DROPDOWN gives the combo an edit field, which can show a text that is not among the items;
  // the "Cuatro" step below needs that.
  auto combo = Combo(xb::Value("Uno"), {.nStyle = CBS_DROPDOWN});
  combo->Set(xb::Value(" TRES"));
  EXPECT_EQ(combo->nAt, 3);
  EXPECT_EQ(ListSelection(combo->hWnd), 3);
  // Position 0 lies before the first item, and the selection ends on item 1.
  combo->Set(xb::Value(0));
  EXPECT_EQ(combo->nAt, 1);
  EXPECT_EQ(combo->nOption(2), 2);
  EXPECT_EQ(ListSelection(combo->hWnd), 2);
  // No item matches, so the variable and the window take the text and the list loses its
  // selection: CB_ERR + 1 = 0.
  combo->Set(xb::Value("Cuatro"));
  EXPECT_EQ(variable_.AsText(), "Cuatro");
  EXPECT_EQ(combo->GetText(), "Cuatro");
  EXPECT_EQ(ListSelection(combo->hWnd), 0);
  EXPECT_EQ(combo->VarGet(), "Cuatro") << "without a selection: the window text";
}

TEST_F(ComboTest, AChangeByThePersonUpdatesTheVariableAndRunsBChange) {
  std::vector<std::string> previous;
  auto combo = Combo(xb::Value("Uno"), {.bChange =
                                            [&](TComboBox& c, const xb::Value& v) {
                                              EXPECT_EQ(&c, combo_);
                                              // The value handed over is the text from before the
                                              // change, "Uno" here. A "?" stands for a value that
                                              // is not text, so a wrong type shows up in the final
                                              // comparison.
                                              previous.push_back(v.IsText() ? v.AsText() : "?");
                                            },
                                        .nStyle = CBS_DROPDOWN});
  combo_ = combo.get();
  // The person moves down the list: the selection changes while the field still shows the old
  // text, and the combo tells its owner (wine leaves this notification out for the keyboard, so
  // the test sends it as Windows does).
  ::SetFocus(combo->hWnd);
  // Windows passes the focus of a drop-down combo on to its edit child, so the key is posted to
  // the window that has the focus now, and Pump() delivers it.
  kit::testing::PostKey(GetFocus(), VK_DOWN);
  kit::testing::Pump();
  ASSERT_EQ(ListSelection(combo->hWnd), 2);
  Notify(*combo);
  EXPECT_EQ(combo->nAt, 2);
  EXPECT_EQ(variable_.AsText(), "Dos");
  EXPECT_EQ(previous, std::vector<std::string>{"Uno"});
}

TEST_F(ComboTest, ATabComboReportsThePositionAndANumericVariableTakesIt) {
  std::vector<int> positions;
  auto combo = Combo(xb::Value(1), {.bChange = [&](TComboBox&, const xb::Value& v) {
                       positions.push_back(static_cast<int>(v.NumberOr(-1)));
                     }});
  // With this Cargo the second argument of bChange is the new position instead of the previous
  // text.
  combo->Cargo = std::string("tab");
  // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so each step notifies by hand. The second 3
  // changes nothing and must not run bChange again, which leaves {2, 3}.
  for (int pos : {2, 3, 3}) {
    SendMessageA(combo->hWnd, CB_SETCURSEL, pos - 1, 0);
    Notify(*combo);
  }
  EXPECT_EQ(positions, (std::vector<int>{2, 3}));
  EXPECT_EQ(variable_.NumberOr(-1), 3);
}

TEST_F(ComboTest, ItemsChangeInTheObjectAndTheListAlike) {
  auto combo = Combo(xb::Value("Uno"));
  // The list grows to Uno, Dos, Tres, Cuatro; "Cero" goes before item 1 and "Medio" before item 3,
  // giving Cero, Uno, Medio, Dos, Tres, Cuatro. Item 4 then becomes "DOS" and item 2, "Uno", goes.
  // Inserting at 0 does nothing.
  combo->Add("Cuatro");
  combo->Add("Cero", 1);
  combo->Insert("Medio", 3);
  combo->Modify("DOS", 4);
  combo->Del(2);
  combo->Insert("nada", 0);
  const std::vector<std::string> expected{"Cero", "Medio", "DOS", "Tres", "Cuatro"};
  EXPECT_EQ(combo->aItems, expected);
  EXPECT_EQ(ListItems(combo->hWnd), expected);
  // The search ignores case and gives a position from 1, or 0 when nothing matches.
  EXPECT_EQ(combo->FindString("tr"), 4);
  EXPECT_EQ(combo->FindString("zz"), 0);
  EXPECT_TRUE(combo->Find("cua"));

  // Replacing the items puts the selection back on the first one; Reset below empties both lists
  // and blanks the variable.
  combo->SetItems({"A", "B"});
  EXPECT_EQ(ListItems(combo->hWnd), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(combo->nAt, 1);
  combo->Reset();
  EXPECT_TRUE(combo->aItems.empty());
  EXPECT_EQ(ListItems(combo->hWnd).size(), 0u);
  EXPECT_EQ(variable_.AsText(), "");
}

TEST_F(ComboTest, ItemsWithTheSameBitmapShareOneSlotOfTheStrip) {
  const std::string folder = controls_test::ScratchFolder("combo");
  // White corner (transparent), a red body.
  auto picture = [](int x, int y) {
    return x == 0 && y == 0 ? RGB(255, 255, 255) : RGB(255, 0, 0);
  };
  ASSERT_TRUE(controls_test::WriteBmp(folder + "rojo.bmp", 16, 14, picture));
  ASSERT_TRUE(controls_test::WriteBmp(folder + "verde.bmp", 20, 18, [](int x, int y) {
    return x == 0 && y == 0 ? RGB(255, 255, 255) : RGB(0, 255, 0);
  }));
  // falta.bmp is never written, so loading it fails; items 1 and 3 name the same file.
  auto combo = Combo(xb::Value(1), {.aItems = {"a", "b", "c", "d"},
                                    .aBitmaps = {folder + "rojo.bmp", folder + "verde.bmp",
                                                 folder + "rojo.bmp", folder + "falta.bmp"}});
  ASSERT_NE(combo->hWnd, nullptr);
  EXPECT_TRUE(combo->lOwnerDraw);
  EXPECT_EQ(combo->aBitmaps, (std::vector<int>{1, 2, 1, 3}));
  EXPECT_EQ(combo->aBmpCbx.size(), 3u) << "a picture that does not load still takes a slot";
  // Width and height are each the largest among the loaded pictures, 16 x 14 and 20 x 18.
  EXPECT_EQ(combo->nBmpWidth, 20);
  EXPECT_EQ(combo->nBmpHeight, 18);
  ASSERT_NE(combo->hCbxBuff, nullptr);
  // The slots lie 32 pixels apart, as the reads at 32 + 5 and 64 + 5 below show, so 6400 pixels
  // have room for 200 of them.
  EXPECT_EQ(controls::BitmapSize(combo->hCbxBuff).cx, 6400);
  using controls_test::BitmapPixel;
  EXPECT_EQ(BitmapPixel(combo->hCbxBuff, 0, 5), RGB(255, 255, 255)) << "slot 1 starts at x 1";
  EXPECT_EQ(BitmapPixel(combo->hCbxBuff, 1, 0), RGB(255, 255, 255)) << "corner colour is masked";
  EXPECT_EQ(BitmapPixel(combo->hCbxBuff, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(BitmapPixel(combo->hCbxBuff, 32 + 5, 5), RGB(0, 255, 0));
  EXPECT_EQ(BitmapPixel(combo->hCbxBuff, 64 + 5, 5), RGB(255, 255, 255)) << "missing: white";
  // A picture already in the strip gives its existing slot, 2, and takes no new one.
  EXPECT_EQ(combo->LoadBmp(folder + "verde.bmp", 4), 2);
  EXPECT_EQ(SendMessageA(combo->hWnd, CB_GETITEMHEIGHT, 0, 0), 18);

  combo->Destroy();
  EXPECT_EQ(combo->hCbxBuff, nullptr);
  EXPECT_EQ(combo->nBmpHeight, 0);
}

// The strip is the combo's own: it goes with the combo's window, and with a combo that never had
// one.
TEST_F(ComboTest, TheStripGoesWithItsCombo) {
  const std::string folder = controls_test::ScratchFolder("combo-strip");
  ASSERT_TRUE(
      controls_test::WriteBmp(folder + "azul.bmp", 8, 8, [](int, int) { return RGB(0, 0, 255); }));
  auto combo = Combo(xb::Value(1), {.aItems = {"a"}, .aBitmaps = {folder + "azul.bmp"}});
  ASSERT_NE(combo->hWnd, nullptr);
  // The handle is copied because the combo clears hCbxBuff when its window goes; GetObjectType
  // then gives 0 for a handle that has been freed.
  const HBITMAP strip = combo->hCbxBuff;
  ASSERT_EQ(GetObjectType(strip), static_cast<DWORD>(OBJ_BITMAP));
  DestroyWindow(combo->hWnd);
  kit::testing::Pump();
  EXPECT_EQ(GetObjectType(strip), 0u) << "destroying the window frees the strip";
  EXPECT_EQ(combo->hCbxBuff, nullptr);

  // Made without New, this combo never gets a window, so only its destruction, when the last
  // shared_ptr lets go, can free the strip.
  auto windowless = std::make_shared<controls::TComboBox>();
  windowless->aItems = {"a"};
  EXPECT_EQ(windowless->LoadBmp(folder + "azul.bmp", 1), 1);
  const HBITMAP own = windowless->hCbxBuff;
  ASSERT_EQ(GetObjectType(own), static_cast<DWORD>(OBJ_BITMAP));
  windowless.reset();
  EXPECT_EQ(GetObjectType(own), 0u) << "a combo without a window frees its strip when it goes";
}

}  // namespace
