// TABLAS follows the run it is handed: with the process state holding no run at all (no roots,
// level 0, every origin flag false) it converts the first company's reference tables, the
// installation-wide tables and the report definitions exactly as with the run in the state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "migration/tablas.h"
#include "tablas_fixture.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace migration::testing {
namespace {

class TablasRunTest : public TablasTest {
 protected:
  // The names of the tables of the folder.
  static std::vector<std::string> TablesOf(const std::string& folder) {
    std::vector<xb::DirEntry> found;
    EXPECT_TRUE(xb::ListDirectory(xb::PathJoin(folder, "*.dbf"), &found).ok()) << folder;
    std::vector<std::string> names;
    for (const xb::DirEntry& entry : found) names.push_back(entry.name);
    return names;
  }
};

TEST_F(TablasRunTest, TheStepsReadTheRunFromTheirArgumentNotFromTheState) {
  // Level-9 origins with Config: the shared origin readers, which still consult the state, read
  // their texts alike for such an origin and for no run at all.
  for (const std::string origin : {"ORG-2012", "ORG-2005"}) {
    SCOPED_TRACE(origin);
    // Both converted here: other tests go on to change the shared conversions.
    const Conversion usual =
        Convert(origin, "-STATE", [](const std::string& company, const Conversion& at) {
          EXPECT_TRUE(TABLAS(company, at.origin_data, State(), true));
        });
    const Conversion given =
        Convert(origin, "-RUN", [](const std::string& company, const Conversion& at) {
          const RunFacts run = State();
          static_cast<RunFacts&>(State()) = RunFacts{};
          EXPECT_TRUE(TABLAS(company, at.origin_data, run, true));
        });
    EXPECT_EQ(given.meter_steps, usual.meter_steps);
    EXPECT_EQ(given.skipped.size(), usual.skipped.size());
    for (const char* folder : {"DBF01", "DBF", "INF"}) {
      SCOPED_TRACE(folder);
      const std::vector<std::string> tables = TablesOf(xb::PathJoin(usual.destination, folder));
      ASSERT_FALSE(tables.empty());
      for (const std::string& table : tables) {
        // Compared whole (a dump of two tables' bytes would say nothing more).
        EXPECT_TRUE(Bytes(xb::PathJoin(xb::PathJoin(given.destination, folder), table)) ==
                    Bytes(xb::PathJoin(xb::PathJoin(usual.destination, folder), table)))
            << table << " differs";
      }
    }
  }
}

}  // namespace
}  // namespace migration::testing
