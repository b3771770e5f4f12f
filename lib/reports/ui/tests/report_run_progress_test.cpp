// The progress dialog of a run: its stages marked done, the page label, the cancel button and
// closing the dialog asking the run to stop, and the engine taking its button over.
#include <gtest/gtest.h>

#include <windows.h>

#include "kit/message_loop.h"
#include "kit/testing/dialog_steps.h"
#include "kit/testing/script.h"
#include "printing/qz_report.h"
#include "report_screens_test_support.h"
#include "reports_ui/report_run_progress.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"

namespace reports_ui {
namespace {

using kit::testing::Script;

class RunProgressTest : public testing::ReportScreensTest {
 protected:
  // Steps the meter (letting messages run) until the run is asked to stop or the script ends.
  bool StepUntilCancelled(RunProgress& progress, Script& script) {
    // The count bounds the loop, so a press that has no effect ends in a failed expectation rather
    // than an endless wait.
    for (int n = 0; n < 5000 && !progress.Cancelled(); ++n) {
      progress.Step();
      Sleep(2);
    }
    // Both are needed: a cancelled run with an unfinished script means that something other than
    // the scripted action stopped it.
    return progress.Cancelled() && script.Finished();
  }
};

TEST_F(RunProgressTest, StagesPageAndCancel) {
  RunProgress progress;
  progress.Begin(100);
  ASSERT_NE(progress.dialog(), nullptr);
  // Kept in a local because the last check asks about this window after End, when the dialog
  // object can no longer be asked.
  HWND dialog = progress.dialog()->hWnd;
  ASSERT_NE(dialog, nullptr);
  char caption[64] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "Espere por favor...");
  // Stages start undone and are marked one by one: with two marked, kOrdering must still be open.
  EXPECT_FALSE(progress.IsDone(reports::RunStage::kOpening));
  progress.StageDone(reports::RunStage::kOpening);
  progress.StageDone(reports::RunStage::kCollecting);
  EXPECT_TRUE(progress.IsDone(reports::RunStage::kOpening));
  EXPECT_TRUE(progress.IsDone(reports::RunStage::kCollecting));
  EXPECT_FALSE(progress.IsDone(reports::RunStage::kOrdering));
  progress.ShowPage(3);
  char page[64] = {};
  GetDlgItemTextA(dialog, 116, page, sizeof page);
  EXPECT_STREQ(page, "Página 3");
  // The labels of the dialog's other lines must hold some text; their wording is not fixed here.
  for (int id : {111, 112, 113, 114, 115}) {
    char label[64] = {};
    GetDlgItemTextA(dialog, id, label, sizeof label);
    EXPECT_GT(strlen(label), 0u) << id;
  }

  EXPECT_FALSE(progress.Cancelled());
  Script script;
  // The press can only take effect while messages run, which is what the stepping after Start
  // provides.
  script.WaitForDialog("Espere por favor...").Press(IDCANCEL);
  script.Start();
  EXPECT_TRUE(StepUntilCancelled(progress, script));
  progress.End();
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(RunProgressTest, ClosingTheDialogStopsTheRunAndANewRunStartsAfresh) {
  RunProgress progress;
  progress.Begin(10);
  HWND dialog = progress.dialog()->hWnd;
  Script script;
  // Posted rather than sent, so the close is handled from the message loop during a step, as a
  // user's click on the close box would be.
  script.Do("close", [dialog] { PostMessageA(dialog, WM_CLOSE, 0, 0); });
  script.Start();
  EXPECT_TRUE(StepUntilCancelled(progress, script));
  // Begins again on the same object without an End in between. The cancel request and the marked
  // stages of the first run must not carry over, or the second run would stop at once.
  progress.Begin(10);
  EXPECT_FALSE(progress.Cancelled());
  EXPECT_FALSE(progress.IsDone(reports::RunStage::kOpening));
  progress.End();
}

TEST_F(RunProgressTest, TheEngineTakesTheButtonOver) {
  RunProgress progress;
  progress.Begin(10);
  const printing::QZProgressWindow window = progress.EngineWindow();
  ASSERT_TRUE(window.oDlg && window.oButton && window.oMeter);
  bool broken = false;
  // Replaces the dialog's own action, as the engine does when it starts printing. The flag is
  // captured by reference, so End is called before it goes out of scope.
  window.oButton->bAction = [&broken](stock::TButton&) { broken = true; };
  Script script;
  script.WaitForDialog("Espere por favor...").Press(IDCANCEL);
  script.Start();
  // Only lets messages run, without stepping the meter, until the button's new action has fired or
  // the count runs out.
  for (int n = 0; n < 5000 && !broken; ++n) {
    kit::SYSREFRESH();
    Sleep(2);
  }
  EXPECT_TRUE(broken);
  EXPECT_FALSE(progress.Cancelled()) << "the button breaks the printing, not the collection";
  progress.End();
}

}  // namespace
}  // namespace reports_ui
