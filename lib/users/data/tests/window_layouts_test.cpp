// Each user's saved window and list layouts: the tables made on first use, one record per title
// and per list, the values read back in list order, and every way a layout cannot be read leaving
// the caller's values.
#include "users/window_layouts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/process_state.h"
#include "users/testing/users_tables_test.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace users {
namespace {

// Layouts are kept per user, so the code "07" set here decides the file names the tests look for,
// CnfBrw07 and CnfLbx07. The reading state seen through CurrentLayoutReading lives outside the
// fixture, hence INITSTATICS(true) both before and after each test.
class WindowLayoutsTest : public testing::UsersTablesTest {
 protected:
  WindowLayoutsTest() {
    base::CCODUSER("07");
    INITSTATICS(true);
  }
  ~WindowLayoutsTest() override { INITSTATICS(true); }

  // Width and height are given as positive numbers; the reading tests expect them back negated, as
  // -7 and -15.
  static LayoutFont Font(std::string face, int weight, bool bold) {
    LayoutFont font;
    font.cFaceName = std::move(face);
    font.nWidth = 7;
    font.nHeight = 15;
    font.lBold = bold;
    font.nWeight = weight;
    font.lItalic = true;
    font.nCharSet = 1;
    font.nQuality = 2;
    font.nPitchFamily = 34;
    return font;
  }

  // The three lists of the fixture window.
  static std::vector<ListLayout> ThreeLists() {
    // Each list carries an edge case: the first a width of 40000 that does not survive the round
    // trip, the second no colour, the third no widths at all. The first also sets the bold flag
    // with the ordinary weight 400.
    return {{{10, 40000, 30}, Font("Arial", 400, true), 255},
            {{5, 6}, Font("Tahoma", 700, true), std::nullopt},
            {{}, Font("Courier New", 400, false), 0x00FF00}};
  }

  static WindowLayout Window(std::string text, int top, int left, int bottom, int right) {
    return {std::move(text), top, left, bottom, right};
  }

  // Walks the table by record number, from 1 to RecCount, so keys come in the order they were
  // appended and not in index order. The area is closed again because later steps open or erase
  // the same table.
  std::vector<std::string> Keys(const std::string& table, const std::string& field) {
    std::vector<std::string> keys;
    xb::WorkArea& area = Open(table);
    for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
      area.GoTo(recno);
      // Character fields of a DBF are padded with blanks to their full width, so without the trim
      // no key would equal the plain title.
      keys.push_back(xb::Trim(area.FieldGet(area.FieldPos(field)).TextOr()));
    }
    area.Close();
    return keys;
  }
};

TEST_F(WindowLayoutsTest, FirstSaveMakesBothTablesWithTheirTagsAndOneRecordPerList) {
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 10, 20, 300, 400), ThreeLists()));

  EXPECT_EQ(Tags("CnfBrw07"), std::vector<std::string>{"CTITULO|CTITULO|"});
  EXPECT_EQ(Tags("CnfLbx07"), std::vector<std::string>{"CTITWNDLB|CTITWNDLB|"});
  xb::WorkArea& lists = Open("CnfLbx07");
  EXPECT_TRUE(SameStructure(lists, ListLayoutTable()));
  EXPECT_EQ(lists.FCount(), 67);
  // DBF field names hold at most ten characters, which is why the name ends at NPITCHFAMI.
  // FieldPos answers 0 for a field that does not exist.
  EXPECT_NE(lists.FieldPos("NPITCHFAMI"), 0);
  lists.Close();
  EXPECT_EQ(Keys("CnfBrw07", "CTITULO"), std::vector<std::string>{"Clientes"});
  // A list's key is the window title, a blank and the list's number counted from 1.
  EXPECT_EQ(Keys("CnfLbx07", "CTITWNDLB"),
            (std::vector<std::string>{"Clientes 1", "Clientes 2", "Clientes 3"}));
  // The bottom and right edges are stored one less than given: 300 becomes 299 and 400 becomes
  // 399, while top and left stay as they are.
  EXPECT_EQ(Field("CnfBrw07", 1, "NBOTTOM").NumberOr(0), 299);
  EXPECT_EQ(Field("CnfBrw07", 1, "NRIGHT").NumberOr(0), 399);
  EXPECT_EQ(Field("CnfBrw07", 1, "NLISTBOX").NumberOr(0), 3);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(WindowLayoutsTest, ListsComeBackInOrderWithWidthsFontAndColour) {
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 10, 20, 300, 400), ThreeLists()));

  std::array<int, 4> coords{1, 2, 3, 4};
  // The window must be read first: this chooses the title whose lists the following
  // ReadNextListLayout calls hand out one after another.
  ASSERT_TRUE(ReadWindowLayout("Clientes", coords));
  EXPECT_EQ(coords, (std::array<int, 4>{10, 20, 299, 399}));

  struct Expected {
    std::vector<int64_t> widths;  // read into an array of 4 caller widths {-1, -1, -1, -1}
    std::string face;
    bool bold;
    int weight;
    uint32_t colour;
  };
  // All four caller slots are overwritten: 40000 comes back as 0, and slots beyond the saved
  // widths become 0 instead of keeping -1. Bold follows the weight and not the saved flag, so
  // Arial, saved bold with weight 400, reads as not bold. The missing colour reads as 0.
  const std::vector<Expected> expected{{{10, 0, 30, 0}, "Arial", false, 400, 255},
                                       {{5, 6, 0, 0}, "Tahoma", true, 700, 0},
                                       {{0, 0, 0, 0}, "Courier New", false, 400, 0x00FF00}};
  for (size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE(n + 1);
    std::vector<int64_t> widths{-1, -1, -1, -1};
    ListFontRecord font;
    ASSERT_TRUE(ReadNextListLayout(widths, font));
    EXPECT_EQ(widths, expected[n].widths);
    EXPECT_EQ(font.font.cFaceName, expected[n].face);
    EXPECT_EQ(font.font.lBold, expected[n].bold);
    EXPECT_EQ(font.font.nWeight, expected[n].weight);
    EXPECT_EQ(font.colour, expected[n].colour);
    EXPECT_EQ(font.font.nWidth, -7);
    EXPECT_EQ(font.font.nHeight, -15);
    EXPECT_TRUE(font.font.lItalic);
    EXPECT_EQ(font.font.nCharSet, 1);
    EXPECT_EQ(font.font.nQuality, 2);
    EXPECT_EQ(font.font.nPitchFamily, 34);
  }
  // A fourth list was never saved: the caller's widths stay, the count still moves on.
  std::vector<int64_t> widths{8, 9};
  ListFontRecord font;
  EXPECT_FALSE(ReadNextListLayout(widths, font));
  EXPECT_EQ(widths, (std::vector<int64_t>{8, 9}));
  // The count starts at 1, three lists move it to 4, and the failed fourth reading moves it to 5.
  EXPECT_EQ(CurrentLayoutReading().next_list, 5);
}

TEST_F(WindowLayoutsTest, SavingAgainRewritesTheSameRecordsAndLongTitlesKeepTheirFirst64) {
  // This title and the "-otra" one below share their first 64 characters, so they must land on the
  // same record; the second save replaces the first one's place and width.
  const std::string long_title = std::string(64, 'T') + "-cola-distinta";
  ASSERT_TRUE(SaveWindowLayout(Window(long_title, 1, 1, 50, 50), {{{11}, {}, {}}}));
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 10, 20, 300, 400), ThreeLists()));
  // Saving with one list where three were stored rewrites the first and leaves the records of the
  // second and third in the table.
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 30, 40, 200, 250), {{{99}, {}, {}}}));
  ASSERT_TRUE(
      SaveWindowLayout(Window(std::string(64, 'T') + "-otra", 5, 6, 70, 80), {{{22}, {}, {}}}));

  EXPECT_EQ(Records("CnfBrw07"), 2u);
  // One record for the long title plus three for Clientes makes 4, although four saves passed five
  // lists in separate calls.
  EXPECT_EQ(Records("CnfLbx07"), 4u);  // the long title's list and Clientes' three
  std::array<int, 4> coords{};
  ASSERT_TRUE(ReadWindowLayout(long_title, coords));
  EXPECT_EQ(coords, (std::array<int, 4>{5, 6, 69, 79}));
  std::vector<int64_t> widths{0};
  ListFontRecord font;
  ASSERT_TRUE(ReadNextListLayout(widths, font));
  EXPECT_EQ(widths[0], 22);

  ASSERT_TRUE(ReadWindowLayout("Clientes", coords));
  EXPECT_EQ(coords, (std::array<int, 4>{30, 40, 199, 249}));
  ASSERT_TRUE(ReadNextListLayout(widths, font));
  EXPECT_EQ(widths[0], 99);
}

TEST_F(WindowLayoutsTest, AMinimisedWindowKeepsItsLayoutAndAMaximisedOneLeavesTheCallersPlace) {
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 10, 20, 300, 400), ThreeLists()));
  // Windows parks a minimised top-level window at -32000, coordinates that would be useless if
  // they replaced the saved place.
  WindowLayout minimised = Window("Clientes", -32000, -32000, -31970, -31840);
  minimised.iconic = true;
  EXPECT_FALSE(SaveWindowLayout(minimised, {}));
  std::array<int, 4> coords{};
  ASSERT_TRUE(ReadWindowLayout("Clientes", coords));
  EXPECT_EQ(coords, (std::array<int, 4>{10, 20, 299, 399}));
  EXPECT_FALSE(CurrentLayoutReading().iconic);

  WindowLayout iconic_on_screen = Window("Clientes", 500, 0, 530, 160);  // an MDI child's icon
  iconic_on_screen.iconic = true;
  EXPECT_FALSE(SaveWindowLayout(iconic_on_screen, {}));
  // Neither minimised nor maximised: here the negative top alone is enough for the save to be
  // refused.
  WindowLayout above_screen = Window("Clientes", -5, 20, 300, 400);
  EXPECT_FALSE(SaveWindowLayout(above_screen, {}));
  ASSERT_TRUE(ReadWindowLayout("Clientes", coords));
  EXPECT_EQ(coords, (std::array<int, 4>{10, 20, 299, 399}));

  WindowLayout maximised = Window("Clientes", -8, -8, 700, 900);  // its frame off the screen
  maximised.zoomed = true;
  // The negative corner that blocks an ordinary window does not block a maximised one. Its state
  // is saved, and reading it succeeds while leaving the coordinates alone.
  ASSERT_TRUE(SaveWindowLayout(maximised, ThreeLists()));
  coords = {1, 2, 3, 4};
  ASSERT_TRUE(ReadWindowLayout("Clientes", coords));
  EXPECT_EQ(coords, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(CurrentLayoutReading().zoomed);
  std::vector<int64_t> widths{0, 0, 0};
  ListFontRecord font;
  ASSERT_TRUE(ReadNextListLayout(widths, font));  // the lists still come back
  EXPECT_EQ(widths, (std::vector<int64_t>{10, 0, 30}));
}

TEST_F(WindowLayoutsTest, WhatCannotBeReadKeepsEveryCallerValue) {
  struct Case {
    const char* name;
    std::vector<const char*> erased;
    const char* damaged;  // "" : none
    const char* reader;   // the user who reads
  };
  const std::vector<Case> cases{
      {"no tables", {"CnfBrw07.dbf", "CnfLbx07.dbf"}, "", "07"},
      {"list table missing", {"CnfLbx07.dbf"}, "", "07"},
      {"window index missing", {"CnfBrw07.cdx"}, "", "07"},
      {"list index missing", {"CnfLbx07.cdx"}, "", "07"},
      {"damaged window table", {}, "CnfBrw07.dbf", "07"},
      {"another user's tables", {}, "", "08"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case leaves user "08" current, so every round sets the writer again before saving.
    base::CCODUSER("07");
    INITSTATICS(true);
    ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 10, 20, 300, 400), ThreeLists()));
    for (const char* file : c.erased) (void)xb::EraseFile(folder_ / file);
    if (*c.damaged != 0) {
      // Truncating keeps the file present but replaces its whole content with text, so the failure
      // comes from opening the table and not from its absence.
      std::ofstream(folder_ / c.damaged, std::ios::binary | std::ios::trunc) << "no es una tabla";
    }
    // The user changes only after the save, so the tables on disk belong to "07" while the
    // reader's own may not exist.
    base::CCODUSER(c.reader);
    std::array<int, 4> coords{1, 2, 3, 4};
    EXPECT_FALSE(ReadWindowLayout("Clientes", coords));
    EXPECT_EQ(coords, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(CurrentLayoutReading().found, false);
    std::vector<int64_t> widths{7, 8};
    ListFontRecord font;
    font.font.cFaceName = "Mia";
    EXPECT_FALSE(ReadNextListLayout(widths, font));
    EXPECT_EQ(widths, (std::vector<int64_t>{7, 8}));
    EXPECT_EQ(font.font.cFaceName, "Mia");
    // With no window found the list count stays at 1, unlike a missing list of a found window,
    // which still moves it on.
    EXPECT_EQ(CurrentLayoutReading().next_list, 1);
    EXPECT_TRUE(boxes_.shown().empty());
    // Areas are closed before the files are erased, since Windows can refuse to delete a file that
    // is still open; a leftover would spoil the next case.
    xb::Areas().CloseAll();
    for (const char* file : {"CnfBrw07.dbf", "CnfBrw07.cdx", "CnfLbx07.dbf", "CnfLbx07.cdx"}) {
      (void)xb::EraseFile(folder_ / file);
    }
  }
}

TEST_F(WindowLayoutsTest, ASavingRebuildsMissingIndexesAndADamagedTableIsLeftAlone) {
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 10, 20, 300, 400), ThreeLists()));
  (void)xb::EraseFile(folder_ / "CnfLbx07.cdx");
  ASSERT_FALSE(xb::FileExists(folder_ / "CnfLbx07.cdx"));
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 11, 21, 301, 401), ThreeLists()));
  EXPECT_EQ(Tags("CnfLbx07"), std::vector<std::string>{"CTITWNDLB|CTITWNDLB|"});
  // Still 3 records: the rebuilt index finds the existing keys, so the second save rewrites them
  // and appends nothing.
  EXPECT_EQ(Records("CnfLbx07"), 3u);

  std::ofstream(folder_ / "CnfBrw07.dbf", std::ios::binary | std::ios::trunc) << "roto";
  EXPECT_FALSE(SaveWindowLayout(Window("Clientes", 12, 22, 302, 402), ThreeLists()));
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(WindowLayoutsTest, AShorterTitleFindsAStoredTitleBeginningWithIt) {
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes de baja", 10, 20, 300, 400), {}));
  std::array<int, 4> coords{};
  // The match is on the beginning of the stored title, so "Clientes" finds "Clientes de baja".
  EXPECT_TRUE(ReadWindowLayout("Clientes", coords));
  EXPECT_EQ(coords, (std::array<int, 4>{10, 20, 299, 399}));
  EXPECT_FALSE(ReadWindowLayout("Proveedores", coords));
}

TEST_F(WindowLayoutsTest, ThePositionIsConvertedToTheParentsClientArea) {
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 110, 220, 300, 400), {}));
  std::array<int, 4> coords{};
  // The stored edges are 110, 220, 299 and 399. Both corners are shifted by 100 and 200, giving
  // 10, 20, 199 and 199.
  ASSERT_TRUE(ReadWindowLayout("Clientes", coords, [](int top, int left) {
    return std::pair{top - 100, left - 200};
  }));
  EXPECT_EQ(coords, (std::array<int, 4>{10, 20, 199, 199}));
}

TEST_F(WindowLayoutsTest, TheTwoSpecialWindowsFillTheirSlotsInsteadOfTheCoordinates) {
  const std::string entries(kEntriesWindowTitle);
  const std::string chart(kChartOfAccountsTitle);
  ASSERT_TRUE(SaveWindowLayout(Window(entries, 10, 20, 300, 400), {}));
  ASSERT_TRUE(SaveWindowLayout(Window(chart, 5, 6, 105, 206), {}));
  std::array<int, 4> rect{};
  // Saving alone fills neither slot; 0 means that no such window has been read yet.
  EXPECT_EQ(NCOORASIEN(rect), 0);
  EXPECT_EQ(NCOORPGC(rect), 0);

  std::array<int, 4> coords{1, 2, 3, 4};
  ASSERT_TRUE(ReadWindowLayout(entries, coords));
  EXPECT_EQ(coords, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(LastReadIsEntriesWindow());
  EXPECT_FALSE(LastReadIsChartOfAccounts());
  EXPECT_EQ(NCOORASIEN(rect), 1);
  // The slot holds top, left, width and height, not four edges: 400 - 20 = 380 and 300 - 10 = 290.
  // The one taken off when storing does not show here.
  EXPECT_EQ(rect, (std::array<int, 4>{10, 20, 380, 290}));

  ASSERT_TRUE(ReadWindowLayout(chart, coords));
  EXPECT_TRUE(LastReadIsChartOfAccounts());
  EXPECT_EQ(NCOORPGC(rect), 1);
  EXPECT_EQ(rect, (std::array<int, 4>{5, 6, 200, 100}));

  WindowLayout zoomed = Window(entries, 0, 0, 500, 600);
  zoomed.zoomed = true;
  ASSERT_TRUE(SaveWindowLayout(zoomed, {}));
  ASSERT_TRUE(ReadWindowLayout(entries, coords));
  // The answer 2 stands for the maximised state, where 1 announced a place.
  EXPECT_EQ(NCOORASIEN(rect), 2);
  EXPECT_EQ(NCOORPGC(rect), 1);  // no state answer for the chart of accounts

  // Erasing the user's layouts must also empty both slots, or a place from the erased tables would
  // still be offered.
  DELCONFBRW("07");
  EXPECT_EQ(NCOORASIEN(rect), 0);
  EXPECT_EQ(NCOORPGC(rect), 0);
  for (const char* file : {"CnfBrw07.dbf", "CnfBrw07.cdx", "CnfLbx07.dbf", "CnfLbx07.cdx"}) {
    EXPECT_FALSE(xb::FileExists(folder_ / file)) << file;
  }
}

TEST_F(WindowLayoutsTest, ReadingPutsTheSelectedAreaBack) {
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 10, 20, 300, 400), ThreeLists()));
  // Area 5 stands for whatever the caller was working in. Reading and saving use tables of their
  // own, and code relying on the current area would go on in the wrong table if the selection were
  // not restored.
  xb::Areas().Select(5);
  std::array<int, 4> coords{};
  ASSERT_TRUE(ReadWindowLayout("Clientes", coords));
  EXPECT_EQ(xb::Areas().CurrentArea(), 5);
  std::vector<int64_t> widths{0};
  ListFontRecord font;
  ASSERT_TRUE(ReadNextListLayout(widths, font));
  EXPECT_EQ(xb::Areas().CurrentArea(), 5);
  ASSERT_TRUE(SaveWindowLayout(Window("Clientes", 10, 20, 300, 400), ThreeLists()));
  EXPECT_EQ(xb::Areas().CurrentArea(), 5);
}

TEST_F(WindowLayoutsTest, TheTablesAreMadeAndErasedByName) {
  xb::FunctionRegistry registry;
  RegisterWindowLayoutFunctions(registry);
  EXPECT_TRUE(registry.Call("CREARBASEDEDATOS", std::span<const xb::Value>()).AsLogical());
  EXPECT_EQ(Tags("CnfBrw07"), std::vector<std::string>{"CTITULO|CTITULO|"});
  (void)xb::EraseFile(folder_ / "CnfLbx07.cdx");
  // With the tables present this makes the erased index again; after DELCONFBRW the same call
  // answers false, because it does not create tables.
  EXPECT_TRUE(registry.Call("NTXCONFBRW", std::span<const xb::Value>()).AsLogical());
  EXPECT_TRUE(xb::FileExists(folder_ / "CnfLbx07.cdx"));
  const xb::Value user("07");
  registry.Call("DELCONFBRW", std::span<const xb::Value>(&user, 1));
  EXPECT_FALSE(xb::FileExists(folder_ / "CnfBrw07.dbf"));
  EXPECT_FALSE(xb::FileExists(folder_ / "CnfLbx07.dbf"));
  EXPECT_FALSE(registry.Call("NTXCONFBRW", std::span<const xb::Value>()).AsLogical());
}

}  // namespace
}  // namespace users
