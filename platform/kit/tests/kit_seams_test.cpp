// The seams: message boxes, sound, visual styles, screen metrics; and the kit's error sink.
#include <gtest/gtest.h>

#include <chrono>

#include "kit/kit_error.h"
#include "kit/message_boxes.h"
#include "kit/screen_metrics.h"
#include "kit/sound.h"
#include "kit/testing/counting_sound.h"
#include "kit/testing/fixed_screen.h"
#include "kit/testing/recording_boxes.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "kit/visual_styles.h"

namespace {

using namespace std::chrono_literals;
using kit::BoxKind;

TEST(MessageBoxSeam, RecordsKindTitleAndTextAndAnswersAsScripted) {
  kit::testing::RecordingBoxes boxes;
  // Answers are used up in order: 1 makes the YesNo question true, 2 makes the RetryCancel one
  // false, and the third box finds none left and gets 0.
  boxes.Answer(1).Answer(2);
  kit::ScopedOverride<kit::MessageBoxes> use(boxes);
  EXPECT_TRUE(kit::AskBox(BoxKind::YesNo, "¿Desea continuar?"));
  EXPECT_FALSE(kit::AskBox(BoxKind::RetryCancel, "El registro está bloqueado", "Acceso denegado"));
  EXPECT_EQ(kit::ShowBox(BoxKind::Stop, "Proceso cancelado", "Atención"), 0)
      << "unscripted: closed";
  // Fatal on purpose, since the lines below index the list up to 2.
  ASSERT_EQ(boxes.shown().size(), 3u);
  EXPECT_EQ(boxes.shown()[0].kind, BoxKind::YesNo);
  EXPECT_EQ(boxes.shown()[0].title, std::nullopt);
  EXPECT_EQ(boxes.shown()[1].title, "Acceso denegado");
  EXPECT_EQ(boxes.shown()[2].text, "Proceso cancelado");
}

TEST(MessageBoxSeam, OverridesNestAndRestore) {
  kit::testing::RecordingBoxes outer, inner;
  {
    kit::ScopedOverride<kit::MessageBoxes> useOuter(outer);
    {
      kit::ScopedOverride<kit::MessageBoxes> useInner(inner);
      kit::ShowBox(BoxKind::Info, "dentro");
    }
    // The inner override has ended here, so this box must land in the outer recorder.
    kit::ShowBox(BoxKind::Info, "fuera");
  }
  ASSERT_EQ(inner.shown().size(), 1u);
  ASSERT_EQ(outer.shown().size(), 1u);
  EXPECT_EQ(outer.shown()[0].text, "fuera");
  // Compares addresses: with both overrides gone the seam must hold the production object itself
  // again.
  EXPECT_EQ(&kit::Seam<kit::MessageBoxes>::Get(), &kit::MessageBoxes::Production());
}

TEST(MessageBoxSeam, DefaultTitlesByKind) {
  EXPECT_EQ(kit::DefaultBoxTitle(BoxKind::Stop), "Información");
  EXPECT_EQ(kit::DefaultBoxTitle(BoxKind::Alert), "Información");
  EXPECT_EQ(kit::DefaultBoxTitle(BoxKind::Info), "Información");
  EXPECT_EQ(kit::DefaultBoxTitle(BoxKind::YesNo), "Información");
  EXPECT_EQ(kit::DefaultBoxTitle(BoxKind::RetryCancel), "Atención");
  EXPECT_EQ(kit::DefaultBoxTitle(BoxKind::NoYes), "Atención");
}

// The stand-in boxes answer with the button numbers of the kit's boxes.
TEST(MessageBoxSeam, StandInBoxesAnswerButtonNumbers) {
  // One row: the box kind, the Windows id of the button pressed, and the number the kit should
  // return for it.
  struct Case {
    BoxKind kind;
    int press;
    int expected;
  };
  // The number follows the button order of the kind, not the Windows id: IDNO gives 2 in a YesNo
  // box but 1 in a NoYes box.
  const std::vector<Case> cases{
      {BoxKind::Info, IDOK, 1},           {BoxKind::YesNo, IDYES, 1},
      {BoxKind::YesNo, IDNO, 2},          {BoxKind::NoYes, IDNO, 1},
      {BoxKind::NoYes, IDYES, 2},         {BoxKind::RetryCancel, IDRETRY, 1},
      {BoxKind::RetryCancel, IDCANCEL, 2}};
  for (const Case& c : cases) {
    // The press is scripted and started before ShowBox, because that call returns only the result
    // of the press.
    kit::testing::Script script;
    script.AnswerBox(c.press, "Prueba");
    script.Start();
    // Made anew for each row, so the ten seconds cover one box and not the whole table.
    kit::testing::Watchdog dog(10s);
    EXPECT_EQ(kit::ShowBox(c.kind, "Texto", "Prueba"), c.expected)
        << static_cast<int>(c.kind) << " pressed " << c.press;
  }
}

TEST(SoundSeam, BeepsAndTonesAreCounted) {
  kit::testing::CountingSound sound;
  kit::ScopedOverride<kit::Sound> use(sound);
  kit::MESSAGEBEEP(48);
  kit::MESSAGEBEEP();
  kit::TONE(500, 1);
  // The call without an argument is counted as a beep of type 0, after the 48.
  EXPECT_EQ(sound.beeps(), (std::vector<unsigned>{48, 0}));
  ASSERT_EQ(sound.tones().size(), 1u);
  EXPECT_EQ(sound.tones()[0].frequency, 500);
  EXPECT_EQ(sound.tones()[0].duration, 1);
}

TEST(VisualStyleSeam, BothBranchesCanBeForced) {
  // The answer needs both flags. The loop varies the first while the second stays true; the case
  // after it (true, false) must also come out as off.
  for (const bool themed : {true, false}) {
    kit::testing::FixedVisualStyles styles(themed, true);
    kit::ScopedOverride<kit::VisualStyles> use(styles);
    EXPECT_EQ(kit::VisualStylesOn(), themed);
  }
  kit::testing::FixedVisualStyles inactive(true, false);
  kit::ScopedOverride<kit::VisualStyles> use(inactive);
  EXPECT_FALSE(kit::VisualStylesOn());
}

TEST(VisualStyleSeam, ProductionAsksUxtheme) {
  // Whatever the system says, it says it without a message: uxtheme is asked silently.
  kit::testing::RecordingBoxes boxes;
  kit::ScopedOverride<kit::MessageBoxes> use(boxes);
  // The value depends on the system, so the test only asks that two calls agree and that no box
  // was shown.
  const bool themed = kit::VisualStyles::Production().IsAppThemed();
  EXPECT_EQ(themed, kit::VisualStyles::Production().IsAppThemed());
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(ScreenMetricsSeam, FixedMetricsAndBaseUnits) {
  kit::testing::FixedScreenMetrics metrics({7, 15});
  // Only this metric is fixed. SM_CYCAPTION is not set and must match GetSystemMetrics, whatever
  // the machine answers.
  metrics.Set(SM_CXSCREEN, 800);
  kit::ScopedOverride<kit::ScreenMetrics> use(metrics);
  EXPECT_EQ(kit::SystemMetric(SM_CXSCREEN), 800);
  EXPECT_EQ(kit::SystemMetric(SM_CYCAPTION), GetSystemMetrics(SM_CYCAPTION)) << "others are real";
  EXPECT_EQ(kit::CurrentDialogBaseUnits().width, 7);
  EXPECT_EQ(kit::CurrentDialogBaseUnits().height, 15);
}

TEST(KitError, GoesToTheHandlerOrIsThrown) {
  try {
    // No handler is set at this point, so the error must arrive as an exception with code and text
    // untouched, line break included.
    kit::RaiseKitError(3, "\r\nResource: DLGINS");
    FAIL() << "not thrown";
  } catch (const kit::KitError& e) {
    EXPECT_EQ(e.code(), 3);
    EXPECT_STREQ(e.what(), "\r\nResource: DLGINS");
  }
  std::vector<std::pair<int, std::string>> raised;
  // With a handler in place RaiseKitError returns normally, and the test simply goes on to the
  // next line.
  kit::SetKitErrorHandler(
      [&](int code, const std::string& text) { raised.emplace_back(code, text); });
  kit::RaiseKitError(2, "No:    101");
  // The setter hands back the handler it replaces, so a non-null result shows the lambda was
  // installed. Removing it also matters because it refers to the local `raised`.
  EXPECT_FALSE(kit::SetKitErrorHandler(nullptr) == nullptr);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], (std::pair<int, std::string>{2, "No:    101"}));
}

}  // namespace
