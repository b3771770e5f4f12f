// Choosing report fonts over a small Fonts table: an existing number, the fall-back to number 1,
// a chosen font identical to another row, a new font, a cancelled dialog and an empty table.
#include "reports/report_fonts.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "reports/testing/dictionary_fixture.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"

namespace reports {
namespace {

using testing::DictionaryTest;

// Stands in for the font dialog: it hands back the scripted answer, where nullopt is a cancelled
// dialog, and keeps the font it was started with, so a test can check which row the dialog opened
// on.
class ScriptedChooser : public FontChooser {
 public:
  std::optional<ReportFont> answer;
  ReportFont started;
  std::optional<ReportFont> Choose(const ReportFont& start) override {
    started = start;
    return answer;
  }
};

class ReportFontsTest : public DictionaryTest {
 protected:
  // Leaves "Fonts" open as the current area. A failed ASSERT in here returns from Open alone; the
  // calling test goes on. The tags are made before the row check, so the empty table has them too.
  void Open(bool with_rows) {
    const DictTable& format = *FindDictionaryTable("Fonts");
    MakeTable(folder_ / "Fonts.dbf", format.fields);
    ASSERT_TRUE(base::LNETUSE(folder_ / "Fonts.dbf", {.exclusive = true, .alias = "Fonts"}));
    for (const DictTag& tag : format.tags) ASSERT_TRUE(base::LIB_INDEXDATA(tag.name, tag.key));
    if (!with_rows) return;
    xb::WorkArea& area = xb::Areas().Current();
    struct Row {
      int n;
      const char* face;
      bool bold;
      double height;
      int colour;
    };
    // Numbers 1 and 3 leave 2 absent and make the next free number 4, which the row count plus
    // one, 3, would miss. Field 4 is not written and keeps its blank value.
    for (const Row& r :
         {Row{1, "Arial", true, -16, 0}, Row{3, "Times New Roman", false, -13, 255}}) {
      ASSERT_TRUE(area.AppendBlank());
      area.FieldPut(1, xb::Value(r.n));
      area.FieldPut(2, xb::Value(r.face));
      area.FieldPut(3, xb::Value(r.bold));
      area.FieldPut(5, xb::Value(6));
      area.FieldPut(6, xb::Value(r.height));
      area.FieldPut(7, xb::Value(r.colour));
    }
  }
  int Rows() { return static_cast<int>(xb::AreaOf("Fonts")->RecCount()); }
};

TEST_F(ReportFontsTest, ReuseOrAddNumbers) {
  Open(true);
  // Row 3 holds "Times New Roman", 6 and -13; this font has lower case, -6 and 13, and must still
  // count as identical to it.
  ReportFont times{"times new roman", false, false, -6, 13, 255};
  ReportFont courier{"Courier New", false, true, 0, -20, 0};
  struct Case {
    const char* name;
    int number;
    bool choose;
    std::optional<ReportFont> answer;
    int result;
    int rows;
    const char* started_face;
  };
  // The cases share one table and depend on their order: "a new font" appends number 4, and "the
  // same new font again" must find that row, so the count stays at 3.
  const Case cases[] = {
      {"existing", 3, false, {}, 3, 2, ""},
      {"absent falls back to 1", 7, false, {}, 1, 2, ""},
      {"identical to row 3", 1, true, times, 3, 2, "Arial"},
      {"a new font", 3, true, courier, 4, 3, "Times New Roman"},
      {"the same new font again", 1, true, courier, 4, 3, "Arial"},
      {"cancelled", 3, true, std::nullopt, 3, 3, "Times New Roman"},
  };
  for (const Case& c : cases) {
    ScriptedChooser chooser;
    chooser.answer = c.answer;
    std::string description;
    // Without a chooser the number is only resolved, as in the first two cases, and no row is
    // added.
    EXPECT_EQ(TI_SELECFONT("Fonts", c.number, c.choose ? &chooser : nullptr, 96, &description),
              c.result)
        << c.name;
    EXPECT_EQ(Rows(), c.rows) << c.name;
    if (c.choose) {
      EXPECT_EQ(chooser.started.face, c.started_face) << c.name;
    }
  }
  std::string description;
  TI_SELECFONT("Fonts", 1, nullptr, 96, &description);
  // The size is 16 * 72 / 96 = 12, right-aligned in four places; the bold and italic words follow,
  // each after one blank, and an empty word still leaves its blank.
  EXPECT_EQ(description, "Arial,  12 Negrita ");
  TI_SELECFONT("Fonts", 4, nullptr, 96, &description);
  EXPECT_EQ(description, "Courier New,  15  Cursiva");
  EXPECT_EQ(TI_SELECFONT("NoAbierta", 1, nullptr, 96), 0);
}

TEST_F(ReportFontsTest, AnEmptyTableGetsTheDefaultFontAsNumberOne) {
  Open(false);
  std::string description;
  // Neither 5 nor the fall-back 1 exists here, so a row has to be added even though no chooser is
  // given.
  EXPECT_EQ(TI_SELECFONT("Fonts", 5, nullptr, 72, &description), 1);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(description, "Arial,  14  ");
}

// A font by its number: the row's font, nothing for an absent number, a closed alias or no number;
// the alias keeps its order and record.
TEST_F(ReportFontsTest, FontOfNumber) {
  Open(true);
  xb::WorkArea& area = xb::Areas().Current();
  // Sets an order and a record for the look-ups to preserve. Record 2 is number 3 itself, so it is
  // the absent numbers below that could leave the area elsewhere.
  xb::OrderSetFocus(area, "Nombre");
  area.GoTo(2);
  const std::optional<ReportFont> times = FontOfNumber("Fonts", 3);
  ASSERT_TRUE(times.has_value());
  EXPECT_EQ(times->face, "Times New Roman");
  EXPECT_EQ(times->colour, 255);
  EXPECT_EQ(times->height, -13);
  EXPECT_FALSE(times->bold);
  // There is no fall-back to number 1 here, unlike in TI_SELECFONT.
  for (int absent : {2, 0, -1}) EXPECT_FALSE(FontOfNumber("Fonts", absent).has_value()) << absent;
  EXPECT_FALSE(FontOfNumber("NoAbierta", 1).has_value());
  EXPECT_EQ(xb::OrderName(area), "NOMBRE");
  EXPECT_EQ(area.RecNo(), 2u);
  EXPECT_EQ(FontDescription("Arial", 9, false, false), "Arial,   9  ");
}

}  // namespace
}  // namespace reports
