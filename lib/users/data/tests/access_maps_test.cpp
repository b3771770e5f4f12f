// The access maps' states and saving over fixture tables: a denied user leaves the other users'
// groups in order, a report map save gives every report an explicit entry (also across the
// 200-character split) and a second save changes nothing, and the branch buttons' reach.
#include "users/access_maps.h"

#include <gtest/gtest.h>

#include "users/testing/users_tables_test.h"
#include "users/user_tables.h"
#include "xbase/cdx_orders.h"
#include "xbase/text_functions.h"

namespace users {
namespace {

// A listing's run is a row of two-character user groups with no separator, so the result depends
// on cutting it in pairs from the start. Allowing a user who is already in the run leaves it as it
// is; a new one goes to the end. In the last case "0" is dropped as half a group before "0" is
// appended, which gives "00".
TEST(AccessRunsTest, TheUsersListingGroupIsReplacedRemovedOrAppended) {
  struct Case {
    const char* run;
    const char* user;
    bool allowed;
    const char* expected;
  };
  const std::vector<Case> cases{
      {"010203", "02", false, "0103"},    // removed, the others in order
      {"01 02 03", "03", false, "0102"},  // blanks go first
      {"0103", "02", true, "010302"},     // appended
      {"010203", "02", true, "010203"},   // kept where it stood
      {"0a0b", "0A", false, "0b"},        // case ignored
      {"", "04", true, "04"},
      {"", "04", false, ""},
      {"0", "0", true, "00"},  // a lone last character is no group
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.run) + "/" + c.user);
    EXPECT_EQ(WithListingGroup(c.run, c.user, c.allowed), c.expected);
  }
}

// Each entry is three characters: two for the user, one for the access. An existing entry has its
// third character changed in place, so "012022" with user "02" and '0' becomes "012020"; a missing
// one goes to the end. In "120" the characters "20" straddle user "12" and access '0', so user
// "20" counts as absent and "201" is appended.
TEST(AccessRunsTest, TheUsersReportEntryIsReplacedOrAppended) {
  struct Case {
    const char* run;
    const char* user;
    char access;
    const char* expected;
  };
  const std::vector<Case> cases{
      {"012022", "02", '0', "012020"},
      {"012 022", "01", '1', "011022"},
      {"012", "03", '1', "012031"},
      {"", "05", '0', "050"},
      {"022012", "01", '2', "022012"},
      {"120", "20", '1', "120201"},  // entries are read in steps of 3, not inside one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.run) + "/" + c.user);
    EXPECT_EQ(WithReportEntry(c.run, c.user, c.access), c.expected);
  }
}

// The helpers return a reference to a work area they leave open, because the functions under test
// work on it directly; the base fixture's destructor closes it with all the others.
class AccessMapsTest : public testing::UsersTablesTest {
 protected:
  // Rows are appended in the order given, so the first has record number 1; the tests rely on this
  // when they choose a record by RecNo.
  xb::WorkArea& MakeListings(const std::vector<std::pair<std::string, std::string>>& rows) {
    const TableLayout& table = ListingsTable();
    EXPECT_TRUE(xb::DbfTable::Create(folder_ / "Listados.dbf", table.fields));
    xb::WorkArea& area = Open("Listados");
    EXPECT_TRUE(CreateTags(area, table));
    for (const auto& [code, accesos] : rows) {
      EXPECT_TRUE(area.AppendBlank());
      area.FieldPut(area.FieldPos("CODIGO"), xb::Value(code));
      area.FieldPut(area.FieldPos("ACCESOS"), xb::Value(accesos));
      area.Unlock();
    }
    return area;
  }

  // An empty subcategory places the report directly under its category.
  struct Report {
    std::string code, category, subcategory, acceso1, acceso2;
  };
  xb::WorkArea& MakeReports(const std::vector<Report>& rows) {
    EXPECT_TRUE(xb::DbfTable::Create(folder_ / "Informes.dbf", {{"INFORME", 'C', 10},
                                                                {"CATEGORIA", 'C', 5},
                                                                {"SUBCAT", 'C', 5},
                                                                {"ACCESO1", 'C', 200},
                                                                {"ACCESO2", 'C', 200}}));
    xb::WorkArea& area = Open("Informes");
    // Under this key a blank subcategory sorts before a filled one, so R1 (C1, blank) comes before
    // R2 (C1, S1), and R3 (C2) comes last.
    EXPECT_TRUE(xb::OrderCreate(area, "SubCat", "CATEGORIA+SUBCAT+INFORME", {}));
    for (const Report& row : rows) {
      EXPECT_TRUE(area.AppendBlank());
      area.FieldPut(1, xb::Value(row.code));
      area.FieldPut(2, xb::Value(row.category));
      area.FieldPut(3, xb::Value(row.subcategory));
      area.FieldPut(4, xb::Value(row.acceso1));
      area.FieldPut(5, xb::Value(row.acceso2));
      area.Unlock();
    }
    return area;
  }

  // Walks by record number, so values come in append order whatever the order of a map. It leaves
  // the area on its last record. Trimming turns a blank field into "".
  static std::vector<std::string> Column(xb::WorkArea& area, const char* field) {
    std::vector<std::string> values;
    for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
      area.GoTo(recno);
      values.push_back(xb::Trim(area.FieldGet(area.FieldPos(field)).TextOr()));
    }
    return values;
  }
};

TEST_F(AccessMapsTest, ADeniedUserLeavesTheOtherUsersGroupsInOrder) {
  xb::WorkArea& listings = MakeListings({{"L3", "03"}, {"L1", "01 02 03"}, {"L2", "0102"}});
  // The stored rights as the caller's access test gives them: L3 (the first record) denied.
  const std::vector<ListingMapEntry> read =
      ReadListingMap(listings, [](xb::WorkArea& area) { return area.RecNo() != 1; });
  ASSERT_EQ(read.size(), 3u);
  // The map comes sorted by code, not by record: L3 was appended first but is read last.
  EXPECT_EQ(read, (std::vector<ListingMapEntry>{{"L1", true}, {"L2", true}, {"L3", false}}));

  std::vector<ListingMapEntry> map{{"L1", true}, {"L2", true}, {"L3", true}};
  // The code matches in any case, and a code that is not in the map is refused.
  EXPECT_TRUE(SetListing(map, "l1", false));
  EXPECT_FALSE(SetListing(map, "L9", true));
  // The count covers the records handled, not only the altered ones: L2 already holds "02" and
  // keeps "0102", yet the result is 3. L3 gains the group at its end and L1 loses its middle one.
  EXPECT_EQ(SaveListingMap(listings, map, "02"), 3);
  EXPECT_EQ(Column(listings, "ACCESOS"), (std::vector<std::string>{"0302", "0103", "0102"}));

  SetEveryListing(map, false);
  EXPECT_EQ(SaveListingMap(listings, map, "02"), 3);
  EXPECT_EQ(Column(listings, "ACCESOS"), (std::vector<std::string>{"03", "0103", "01"}));
}

TEST_F(AccessMapsTest, AReportMapSaveGivesEveryReportAnEntryAndASecondSaveChangesNothing) {
  // R1's entries fill ACCESO1 but its last two characters: user "05"'s entry is split.
  std::string full;
  // The numbers run from 10 to 75, so none of these entries belongs to user "05" and only the
  // split one can match.
  for (int n = 10; n < 76; ++n) full += std::to_string(n) + "1";  // 66 entries, 198 characters
  xb::WorkArea& reports = MakeReports({{"R1", "C1", "", full + "05", "1"},
                                       {"R2", "C1", "S1", "012", ""},
                                       {"R3", "C2", "", "", ""}});
  std::vector<ReportMapEntry> map =
      ReadReportMap(reports, [](xb::WorkArea& area) { return area.RecNo() == 1 ? '1' : '0'; });
  ASSERT_EQ(map.size(), 3u);
  // The second element is R2 by the table's sort key, and its '0' comes from the callback, which
  // gives '1' to record 1 only.
  EXPECT_EQ(map[1], (ReportMapEntry{"R2", '0', "C1", "S1"}));
  map[0].access = '2';
  map.pop_back();  // R3 not in the map: "0"

  // The count includes R3, which the map lacks but which still gets "050". For R1 only the digit
  // in ACCESO2 changes, from "1" to "2", since the user's two characters end ACCESO1.
  EXPECT_EQ(SaveReportMap(reports, map, "05"), 3);
  const std::vector<std::string> first1 = Column(reports, "ACCESO1");
  const std::vector<std::string> first2 = Column(reports, "ACCESO2");
  EXPECT_EQ(first1, (std::vector<std::string>{full + "05", "012050", "050"}));
  EXPECT_EQ(first2, (std::vector<std::string>{"2", "", ""}));

  // This save also answers 3, so the count can't show that nothing changed; the column comparisons
  // below do.
  EXPECT_EQ(SaveReportMap(reports, map, "05"), 3);
  EXPECT_EQ(SaveReportMap(reports, map, " "), 0);  // no user: the runs keep their steps
  EXPECT_EQ(Column(reports, "ACCESO1"), first1);
  EXPECT_EQ(Column(reports, "ACCESO2"), first2);
}

// Works on a plain vector, without tables. Every access starts at '0', so each '2' in a result
// marks a report that was reached.
TEST(ReportMapButtonsTest, EachScopeReachesItsReports) {
  const std::vector<ReportMapEntry> start{{"R1", '0', "C1", ""},
                                          {"R2", '0', "C1", "S1"},
                                          {"R3", '0', "C1", "S2"},
                                          {"R4", '0', "C2", "S1"},
                                          {"R5", '0', "C2", ""}};
  struct Case {
    const char* name;
    ReportScope scope;
    ReportItem item;
    // What this holds depends on the item: a category code, a report code, or for a subcategory
    // the category padded to five characters followed by the subcategory. "C1   S1" therefore
    // reaches R2 but not R4, whose S1 lies under C2. A branch set from a report covers its
    // subcategory, or the whole category when it has none, as with R1.
    std::string selected;
    std::string expected;  // the accesses after setting "2"
  };
  const std::vector<Case> cases{
      {"every", ReportScope::kEvery, ReportItem::kCategory, "C1", "22222"},
      {"category branch", ReportScope::kBranch, ReportItem::kCategory, "c1", "22200"},
      {"subcategory branch", ReportScope::kBranch, ReportItem::kSubcategory, "C1   S1", "02000"},
      {"report with subcategory", ReportScope::kBranch, ReportItem::kReport, "R3", "00200"},
      {"report without subcategory", ReportScope::kBranch, ReportItem::kReport, "R1", "22200"},
      {"single report", ReportScope::kSingle, ReportItem::kReport, "R4", "00020"},
      {"single on a category", ReportScope::kSingle, ReportItem::kCategory, "C1", "00000"},
      {"unknown report", ReportScope::kBranch, ReportItem::kReport, "R9", "00000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so no access set by an earlier one carries over.
    std::vector<ReportMapEntry> map = start;
    const int changed = SetReportAccess(map, c.scope, c.item, c.selected, '2');
    std::string accesses;
    for (const ReportMapEntry& e : map) accesses += e.access;
    EXPECT_EQ(accesses, c.expected);
    // The returned count must match the number of reports reached, and is 0 when the selection
    // finds none.
    EXPECT_EQ(changed, static_cast<int>(std::count(c.expected.begin(), c.expected.end(), '2')));
  }
}

}  // namespace
}  // namespace users
