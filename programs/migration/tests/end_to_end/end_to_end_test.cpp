// Brelko and Tamblor as real processes on every origin the installation builder names: Brelko
// converts the origin into a built destination, starts Tamblor and waits for it. Nobody sits at
// the screen: the boxes are read and answered from outside. Afterwards every table of every company
// holds exactly the rows it was made from, but for what a named rule adds or takes away, with
// every field no rule rewrites unchanged (row_rules.cpp); every index tag walks whole,
// the completion marker is there exactly when nothing was skipped, the boxes shown are the
// programs' own texts, and the origin is byte for byte what it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "controls/alert.h"
#include "install_builder/builder.h"
#include "migration/oem_conversion.h"
#include "migration/origin_grading.h"
#include "migration/run.h"
#include "row_rules.h"
#include "schema/catalogue.h"
#include "support/attended_run.h"
#include "support/installation_facts.h"
#include "support/program_texts.h"
#include "support/run_layout.h"
#include "support/table_match.h"
#include "support/table_values.h"
#include "xbase/codepage.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"

namespace end_to_end {
namespace {

enum class Outcome { Completes, Refused };

struct Case {
  const char* origin;
  Outcome outcome;
  const char* notice = nullptr;  // the closing box's notice the run must show (marker written)
};

// Every origin the builder names, with what a run on it ends in: each level once, the other
// origins, and level 7. A run takes about 20 seconds under wine: ctest runs this program as
// several entries side by side (its CMake list), each on a display and desktop of its own.
const Case kEveryLevel[] = {
    {"ORG-2012", Outcome::Completes}, {"ORG-2005B", Outcome::Completes},
    {"ORG-L6", Outcome::Completes},   {"ORG-L5", Outcome::Completes},
    {"ORG-L4", Outcome::Completes},   {"ORG-L5BAD", Outcome::Refused},
};
const Case kOtherOrigins[] = {
    {"ORG-2005", Outcome::Completes},
    {"ORG-2009P", Outcome::Completes},
    {"ORG-2008U", Outcome::Completes},
    {"ORG-2011T", Outcome::Completes},
    {"ORG-EDP", Outcome::Completes},
    {"ORG-NOUSR", Outcome::Completes,
     "La instalación origen no tiene las tablas de usuarios (Usuarios.dbf) y de grupos "
     "(GrpUser.dbf): se conservan los usuarios y grupos de la instalación destino."},
};
const Case kLevelSeven[] = {{"ORG-L7", Outcome::Completes}, {"ORG-L7TPV", Outcome::Completes}};

// "TicketC.dbf" -> "TicketC".
std::string Stem(const std::string& file) { return file.substr(0, file.find_last_of('.')); }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The folder's table of the same name as `table` (any case), as stored; "" when none.
std::string SameTable(const std::string& folder, const std::string& table) {
  for (const std::string& t : TablesOf(folder)) {
    if (Lower(t) == Lower(table)) return t;
  }
  return {};
}

// The first line of the message of skipped steps.
std::string SkippedStepsOpening() {
  const std::string message = migration::SkippedStepsMessage();
  return message.substr(0, message.find("\n\r"));
}

// Tables whose texts the conversion of DOS-era texts leaves as they were.
bool OemTextsKept(const std::string& table) {
  const std::vector<std::string>& kept = migration::kDir2AnsiExclusions;
  return std::find(kept.begin(), kept.end(), xb::Upper(table)) != kept.end();
}

// The values of the fields (joined) that more than one row of the table holds.
std::vector<std::string> Repeated(const TableValues& table,
                                  const std::vector<std::string>& fields) {
  if (fields.empty()) return {};
  for (const std::string& field : fields) {
    if (table.Field(field) < 0) return {"no field " + field};
  }
  std::map<std::string, int> seen;
  for (const auto& row : table.rows) {
    std::string key;
    for (const std::string& field : fields)
      key += row[static_cast<size_t>(table.Field(field))] + "|";
    ++seen[key];
  }
  std::vector<std::string> repeated;
  for (const auto& [key, times] : seen) {
    if (times > 1) repeated.push_back(key);
  }
  return repeated;
}

// "Table=rows ..." of a folder, for the message of a failed count.
std::string OriginCounts(const std::string& folder) {
  std::string text;
  for (const std::string& table : TablesOf(folder)) {
    const int live = LiveRecords(folder + "\\" + table);
    if (live > 0) text += Stem(table) + "=" + std::to_string(live) + " ";
  }
  return text;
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
  std::map<std::string, TableValues> templates;
  for (const std::string& table : TablesOf(layout.destination + "\\DBF")) {
    templates[xb::Upper(Stem(table))] = ReadTableValues(layout.destination + "\\DBF\\" + table);
  }
  const install_builder::Description described = install_builder::NamedInstallation(c.origin);
  const int level = described.level;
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
    EXPECT_EQ(run.boxes,
              (std::vector<std::string>{controls::AlertText(migration::kRefusalNotUpdatable)}));
    EXPECT_FALSE(marker);
    return;
  }

  // The boxes: the notice of clamped totals at most (and the origin's own notice), then
  // Tamblor's closing message.
  const std::string skipped_opening = SkippedStepsOpening();
  const std::string notice = c.notice != nullptr ? controls::AlertText(c.notice) : "";
  bool skipped = false;
  for (const std::string& box : run.boxes) {
    SCOPED_TRACE(box);
    skipped = skipped || box.starts_with(skipped_opening);
    EXPECT_TRUE(box == kCompleted || box.starts_with(kClampNotice) ||
                box.starts_with(skipped_opening) || (!notice.empty() && box == notice));
  }
  if (!notice.empty()) {
    EXPECT_EQ(std::count(run.boxes.begin(), run.boxes.end(), notice), 1)
        << ::testing::PrintToString(run.boxes);
  }
  EXPECT_FALSE(skipped) << "a step was skipped";
  EXPECT_EQ(marker, !skipped) << "the marker is there exactly when nothing was skipped";
  if (!skipped) {
    ASSERT_FALSE(run.boxes.empty());
    EXPECT_EQ(run.boxes.back(), kCompleted) << "Tamblor ran and closed";
  }

  // Every table of every company against the table it was made from: the same rows, but for
  // what a named rule adds, takes away or rewrites (row_rules.cpp).
  for (const auto& [destination, origin] : CompanyPairs(layout, level)) {
    for (const std::string& table : TablesOf(destination)) {
      SCOPED_TRACE(destination + "\\" + table);
      const std::string stem = xb::Upper(Stem(table));
      const std::string origin_table = SameTable(origin, table);
      // A point-of-sale origin's own tables and the previous generation's have their own layout
      // and feed other tables: those start from the template.
      const bool from_origin = !origin_table.empty() &&
                               !(till && schema::FindPointOfSaleOriginTable(stem)) &&
                               !(level < 7 && schema::FindPreviousGenerationTable(stem));
      const std::vector<const DerivedField*> derived =
          from_origin ? DerivedFieldsFor(stem, described) : std::vector<const DerivedField*>{};
      const TableValues before = WithDerivedFields(
          from_origin ? ReadTableValues(origin + "\\" + origin_table) : templates[stem], derived);
      const TableValues after = ReadTableValues(destination + "\\" + table);
      ASSERT_TRUE(after.opened);
      MatchOptions options;
      if (described.oem_texts && from_origin && !OemTextsKept(table)) {
        options.origin_text = [](const std::string& text) { return xb::OemToAnsi(text); };
      }
      for (const std::string& field : RewrittenFields(stem)) options.set_aside.insert(field);
      for (const DerivedField* field : derived) options.set_aside.erase(field->field.name);
      int missing = 0;
      int extra = 0;
      const RuleSources sources{described, origin, destination, before, after, templates[stem]};
      std::string reasons;
      for (const RowRule* rule : RowRulesFor(stem, described)) {
        if (rule->missing) missing += rule->missing(sources);
        if (rule->extra) extra += rule->extra(sources);
        reasons += std::string(" [") + rule->reason + "]";
        EXPECT_EQ(Repeated(after, rule->unique), std::vector<std::string>{}) << rule->reason;
      }
      const TableMatch match = MatchTable(before, after, options);
      EXPECT_TRUE(match.missing == missing && match.extra == extra)
          << "from " << (from_origin ? "the origin" : "the template") << ": " << Describe(match)
          << "; the rules expect " << missing << " missing, " << extra << " extra" << reasons
          << "; origin tables: " << OriginCounts(origin);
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
INSTANTIATE_TEST_SUITE_P(OtherOrigins, EndToEndTest, ::testing::ValuesIn(kOtherOrigins), CaseName);
INSTANTIATE_TEST_SUITE_P(LevelSeven, EndToEndTest, ::testing::ValuesIn(kLevelSeven), CaseName);

}  // namespace
}  // namespace end_to_end
