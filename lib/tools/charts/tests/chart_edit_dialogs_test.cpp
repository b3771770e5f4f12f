// The chart's editing dialogs run as a user would, by their control ids: the style, the texts
// with their fonts, the attributes with the legend colours, and the three font dialogs. OK
// carries the change to the chart (its values and what it paints); Cancel leaves it as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "kit/common_dialogs.h"
#include "kit/seam.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/scripted_dialogs.h"
#include "kit/testing/watchdog.h"
#include "tools/chart_edit_dialogs.h"
#include "tools/chart_window.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"

namespace tools {
namespace {

constexpr COLORREF kEditRed = RGB(220, 10, 10);
constexpr COLORREF kEditGreen = RGB(10, 160, 40);

// The fixture keeps one chart with two series of three values as the current chart. Members are
// destroyed in reverse order, so the chart goes first, then the override, and only then the
// scripted dialogs it refers to; keep dialogs_ declared before scripted_.
class ChartEditDialogsTest : public ::testing::Test {
 protected:
  ChartEditDialogsTest() : scripted_(dialogs_) {
    graph_ = TGraph::New({.oWnd = host_.get(), .nWidth = 360, .nHeight = 240});
    graph_->AddSerie({4, 8, 6}, "Norte", RGB(200, 0, 0));
    graph_->AddSerie({2, 5, 3}, "Sur", RGB(0, 0, 200));
    graph_->SetYVals({"Ene", "Feb", "Mar"});
    graph_->look.cTitle = "Ventas";
    // Makes this chart the current one, which is how commands without arguments, such as
    // TIPOSDEGRAFICOS, find it.
    OVBX(graph_);
  }
  // Clears the current chart so that the next test does not start with this one.
  ~ChartEditDialogsTest() override { OVBXNIL(); }

  // Runs the dialog that `open` shows with the script's steps inside its loops, under a watchdog.
  static bool Run(kit::testing::Script& script, const std::function<bool()>& open) {
    // The dialog's own loop holds the thread inside open(), so the watchdog and the script must
    // both be in place before the call. Finished() then tells a dialog that closed after the last
    // step from one that closed early, which the returned value alone would not show.
    kit::testing::Watchdog watchdog(std::chrono::seconds(20));
    script.Start();
    const bool result = open();
    EXPECT_TRUE(script.Finished());
    return result;
  }

  // The chart painted afresh on a canvas.
  ChartLayout Paint(window::testing::DibCanvas& canvas) const {
    // The rectangle goes top, left, bottom, right, so a canvas 360 wide and 240 high gives {0, 0,
    // 240, 360}.
    return graph_->PaintOn(canvas.hDC, {0, 0, canvas.height(), canvas.width()});
  }

  // The answer a user would give in the font dialog. It sets no escapement, so any slant found
  // later on a chart font must have been kept from the font it replaced.
  static kit::FontChoice Courier(COLORREF colour) {
    kit::FontChoice choice;
    choice.logFont = kit::LogFontOf({.cFaceName = "Courier New", .nHeight = -20, .lBold = true});
    choice.nColor = colour;
    return choice;
  }

  window::testing::HostWindow host_;
  kit::testing::ScriptedDialogs dialogs_;
  kit::ScopedOverride<kit::CommonDialogs> scripted_;
  std::shared_ptr<TGraph> graph_;
};

TEST_F(ChartEditDialogsTest, TheStyleDialogShowsTheChartsTypeAndOkChangesTypeAndThreeD) {
  // Set to something other than the bars a new chart starts with, so that the checked button
  // proves the dialog read the chart.
  graph_->look.nType = kChartLines;
  bool shownLines = false, shown3D = false;
  kit::testing::Script script;
  script.WaitForDialog(kChartStyleCaption)
      .Do("what it shows",
          [&] {
            // The button of type t is kChartStyleFirstType + t - 1, so an offset of 1 is the
            // second type, which the test expects to be lines.
            shownLines = IsDlgButtonChecked(script.Target(), kChartStyleFirstType + 1) != 0;
            shown3D = IsDlgButtonChecked(script.Target(), kChartStyle3D) != 0;
          })
      .Press(kChartStyleFirstType + kChartArea - 1)
      .Press(kChartStyle3D)
      .Press(IDOK);
  EXPECT_TRUE(Run(script, [] { return TIPOSDEGRAFICOS(); }));
  EXPECT_TRUE(shownLines);
  EXPECT_TRUE(shown3D);
  EXPECT_EQ(graph_->look.nType, kChartArea);
  // The box started checked, so the script's single press cleared it.
  EXPECT_FALSE(graph_->look.l3D);
}

TEST_F(ChartEditDialogsTest, CancellingTheStyleDialogOrHavingNoChartChangesNothing) {
  // Both ways out run against the same chart. The second pass is only meaningful because the first
  // must leave the type and the 3D flag untouched.
  for (const bool viaEscape : {false, true}) {
    SCOPED_TRACE(viaEscape);
    kit::testing::Script script;
    script.WaitForDialog(kChartStyleCaption)
        .Press(kChartStyleFirstType + kChartPie - 1)
        .Press(kChartStyle3D);
    if (viaEscape) {
      script.Key(VK_ESCAPE);
    } else {
      script.Press(IDCANCEL);
    }
    EXPECT_FALSE(Run(script, [] { return TIPOSDEGRAFICOS(); }));
    EXPECT_EQ(graph_->look.nType, kChartBars);
    EXPECT_TRUE(graph_->look.l3D);
  }
  // With no current chart each command has to return false at once. These calls run without script
  // or watchdog, so a dialog opened here would wait for a user.
  OVBXNIL();
  EXPECT_FALSE(TIPOSDEGRAFICOS());
  EXPECT_FALSE(TEXTOSEX());
  EXPECT_FALSE(TEXTOSEX2());
  EXPECT_FALSE(ATRIBUTOSEX());
  EXPECT_FALSE(GRAPHFUENTES());
  EXPECT_TRUE(dialogs_.fontRequests.empty());
}

TEST_F(ChartEditDialogsTest, TheTextsReachTheChartWithTheFontsChosenMeanwhile) {
  graph_->look.cTitX = "Euros";
  std::string shownTitle, shownTitX;
  // The scripted font dialog answers with whatever is stored here when it opens. The script swaps
  // it for the green choice between the two font buttons, so each title gets its own colour.
  dialogs_.font = Courier(kEditRed);
  kit::testing::Script script;
  script.WaitForDialog(kChartTextsCaption)
      .Do("what it shows",
          [&] {
            char text[64] = {};
            GetDlgItemTextA(script.Target(), kChartTextTitle, text, sizeof text);
            shownTitle = text;
            GetDlgItemTextA(script.Target(), kChartTextTitX, text, sizeof text);
            shownTitX = text;
          })
      .SetText(kChartTextTitle, "Ventas por zona")
      .SetText(kChartTextSubtitle, "A\xF1o 2013")
      .SetText(kChartTextTitX, "Miles")
      .SetText(kChartTextTitY, "Meses")
      .Press(kChartTextTitleFont)
      .Do("the font waits for OK", [&] { EXPECT_EQ(graph_->aFont[0]->spec().cFaceName, "Arial"); })
      .Do("a green value-axis title", [&] { dialogs_.font = Courier(kEditGreen); })
      .Press(kChartTextTitXFont)
      .Press(IDOK);
  // Baseline for the pixel counts below: the test red (220, 10, 10) differs from the first series'
  // red (200, 0, 0), so matching pixels found afterwards can only come from the title.
  window::testing::DibCanvas before(360, 240);
  Paint(before);
  EXPECT_EQ(before.Count(0, 240, kEditRed), 0);
  EXPECT_TRUE(Run(script, [this] { return TEXTOSGRAFICO(*graph_); }));
  EXPECT_EQ(shownTitle, "Ventas");
  EXPECT_EQ(shownTitX, "Euros");
  EXPECT_EQ(graph_->look.cTitle, "Ventas por zona");
  EXPECT_EQ(graph_->look.cSubTit, "A\xF1o 2013");
  EXPECT_EQ(graph_->look.cTitX, "Miles");
  EXPECT_EQ(graph_->look.cTitY, "Meses");
  // The font dialogs started from the chart's fonts and colours.
  ASSERT_EQ(dialogs_.fontRequests.size(), 2u);
  ASSERT_TRUE(dialogs_.fontRequests[0].logFont.has_value());
  EXPECT_STREQ(dialogs_.fontRequests[0].logFont->lfFaceName, "Arial");
  EXPECT_EQ(dialogs_.fontRequests[0].logFont->lfHeight, -15);
  EXPECT_EQ(dialogs_.fontRequests[0].nColor, 0u);
  // Escapement is in tenths of a degree, so 898 is 89.8 degrees, text running upwards.
  EXPECT_EQ(dialogs_.fontRequests[1].logFont->lfEscapement, 898);
  // Title: the chosen face, height and colour; the value-axis title still written upwards.
  EXPECT_EQ(graph_->aFont[0]->spec().cFaceName, "Courier New");
  EXPECT_EQ(graph_->aFont[0]->spec().nHeight, -20);
  EXPECT_EQ(graph_->look.nClrT, kEditRed);
  EXPECT_EQ(graph_->aFont[5]->spec().cFaceName, "Courier New");
  // The chosen font had no escapement, so this value was carried over from the font it replaced.
  EXPECT_EQ(graph_->aFont[5]->spec().nEscapement, 898);
  EXPECT_EQ(graph_->look.nClrXT, kEditGreen);
  // The font button of this title was never pressed, so its slot keeps the old face.
  EXPECT_EQ(graph_->aFont[6]->spec().cFaceName, "Arial");
  // Painted: the title in red over the plot, the value-axis title in green left of it.
  window::testing::DibCanvas after(360, 240);
  const ChartLayout layout = Paint(after);
  EXPECT_GT(after.Count(0, layout.plot.nTop, kEditRed), 20);
  int green = 0;
  // Only the strip left of the plot is scanned, so green anywhere else cannot satisfy the check.
  for (int y = layout.plot.nTop; y < layout.plot.nBottom; ++y) {
    for (int x = 0; x < layout.plot.nLeft; ++x) green += after.At(x, y) == kEditGreen ? 1 : 0;
  }
  EXPECT_GT(green, 10);
}

TEST_F(ChartEditDialogsTest, CancellingTheTextsDropsTheTextsAndTheFontsChosen) {
  // Kept to compare by pointer: after Cancel the slot must hold the very same font object, not an
  // equal copy.
  const std::shared_ptr<kit::TFont> title = graph_->aFont[0];
  dialogs_.font = Courier(kEditRed);
  kit::testing::Script script;
  script.WaitForDialog(kChartTextsCaption)
      .SetText(kChartTextTitle, "Otro")
      .Press(kChartTextTitleFont)
      .Press(kChartTextTitYFont)
      .Press(IDCANCEL);
  EXPECT_FALSE(Run(script, [] { return TEXTOSEX(); }));
  // Proves that both font dialogs were really answered, so the unchanged fonts below are Cancel's
  // doing.
  EXPECT_EQ(dialogs_.fontRequests.size(), 2u);
  EXPECT_EQ(graph_->look.cTitle, "Ventas");
  EXPECT_EQ(graph_->aFont[0], title);
  EXPECT_EQ(graph_->look.nClrT, 0u);
  EXPECT_EQ(graph_->aFont[6]->spec().cFaceName, "Arial");
}

TEST_F(ChartEditDialogsTest, TheTitlesOnlyFormLeavesTheAxisTitlesAlone) {
  graph_->look.cTitY = "Meses";
  // Starts true so that the expectation below fails if the script step never runs.
  bool axisEditable = true;
  kit::testing::Script script;
  script.WaitForDialog(kChartTitlesCaption)
      .Do("the axis titles",
          [&] {
            // Either control being enabled is enough to fail the test.
            axisEditable = IsWindowEnabled(GetDlgItem(script.Target(), kChartTextTitY)) ||
                           IsWindowEnabled(GetDlgItem(script.Target(), kChartTextTitYFont));
          })
      .SetText(kChartTextTitle, "Compras")
      .SetText(kChartTextTitY, "Semanas")
      .Press(IDOK);
  EXPECT_TRUE(Run(script, [] { return TEXTOSEX2(); }));
  EXPECT_FALSE(axisEditable);
  EXPECT_EQ(graph_->look.cTitle, "Compras");
  // The script wrote \"Semanas\" into the disabled field by its id, so OK must skip the axis
  // titles rather than rely on nobody having typed there.
  EXPECT_EQ(graph_->look.cTitY, "Meses");
}

TEST_F(ChartEditDialogsTest, TheAttributesShowTheChartsAndOkAppliesTheChanges) {
  // Fixes one flag off and one on, so the dialog has to show both states.
  graph_->look.lBorders = false;
  graph_->look.lViewVal = true;
  // Pairs a check box with the flag it edits, through a pointer to member, so that one table
  // drives the presses and the comparisons.
  struct Toggle {
    int id;
    bool ChartLook::*flag;
  };
  // The value and label boxes cross over: kChartAttrValuesY edits lxVal and kChartAttrLabelsX
  // edits lyVal, while the grid lines pair x with x and y with y.
  const Toggle toggles[] = {
      {kChartAttrTitles, &ChartLook::lTitle},    {kChartAttrLegends, &ChartLook::lLegends},
      {kChartAttrValuesY, &ChartLook::lxVal},    {kChartAttrLabelsX, &ChartLook::lyVal},
      {kChartAttrLinesX, &ChartLook::lxGrid},    {kChartAttrLinesY, &ChartLook::lyGrid},
      {kChartAttrDotted, &ChartLook::lDotted},   {kChartAttr3D, &ChartLook::l3D},
      {kChartAttrBorders, &ChartLook::lBorders}, {kChartAttrViewValues, &ChartLook::lViewVal}};
  // A copy taken before the dialog opens; the live look is changed by OK.
  const ChartLook before = graph_->look;
  std::vector<bool> shown;
  kit::testing::Script script;
  // The states are read before any press is queued, otherwise they would show the toggled values.
  script.WaitForDialog(kChartAttributesCaption).Do("what it shows", [&] {
    for (const Toggle& t : toggles) shown.push_back(IsDlgButtonChecked(script.Target(), t.id) != 0);
  });
  for (const Toggle& t : toggles) script.Press(t.id);
  script.Press(IDOK);
  window::testing::DibCanvas canvas(360, 240);
  // The legend must be there first, or its zero width at the end would prove nothing.
  EXPECT_FALSE(Paint(canvas).legend.nWidth() == 0);
  EXPECT_TRUE(Run(script, [] { return ATRIBUTOSEX(); }));
  // Stops here when the reading step did not run, since the loop indexes both lists together.
  ASSERT_EQ(shown.size(), std::size(toggles));
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(toggles[i].id);
    EXPECT_EQ(shown[i], before.*toggles[i].flag);
    EXPECT_EQ(graph_->look.*toggles[i].flag, !(before.*toggles[i].flag));
  }
  // Painted without its legend box.
  window::testing::DibCanvas after(360, 240);
  EXPECT_EQ(Paint(after).legend.nWidth(), 0);
}

TEST_F(ChartEditDialogsTest, CancellingTheAttributesUndoesTheFlagsAndTheLegendColours) {
  dialogs_.colour = kEditGreen;
  COLORREF chosen = 0;
  kit::testing::Script script;
  // The colours dialog opens on top of the attributes one, so the script waits for the first
  // caption again before pressing its Cancel. The inner dialog is closed with a posted message,
  // which lets the step return before the dialog goes away.
  script.WaitForDialog(kChartAttributesCaption)
      .Press(kChartAttrLegends)
      .Press(kChartAttrLegendColours)
      .WaitForDialog(" Colores de las leyendas")
      .Do("the second series clicked",
          [&] {
            // The list is taken as the dialog's first child window, so a control created ahead of
            // it would break this step.
            const HWND list = GetWindow(script.Target(), GW_CHILD);
            SendMessageA(list, LB_SETCURSEL, 1, 0);
            RECT item{};
            SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
            // Clicks the middle of the row's height: a row from 16 to 32 is clicked at 24.
            const LPARAM at = MAKELPARAM(60, (item.top + item.bottom) / 2);
            SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageA(list, WM_LBUTTONUP, 0, at);
            // SendMessage returns only after the click has been handled, so the new colour can be
            // read straight away.
            chosen = graph_->data.aSeries[1].nColor;
          })
      .Do("closed", [&] { PostMessageA(script.Target(), WM_COMMAND, IDCANCEL, 0); })
      .WaitForDialog(kChartAttributesCaption)
      .Press(IDCANCEL);
  EXPECT_FALSE(Run(script, [this] { return PROPGRAF(*graph_); }));
  EXPECT_EQ(chosen, kEditGreen) << "the colour reached the chart while the dialog was open";
  EXPECT_EQ(graph_->data.aSeries[1].nColor, RGB(0, 0, 200));
  // The chart holds the series in two lists, and Cancel has to restore the colour in both.
  EXPECT_EQ(graph_->data.aSTemp[1].nColor, RGB(0, 0, 200));
  EXPECT_TRUE(graph_->look.lLegends);
}

TEST_F(ChartEditDialogsTest, TheFontDialogsChangeTheirOwnFontAndColourOnly) {
  // One font command with the aFont slot and the colour it may change, and the escapement that
  // slot must keep.
  struct Case {
    bool (*open)();
    size_t slot;
    ChartColour ChartLook::*colour;
    int escapement;
  };
  const Case cases[] = {{&GRAPHFUENTES, 0, &ChartLook::nClrT, 0},
                        {&GRAPHFUENTESTX, 5, &ChartLook::nClrXT, 898},
                        {&GRAPHFUENTESTY, 6, &ChartLook::nClrYT, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // Copies the shared pointers, so the comparisons below ask whether each slot still holds the
    // same object.
    const auto fonts = graph_->aFont;
    // No stored font means the user cancelled: the command returns false and replaces nothing.
    dialogs_.font.reset();
    EXPECT_FALSE(c.open());
    EXPECT_EQ(graph_->aFont, fonts);
    dialogs_.font = Courier(kEditRed);
    EXPECT_TRUE(c.open());
    for (size_t i = 0; i < fonts.size(); ++i) {
      if (i == c.slot) continue;
      EXPECT_EQ(graph_->aFont[i], fonts[i]) << i;
    }
    EXPECT_EQ(graph_->aFont[c.slot]->spec().cFaceName, "Courier New");
    EXPECT_EQ(graph_->aFont[c.slot]->spec().nEscapement, c.escapement);
    EXPECT_EQ(graph_->look.*c.colour, kEditRed);
    EXPECT_EQ(dialogs_.fontRequests.back().hOwner, graph_->hWnd);
    graph_->look.*c.colour = 0;
  }
}

}  // namespace
}  // namespace tools
