// Brelko on an origin whose receipts lost their index, as a backup that kept only the .dbf leaves
// them (the file gone and the table's header no longer announcing it): the run reads the receipts
// through a stand-in made from what exists when they open (the origin's own template index in its
// DBF folder, or, without one, the tags company tables of their kind carry), completes with its
// marker and no runtime error window, and every invoice gets the last due date of its receipts as
// an intact origin gives it. The run itself erases the destination's template indexes at its start,
// so that they can stand in for nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "checked_run.h"
#include "support/installation_facts.h"
#include "support/program_texts.h"
#include "support/table_values.h"
#include "xbase/dbf_header_repair.h"
#include "xbase/file_services.h"

namespace end_to_end {
namespace {

struct LostIndex {
  const char* name;  // the case's name
  const char* origin;
  bool template_lost;  // the origin's DBF\Recibos.cdx is gone too
};

void PrintTo(const LostIndex& lost, std::ostream* out) { *out << lost.name; }

class LostIndexTest : public ::testing::TestWithParam<LostIndex> {};

// Removes the table's index and clears its header's flag.
void LoseIndex(const std::string& dbf) {
  const std::string cdx = dbf.substr(0, dbf.size() - 4) + ".cdx";
  ASSERT_TRUE(xb::FileExists(cdx)) << cdx;
  ASSERT_TRUE(xb::EraseFile(cdx)) << cdx;
  ASSERT_TRUE(xb::ClearDbfIndexFlag(dbf)) << dbf;
}

// The last due date of each invoice's receipts ("A|1" -> "20120730"), read from the origin.
std::map<std::string, std::string> LastDueDates(const std::string& receipts) {
  const TableValues rows = ReadTableValues(receipts);
  EXPECT_TRUE(rows.opened) << receipts;
  std::map<std::string, std::string> last;
  const int series = rows.Field("CSERIE"), number = rows.Field("NNUMFAC"),
            due = rows.Field("DFECVCTO");
  if (series < 0 || number < 0 || due < 0) return last;
  for (const std::vector<std::string>& row : rows.rows) {
    std::string& date = last[row[series] + "|" + row[number]];
    if (row[due].find_first_not_of(' ') != std::string::npos && row[due] > date) date = row[due];
  }
  return last;
}

TEST_P(LostIndexTest, TheRunReadsTheReceiptsThroughAStandInAndCompletes) {
  const LostIndex& lost = GetParam();
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), lost.origin, OwnFolder());
  // The receipts of every company: DBF<nn> on a level-9 origin, DBF on a level-7 one.
  std::vector<std::string> folders = CompanyFolders(layout.origin);
  if (folders.empty()) folders = {"DBF"};
  std::map<std::string, std::map<std::string, std::string>> expected;
  for (const std::string& company : folders) {
    const std::string receipts = layout.origin + "\\" + company + "\\Recibos.dbf";
    expected[company == "DBF" ? "DBF01" : company] = LastDueDates(receipts);
    LoseIndex(receipts);
  }
  if (lost.template_lost) {
    ASSERT_TRUE(xb::EraseFile(layout.origin + "\\DBF\\Recibos.cdx"));
  }

  const AttendedRun run = RunBrelkoChecked(layout);
  EXPECT_EQ(run.boxes, (std::vector<std::string>{kCompleted}));
  EXPECT_TRUE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));

  size_t dated = 0;
  for (const auto& [company, last] : expected) {
    SCOPED_TRACE(company);
    const TableValues invoices =
        ReadTableValues(layout.destination + "\\" + company + "\\FacCliT.dbf");
    ASSERT_TRUE(invoices.opened);
    const int series = invoices.Field("CSERIE"), number = invoices.Field("NNUMFAC"),
              due = invoices.Field("DVTOULTREC");
    ASSERT_TRUE(series >= 0 && number >= 0 && due >= 0);
    for (const std::vector<std::string>& row : invoices.rows) {
      const std::string key = row[series] + "|" + row[number];
      const auto found = last.find(key);
      // An empty date reads as blanks.
      const bool blank = row[due].find_first_not_of(' ') == std::string::npos;
      EXPECT_EQ(blank ? std::string() : row[due],
                found == last.end() ? std::string() : found->second)
          << key;
      dated += blank ? 0 : 1;
    }
  }
  EXPECT_GT(dated, 0u) << "no invoice has receipts: the case shows nothing";
}

std::string LostIndexCaseName(const ::testing::TestParamInfo<LostIndex>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Receipts, LostIndexTest,
                         ::testing::Values(LostIndex{"OriginTemplateStandsIn", "ORG-2005", false},
                                           LostIndex{"TagsOfTheKindStandIn", "ORG-2005", true},
                                           LostIndex{"LevelSevenTagsOfTheKind", "ORG-L7", false}),
                         LostIndexCaseName);

}  // namespace
}  // namespace end_to_end
