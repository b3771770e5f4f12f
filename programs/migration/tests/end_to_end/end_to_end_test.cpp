// Brelko and Tamblor as real processes on every origin the installation builder names: Brelko
// converts the origin into a built destination, starts Tamblor and waits for it. Nobody sits at
// the screen: the boxes are read and answered from outside. Afterwards every table of every company
// holds all its records, the fields copied unchanged are unchanged, every index tag walks whole,
// the completion marker is there exactly when nothing was skipped, the boxes shown are the
// programs' own texts, and the origin is byte for byte what it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "controls/alert.h"
#include "install_builder/builder.h"
#include "migration/origin_grading.h"
#include "migration/run.h"
#include "schema/catalogue.h"
#include "support/attended_run.h"
#include "support/installation_facts.h"
#include "support/program_texts.h"
#include "support/run_layout.h"
#include "xbase/codepage.h"
#include "xbase/file_services.h"

namespace end_to_end {
namespace {

enum class Outcome { Completes, Refused };

struct Case {
  const char* origin;
  Outcome outcome;
};

// Every origin the builder names, with what a run on it ends in: each level once (a run takes
// about 20 seconds under wine), then the other origins, run on request
// (--gtest_also_run_disabled_tests) to keep the program within a few minutes.
const Case kEveryLevel[] = {
    {"ORG-2012", Outcome::Completes},  {"ORG-2005B", Outcome::Completes},
    {"ORG-L6", Outcome::Completes},
    {"ORG-L5", Outcome::Completes},    {"ORG-L4", Outcome::Completes},
    {"ORG-L5BAD", Outcome::Refused},
};
const Case kOtherOrigins[] = {
    {"ORG-2005", Outcome::Completes},  {"ORG-2009P", Outcome::Completes},
    {"ORG-2008U", Outcome::Completes}, {"ORG-2011T", Outcome::Completes},
    {"ORG-EDP", Outcome::Completes},   {"ORG-NOUSR", Outcome::Completes},
};
const Case kLevelSeven[] = {{"ORG-L7", Outcome::Completes}, {"ORG-L7TPV", Outcome::Completes}};

// "TicketC.dbf" -> "TicketC".
std::string Stem(const std::string& file) { return file.substr(0, file.find_last_of('.')); }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The first line of the message of skipped steps.
std::string SkippedStepsOpening() {
  const std::string message = migration::SkippedStepsMessage();
  return message.substr(0, message.find("\n\r"));
}

// The destination company folder and the origin folder whose tables it receives.
std::vector<std::pair<std::string, std::string>> CompanyPairs(const RunLayout& layout, int level) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (level == 9) {
    for (const std::string& folder : CompanyFolders(layout.origin)) {
      pairs.emplace_back(layout.destination + "\\" + folder, layout.origin + "\\" + folder);
    }
  } else if (level == 7) {
    pairs.emplace_back(layout.destination + "\\DBF01", layout.origin + "\\DBF");
  } else {
    pairs.emplace_back(layout.destination + "\\DBF01", layout.origin);
  }
  return pairs;
}

class EndToEndTest : public ::testing::TestWithParam<Case> {
 protected:
  base::testing::ScratchFolder folder_;
};

TEST(EndToEndCases, CoverEveryOriginTheBuilderNames) {
  std::vector<std::string> named;
  for (const std::string& name : install_builder::InstallationNames()) {
    if (name.starts_with("ORG-")) named.push_back(name);
  }
  std::vector<std::string> covered;
  for (const Case& c : kEveryLevel) covered.push_back(c.origin);
  for (const Case& c : kOtherOrigins) covered.push_back(c.origin);
  for (const Case& c : kLevelSeven) covered.push_back(c.origin);
  std::sort(named.begin(), named.end());
  std::sort(covered.begin(), covered.end());
  EXPECT_EQ(covered, named);
}

TEST_P(EndToEndTest, BrelkoThenTamblorMigrateEveryCompany) {
  const Case& c = GetParam();
  const RunLayout layout = LayOut(folder_.path(), c.origin, OwnFolder());
  const auto origin_before = TreeFingerprint(layout.origin);
  const install_builder::Description described = install_builder::NamedInstallation(c.origin);
  const int level = described.level;
  // The 2005 rectification patch keeps one row per credit note in these tables.
  const bool patched = described.version == "2005";
  const bool till = described.edition == install_builder::Edition::kPointOfSale;

  const AttendedRun run = RunAttended(BrelkoCommand(layout), {.limit = std::chrono::seconds(60)});
  ASSERT_TRUE(run.started) << "the start failed with code " << run.start_error << ": "
                           << BrelkoCommand(layout);
  EXPECT_TRUE(run.finished) << "killed: the run went past its limit; windows seen: "
                            << ::testing::PrintToString(run.other_windows)
                            << " boxes: " << ::testing::PrintToString(run.boxes);
  EXPECT_EQ(TreeFingerprint(layout.origin), origin_before) << "the origin was changed";

  const bool marker = xb::FileExists(layout.destination + "\\EXE\\Correcto.txt");
  if (c.outcome == Outcome::Refused) {
    // A box shows its text with each LF CR pair turned into CR LF.
    EXPECT_EQ(run.boxes, (std::vector<std::string>{controls::AlertText(migration::kRefusalNotUpdatable)}));
    EXPECT_FALSE(marker);
    return;
  }

  // The boxes: the notice of clamped totals at most, then Tamblor's closing message.
  const std::string skipped_opening = SkippedStepsOpening();
  bool skipped = false;
  for (const std::string& box : run.boxes) {
    SCOPED_TRACE(box);
    skipped = skipped || box.starts_with(skipped_opening);
    EXPECT_TRUE(box == kCompleted || box.starts_with(kClampNotice) || box.starts_with(skipped_opening));
  }
  EXPECT_FALSE(skipped) << "a step was skipped";
  EXPECT_EQ(marker, !skipped) << "the marker is there exactly when nothing was skipped";
  if (!skipped) {
    ASSERT_FALSE(run.boxes.empty());
    EXPECT_EQ(run.boxes.back(), kCompleted) << "Tamblor ran and closed";
  }

  // Every record of every table the rules copy, and the fields copied unchanged.
  for (const auto& [destination, origin] : CompanyPairs(layout, level)) {
    const std::vector<std::string> arrived = TablesOf(destination);
    for (const std::string& table : TablesOf(origin)) {
      // A point-of-sale origin's own tables have their own layout and feed other tables (below).
      if (till && schema::FindPointOfSaleOriginTable(Stem(table))) continue;
      const auto same = std::find_if(arrived.begin(), arrived.end(),
                                     [&](const std::string& t) { return Lower(t) == Lower(table); });
      if (same == arrived.end()) continue;
      SCOPED_TRACE(destination + "\\" + *same);
      int expected = LiveRecords(origin + "\\" + table);
      if (patched && (Lower(table) == "facrec.dbf" || Lower(table) == "facrecp.dbf")) {
        std::vector<std::string> credited = FieldRows(origin + "\\" + table, {"CABONO"});
        credited.erase(std::unique(credited.begin(), credited.end()), credited.end());
        expected = static_cast<int>(credited.size());
      }
      EXPECT_GE(LiveRecords(destination + "\\" + *same), expected);
    }
    if (till) {
      // Its open and closed tickets become the closed tickets, their lines the closed lines.
      const auto held = [&](const char* table) { return std::max(0, LiveRecords(origin + "\\" + table)); };
      ASSERT_GT(held("TicketC.dbf") + held("HTicketC.dbf"), 0) << "the origin has tickets";
      EXPECT_GE(LiveRecords(destination + "\\HTicketT.dbf"), held("TicketC.dbf") + held("HTicketC.dbf"));
      EXPECT_GE(LiveRecords(destination + "\\HTicketL.dbf"), held("TicketL.dbf") + held("HTicketL.dbf"));
    }
    struct Kept {
      const char* table;
      std::vector<std::string> fields;
    };
    for (const Kept& kept : {Kept{"Clientes.dbf", {"CCODCLI", "CNOMCLI"}},
                             Kept{"FacCliT.dbf", {"CSERIE", "NNUMFAC", "DFECFAC"}}}) {
      std::vector<std::string> before = FieldRows(origin + "\\" + kept.table, kept.fields);
      // An origin of DOS-era texts arrives in the Windows code page.
      if (described.oem_texts) {
        for (std::string& row : before) {
          for (char& ch : row) ch = xb::OemToAnsiChar(ch);
        }
        std::sort(before.begin(), before.end());
      }
      if (before.empty()) continue;
      SCOPED_TRACE(destination + "\\" + kept.table);
      EXPECT_EQ(FieldRows(destination + "\\" + kept.table, kept.fields), before);
    }
  }
  EXPECT_EQ(IndexFaults(layout.destination), std::vector<std::string>{});
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.origin;
  std::erase(name, '-');
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, EndToEndTest, ::testing::ValuesIn(kEveryLevel), CaseName);
INSTANTIATE_TEST_SUITE_P(DISABLED_OtherOrigins, EndToEndTest, ::testing::ValuesIn(kOtherOrigins), CaseName);
INSTANTIATE_TEST_SUITE_P(LevelSeven, EndToEndTest, ::testing::ValuesIn(kLevelSeven), CaseName);

}  // namespace
}  // namespace end_to_end
