// The version text, its gates, the reports each gate restores and the command line: pure
// functions, as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "revision/command_line.h"
#include "revision/report_restore.h"
#include "revision/version_text.h"

namespace revision {
namespace {

// Checks how a version and release become one text, which gates that text passes, which report
// codes follow, and how the program's arguments split into folder, root and migration flag. Each
// table row holds inputs beside expected results, and a loop runs the functions over the rows. The
// text from VersionText is what GateFires, BelowRevision, ReportsToRestore and RestoreReports
// take, so a change in its format shifts all their results. The tests share no state and can run
// in any order.
struct GateCase {
  std::string version, release;
  bool after_migration;
  std::string text;
  bool r04, r05, r06;
};

// A gate fires when the text sorts before it, character by character and not as a number.
// "2011R09" is below every gate because its fourth character already decides, whatever the
// release. With both parts empty the text is "R", which sorts after the "2" that starts each gate,
// so none fires.
TEST(VersionGates, TextAndGatesAreComparedAsText) {
  const std::vector<GateCase> cases = {
      {"2012", "03", false, "2012R03", true, true, true},
      {"2012", "04", false, "2012R04", false, true, true},
      {"2012", "05", false, "2012R05", false, false, true},
      {"2012", "06", false, "2012R06", false, false, false},
      {"2013", "01", false, "2013R01", false, false, false},
      {"2011", "09", false, "2011R09", true, true, true},
      // A blank before the digit sorts before every digit: every gate fires.
      {"2012", " 5", false, "2012R 5", true, true, true},
      // A trailing blank: "5" is above "0", no gate fires.
      {"2012", "5 ", false, "2012R5 ", false, false, false},
      // No release: "2012R" is a prefix of every gate, so less than each.
      {"2012", "", false, "2012R", true, true, true},
      {"", "", false, "R", false, false, false},
      {"  2012   ", "05", false, "2012R05", false, false, true},
      // After a migration the release is "01" whatever the table says.
      {"2012", "06", true, "2012R01", true, true, true},
  };
  for (const GateCase& c : cases) {
    // The quotes make leading and trailing blanks visible in a failure message.
    SCOPED_TRACE("VERSION '" + c.version + "' RELEASE '" + c.release + "'");
    const std::string text = VersionText(c.version, c.release, c.after_migration);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(GateFires(text, kGate2012R04), c.r04);
    EXPECT_EQ(GateFires(text, kGate2012R05), c.r05);
    EXPECT_EQ(GateFires(text, kGate2012R06), c.r06);
    // BelowRevision must agree with the last gate: "2012R05" is below, "2012R06" is not.
    EXPECT_EQ(BelowRevision(text), c.r06);
  }
}

// The 2012R04 gate adds no reports, so "2012R03" and "2012R04" expect the same list.
TEST(VersionGates, ReportsRestoredPerGateInOrder) {
  const std::vector<std::string> r05 = {"LSTCOBC", "LSTFACPAG", "ASECOBC", "ASEFACPAG"};
  const std::vector<std::string> r06 = {"LSTCOBANTI", "ASECOBANTI", "LSTPAGANTI", "ASEPAGANTI",
                                        "LSTCOBP",    "ASECOBP",    "LSTFACPAGP", "ASEFACPAGP",
                                        "LSTREMCOB",  "ASEREMCOB",  "ESTPARTC",   "ESTPARTP"};
  // Order matters in the comparison: the 2012R05 codes come first, then the 2012R06 ones.
  std::vector<std::string> both = r05;
  both.insert(both.end(), r06.begin(), r06.end());
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"2012R03", both}, {"2012R04", both}, {"2012R 5", both}, {"2012R05", r06},
      {"2012R06", {}},   {"2012R5 ", {}},   {"2013R01", {}},
  };
  for (const auto& [text, codes] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReportsToRestore(text), codes);
    std::vector<std::string> restored;
    // The callback must receive the same codes in the same order as the returned list.
    RestoreReports(text, [&restored](const std::string& code) { restored.push_back(code); });
    EXPECT_EQ(restored, codes);
  }
}

struct ArgumentCase {
  std::vector<std::string> arguments;
  std::string executables, root;
  bool after_migration;
};

// Trailing separators are dropped before the last part is cut off, so "C:\W\EXE\\" gives "C:\W".
// The result carries no closing separator, hence "C:" for "C:\EXE".
TEST(CommandLine, ParentFolderOfEveryShapeOfFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\W\\EXE", "C:\\W"},
      {"C:\\W\\EXE\\", "C:\\W"},
      {"C:\\W\\EXE\\\\", "C:\\W"},
      {"C:/W/EXE/", "C:/W"},
      {"C:\\EXE", "C:"},
      {"\\\\server\\share\\", "\\\\server"},
      // A root or a bare name has no parent: the current folder.
      {"C:\\", "."},
      {"C:\\\\", "."},
      {"C:/", "."},
      {"\\", "."},
      {"/", "."},
      {"\\\\", "."},
      {"", "."},
      {"EXE\\", "."},
  };
  for (const auto& [folder, parent] : cases) EXPECT_EQ(ParentFolder(folder), parent) << folder;
}

// The folder keeps its trailing separator; only the root loses it. "/V" counts in any later
// position, quoted or not, but lowercase "/v" does not.
TEST(CommandLine, QuotesStrippedAndRootIsTheParentFolder) {
  const std::vector<ArgumentCase> cases = {
      {{"C:\\Wendric\\EXE"}, "C:\\Wendric\\EXE", "C:\\Wendric", false},
      {{"C:\\Wendric\\EXE\\", "/V"}, "C:\\Wendric\\EXE\\", "C:\\Wendric", true},
      {{"\"C:\\Program Files\\Wendric 2012\\EXE\"", "/V"},
       "C:\\Program Files\\Wendric 2012\\EXE",
       "C:\\Program Files\\Wendric 2012",
       true},
      {{"\"C:\\W\\Bin\\\"", "\"/V\""}, "C:\\W\\Bin\\", "C:\\W", true},
      {{"C:\\EXE", "/v"}, "C:\\EXE", "C:", false},
      {{"\\\\server\\share\\Wendric\\EXE", "x", "/V"},
       "\\\\server\\share\\Wendric\\EXE",
       "\\\\server\\share\\Wendric",
       true},
      {{"EXE"}, "EXE", ".", false},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const std::optional<RevisionArguments> parsed = ParseArguments(c.arguments);
    // Stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->executables_folder, c.executables);
    EXPECT_EQ(parsed->root, c.root);
    EXPECT_EQ(parsed->after_migration, c.after_migration);
  }
  // A folder that is absent, empty once unquoted, or blank yields no arguments at all.
  EXPECT_FALSE(ParseArguments({}).has_value());
  EXPECT_FALSE(ParseArguments({"\"\""}).has_value());
  EXPECT_FALSE(ParseArguments({"  "}).has_value());
}

}  // namespace
}  // namespace revision
