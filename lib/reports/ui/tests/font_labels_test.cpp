// The report fonts shown in labels: each label its font's description in the font's colour, an
// unknown number as a 9-point Arial in black.
#include <gtest/gtest.h>

#include <cstring>

#include "controls/tsay.h"
#include "kit/testing/scripted_dialogs.h"
#include "report_screens_test_support.h"
#include "reports_ui/font_labels.h"
#include "window/testing/host_window.h"
#include "xbase/area_guard.h"

namespace reports_ui {
namespace {

using testing::ReportScreensTest;

int ScreenPixelsPerInchForTest() {
  HDC screen = GetDC(nullptr);
  const int pixels = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixels;
}

class FontLabelsTest : public ReportScreensTest {
 protected:
  FontLabelsTest() {
    // Heights of 12 and 10 points on this screen.
    const int ppi = ScreenPixelsPerInchForTest();
    OpenDictionaryTable("Fonts", {{{"NFONT", xb::Value(1)},
                                   {"CFACENAME", xb::Value("Courier New")},
                                   {"LBOLD", xb::Value(true)},
                                   {"NHEIGHT", xb::Value(-ppi / 6.0)},
                                   {"NCOLOR", xb::Value(255)}},
                                  {{"NFONT", xb::Value(2)},
                                   {"CFACENAME", xb::Value("Arial")},
                                   {"LITALIC", xb::Value(true)},
                                   {"NHEIGHT", xb::Value(-ppi * 10 / 72.0)},
                                   {"NCOLOR", xb::Value(65280)}}});
    for (int i = 0; i < 4; ++i) {
      says_.push_back(controls::TSay::New({.nRow = 10 + 30 * i,
                                           .nCol = 10,
                                           .oWnd = host_.get(),
                                           .lPixel = true,
                                           .nWidth = 300,
                                           .nHeight = 20}));
      labels_.push_back(says_.back().get());
      says_.back()->SetText(xb::Value("sin cambiar"));
    }
  }
  window::testing::HostWindow host_;
  std::vector<std::shared_ptr<controls::TSay>> says_;
  std::vector<controls::TSay*> labels_;
};

// Positions 2 to 4 of the numbers go to the labels from the second: font 2, an unknown number,
// font 1; the first label is left as it was.
TEST_F(FontLabelsTest, DescriptionsInTheirColours) {
  EXPECT_TRUE(TI_SHOWCOLORS("Fonts", {1, 2, 7, 1}, labels_, 2, 2, 4));
  struct Case {
    std::string text;
    COLORREF colour;
  };
  const Case expected[] = {
      {"sin cambiar", says_[0]->nClrText},
      {"Arial,  10  Cursiva", 65280},
      {"Arial,   9  ", 0},
      {"Courier New,  12 Negrita ", 255},
  };
  for (size_t i = 0; i < labels_.size(); ++i) {
    EXPECT_EQ(labels_[i]->GetText(), expected[i].text) << i;
    EXPECT_EQ(labels_[i]->nClrText, expected[i].colour) << i;
  }
}

// Positions beyond the numbers or the labels are passed over.
TEST_F(FontLabelsTest, PositionsOutsideTheListsArePassedOver) {
  EXPECT_TRUE(TI_SHOWCOLORS("Fonts", {2}, labels_, 4, 1, 3));
  EXPECT_EQ(labels_[3]->GetText(), "Arial,  10  Cursiva");
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(labels_[i]->GetText(), "sin cambiar") << i;
}

// Without choosing, the font number given is kept and the label shows it in its colour.
TEST_F(FontLabelsTest, FontChoiceWithoutDialogShowsTheFont) {
  EXPECT_EQ(TI_SELECFONT("Fonts", 1, labels_[0], false), 1);
  EXPECT_EQ(labels_[0]->GetText(), "Courier New,  12 Negrita ");
  EXPECT_EQ(labels_[0]->nClrText, 255u);
}

// Choosing through the font dialog: a font identical to row 1 takes its number, a new one is
// appended, a cancelled dialog keeps the number given; the dialog starts from that number's font
// and the label shows the result in its colour.
TEST_F(FontLabelsTest, FontChoiceThroughTheFontDialog) {
  kit::testing::ScriptedDialogs dialogs;
  kit::ScopedOverride<kit::CommonDialogs> scripted(dialogs);
  const LONG twelve_points = -ScreenPixelsPerInchForTest() / 6;
  struct Case {
    const char* face;  // nullptr: cancelled
    LONG height;
    LONG weight;
    bool italic;
    COLORREF colour;
    int number;
    std::string label;
    COLORREF label_colour;
  };
  const Case cases[] = {
      {"Courier New", twelve_points, FW_BOLD, false, 255, 1, "Courier New,  12 Negrita ", 255},
      {"Times New Roman", twelve_points, FW_NORMAL, true, 128, 3, "Times New Roman,  12  Cursiva",
       128},
      {nullptr, 0, 0, false, 0, 2, "Arial,  10  Cursiva", 65280},
  };
  for (const Case& c : cases) {
    dialogs.font.reset();
    if (c.face != nullptr) {
      kit::FontChoice choice;
      std::strncpy(choice.logFont.lfFaceName, c.face, LF_FACESIZE - 1);
      choice.logFont.lfHeight = c.height;
      choice.logFont.lfWeight = c.weight;
      choice.logFont.lfItalic = c.italic;
      choice.nColor = c.colour;
      dialogs.font = choice;
    }
    dialogs.fontRequests.clear();
    EXPECT_EQ(TI_SELECFONT("Fonts", 2, labels_[0], true), c.number) << c.label;
    ASSERT_EQ(dialogs.fontRequests.size(), 1u);
    ASSERT_TRUE(dialogs.fontRequests[0].logFont.has_value());
    EXPECT_STREQ(dialogs.fontRequests[0].logFont->lfFaceName, "Arial");
    EXPECT_EQ(dialogs.fontRequests[0].nColor, 65280u);
    EXPECT_EQ(labels_[0]->GetText(), c.label);
    EXPECT_EQ(labels_[0]->nClrText, c.label_colour);
  }
  EXPECT_EQ(xb::AreaOf("Fonts")->RecCount(), 3u);
}

}  // namespace
}  // namespace reports_ui
