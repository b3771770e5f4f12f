// The country-flag lists read from the installation's Bandera table.
#include "base/country_flags.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/table_access.h"
#include "base/testing/base_test.h"

namespace base {
namespace {

// Checks that the flag lists load themselves from the Bandera table when first asked for. The
// fixture drops the cached lists before and after each test and restores the current directory,
// which the whole process shares. The test writes the table, closes it, selects an unrelated one
// and then asks for the lists, so they must open the table themselves and leave the selection as
// it was.
class FlagListTest : public testing::BaseTest {
 protected:
  FlagListTest() {
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    previous_folder_ = folder;
    ForgetFlags();
  }
  ~FlagListTest() override {
    SetCurrentDirectoryA(previous_folder_.c_str());
    ForgetFlags();
  }
  std::string previous_folder_;
};

TEST_F(FlagListTest, ListsFollowTheTableOnFirstUse) {
  ASSERT_TRUE(xb::MakeFolder(folder_ / "DBF"));
  ASSERT_TRUE(xb::MakeFolder(folder_ / "EXE"));
  MakeTable(folder_ / "DBF\\Bandera.dbf", {{"CPAIS", 'C', 3}, {"NOMBRE", 'C', 10}});
  ASSERT_TRUE(LNETUSE(folder_ / "DBF\\Bandera.dbf", {.exclusive = true}));
  xb::WorkArea& table = xb::Areas().Current();
  // The blanks around BAN_PORT must not stop the lookup of its bitmap number. BAN_NADA is an
  // unknown name, which gives 0 and still keeps its place, so the lists stay parallel.
  for (const auto& [country, name] : std::vector<std::pair<const char*, const char*>>{
           {"ES", "BAN_ESPA"}, {"PT", " BAN_PORT "}, {"XX", "BAN_NADA"}}) {
    ASSERT_TRUE(table.AppendBlank());
    table.FieldPut(1, xb::Value(country));
    table.FieldPut(2, xb::Value(name));
  }
  table.Close();
  // Another table stays selected.
  MakeTable(folder_ / "Otra.dbf", {{"X", 'C', 1}});
  ASSERT_TRUE(LNETUSE(folder_ / "Otra.dbf", {.exclusive = true}));
  const int selected = xb::Areas().CurrentArea();
  // DBF lies beside EXE, so the table has to be found from the program's folder.
  ASSERT_TRUE(SetCurrentDirectoryA((folder_ / "EXE").c_str()));

  EXPECT_EQ(ABBANDERAS(), (std::vector<int>{30004, 30001, 0}));
  EXPECT_EQ(ANBANDERAS(), (std::vector<std::string>{"ES ", "PT ", "XX "}));
  // The test program carries no flag bitmaps.
  EXPECT_EQ(ARBANDERAS(), (std::vector<intptr_t>{0, 0, 0}));
  EXPECT_EQ(xb::Areas().CurrentArea(), selected);
  EXPECT_EQ(xb::Areas().AreaOfAlias("Banderas"), 0);  // closed again
  const xb::Value by_name = xb::Functions().Call("ANBANDERAS", {});
  ASSERT_TRUE(by_name.IsArray());
  EXPECT_EQ(by_name.AsArray()->size(), 3u);
}

}  // namespace
}  // namespace base
