// The error report's mail dialogs as the user meets them: the sending data ("&Enviar" gives the
// texts back, "&Cancelar" says "Operación cancelada" and gives nothing), the notice of what a
// report holds (each ";" a new line), and the version section built from the login's pairs.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "controls/error_report_mail.h"
#include "kit/seam.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/recording_boxes.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "users/login_state.h"

namespace {

using kit::testing::Script;

// Walks the direct children and not their descendants. The set drops Z order and repeated
// captions, so a test can ask whether a text is present without depending on how the dialog
// creates its controls.
std::set<std::string> ChildTexts(HWND parent) {
  std::set<std::string> texts;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    texts.insert(kit::testing::WindowText(child));
  }
  return texts;
}

void Click(HWND parent, const std::string& caption) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (kit::testing::WindowText(child) == caption) {
      // SendMessageA comes back after the button's handler has run. The handler may have closed
      // the dialog and destroyed `child`, so the function returns here instead of asking that
      // window for its next sibling.
      SendMessageA(child, BM_CLICK, 0, 0);
      return;
    }
  }
  ADD_FAILURE() << "no button " << caption;
}

// `boxes_` stands before the override built from it. Members are destroyed in reverse order, so
// the override ends while the boxes it points to still exist.
class ErrorReportMailTest : public ::testing::Test {
 protected:
  kit::testing::RecordingBoxes boxes_;
  kit::ScopedOverride<kit::MessageBoxes> useBoxes_{boxes_};
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

// Both passes share `boxes_`, so the order of the buttons matters: "&Enviar" expects no box at
// all, and "&Cancelar" then expects exactly one. Swapped, the box of the cancelled pass would
// still be there when the other checks for none.
TEST_F(ErrorReportMailTest, SendingDataGivesTheTextsOrSaysCancelled) {
  for (const char* button : {"&Enviar", "&Cancelar"}) {
    std::set<std::string> shown;
    Script script;
    // The captions are read in a step before the click, while the dialog and its controls still
    // exist.
    script.WaitForDialog("Datos de envío")
        .Do("look", [&] { shown = ChildTexts(script.Target()); })
        .Do(button, [&] { Click(script.Target(), button); });
    // The script has to be running before the dialog call, because the result of that call depends
    // on the button the script presses.
    script.Start();
    const auto data = controls::SHOWDATOSEMAIL("soporte@example.es", "Error.log", "Adjunto");
    EXPECT_TRUE(script.Finished());
    for (const char* label : {"Para", "Asunto", "Cuerpo del mensaje", "&Enviar", "&Cancelar"}) {
      EXPECT_TRUE(shown.count(label)) << label;
    }
    if (std::string(button) == "&Enviar") {
      // Stops the test on an empty result, since the next lines dereference it.
      ASSERT_TRUE(data);
      EXPECT_EQ(data->cTo, "soporte@example.es");
      EXPECT_EQ(data->cSubject, "Error.log");
      EXPECT_EQ(data->cBody, "Adjunto");
      EXPECT_TRUE(boxes_.shown().empty());
    } else {
      EXPECT_FALSE(data);
      ASSERT_EQ(boxes_.shown().size(), 1u);
      EXPECT_EQ(boxes_.shown()[0].text, "Operación cancelada");
      EXPECT_EQ(boxes_.shown()[0].title, std::optional<std::string>("Atención"));
    }
  }
}

TEST_F(ErrorReportMailTest, TheNoticeShowsEachPartOnItsOwnLine) {
  std::set<std::string> shown;
  Script script;
  script.WaitForDialog("Contenido de los informes de errores")
      .Do("look", [&] { shown = ChildTexts(script.Target()); })
      .Do("cerrar", [&] { Click(script.Target(), "Cerrar"); });
  script.Start();
  controls::NOTIFICACION("Error.log;Versión;Equipo");
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(shown.count("Se notificará la siguiente información sobre el proceso:"));
  // The three parts are looked up as one string, so they have to sit in a single control, parted
  // by "\r\n", and not in three separate labels.
  EXPECT_TRUE(shown.count("Error.log\r\nVersión\r\nEquipo"));
}

// Names are shown with a capital first letter and the rest in lower case, whatever their case in
// the login: "VERSION" becomes "Version" and "release" becomes "Release". Values stay text, so
// "06" keeps its zero.
TEST(ErrorReportVersion, OneLinePerPairOfTheLogin) {
  users::SetQZVersion({xb::Value::ArrayOf({xb::Value("VERSION"), xb::Value("2013")}),
                       xb::Value::ArrayOf({xb::Value("release"), xb::Value("06")})});
  EXPECT_EQ(controls::INFOVERSION(),
            "\r\nInformación sobre la versión.\r\n=============================\r\n"
            " Version: 2013\r\n Release: 06\r\n\r\n");
  // With the pairs gone, the heading, its underline and the closing blank line remain. The reset
  // also keeps this test's pairs from reaching later tests in the same process.
  users::ResetLoginState();
  EXPECT_EQ(controls::INFOVERSION(),
            "\r\nInformación sobre la versión.\r\n=============================\r\n\r\n");
}

}  // namespace
