// The euro question driven by its ids, reached as the report run reaches it: through the run's
// ports once the report screens have installed theirs.
#include <gtest/gtest.h>

#include "support/test_printers.h"

#include "report_screens_test_support.h"
#include "reports_ui/report_screen_ports.h"

namespace reports_ui {
namespace {

using kit::testing::Script;
using testing::ReportScreensTest;

constexpr int kEuroCheck = 101;

class EuroQuestionTest : public ReportScreensTest {
 protected:
  EuroQuestionTest() { InstallReportScreenPorts(); }
  ~EuroQuestionTest() override { kit::Seam<reports::ReportRunPorts>::Install(nullptr); }
};

// Ticking or not, accepting or cancelling: the box's value is the answer, the button the
// continue flag; the box opens unticked.
TEST_F(EuroQuestionTest, AnswerAndContinueFlagByButton) {
  struct Case {
    bool tick;
    int button;
    bool euros;
    bool go_on;
  };
  const Case cases[] = {
      {true, IDOK, true, true},
      {false, IDOK, false, true},
      {true, IDCANCEL, true, false},
      {false, IDCANCEL, false, false},
  };
  for (const Case& c : cases) {
    bool opened_ticked = true;
    Script script;
    script.WaitForDialog(" Moneda del informe").Do("read the box", [&] {
      opened_ticked = IsDlgButtonChecked(script.Target(), kEuroCheck) == BST_CHECKED;
    });
    if (c.tick) script.Press(kEuroCheck);
    script.Press(c.button);
    script.Start();
    bool go_on = !c.go_on;
    EXPECT_EQ(reports::CurrentReportRunPorts().AskEuros(&go_on), c.euros)
        << c.tick << " " << c.button;
    EXPECT_EQ(go_on, c.go_on) << c.tick << " " << c.button;
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(opened_ticked);
  }
}

// Esc cancels like the cancel button.
TEST_F(EuroQuestionTest, EscCancels) {
  Script script;
  script.WaitForDialog(" Moneda del informe");
  kit::testing::SendCommand(script, IDCANCEL);
  script.Start();
  bool go_on = true;
  EXPECT_FALSE(PIDEEUROS(&go_on));
  EXPECT_FALSE(go_on);
  EXPECT_TRUE(script.Finished());
}

// The destination port shows the destination dialog (cancelled here: nothing accepted); the
// progress ports stay those of the data layer.
TEST_F(EuroQuestionTest, DestinationPortShowsTheDialog) {
  support::TestPrinters printers(folder_.path());
  ASSERT_TRUE(printers.Ready());
  reports::ReportRunPorts& ports = reports::CurrentReportRunPorts();
  EXPECT_NE(&ports, &reports::ReportRunPorts::Production());
  Script script;
  script.WaitForDialog(" Impresión de informes");
  script.Press(IDCANCEL);
  script.Start();
  EXPECT_FALSE(ports.SelectDestination("LST", "Ventas", "Listado").lOk);
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(ports.Cancelled());
}

}  // namespace
}  // namespace reports_ui
