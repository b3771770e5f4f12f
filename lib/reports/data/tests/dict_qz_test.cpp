// TDictQZ: the report folder set up, the 22 tables opened as one view in the view order and
// closed again, the exclusive opening refused politely, and a built installation's report folder.
#include "reports/dict_qz.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "reports/testing/dictionary_fixture.h"
#include "install_builder/builder.h"
#include "reports/dictionary_reindex.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

class DictQZTest : public testing::DictionaryTest {
 protected:
  ~DictQZTest() override { TDictQZ::lShowWindow = true; }

  // Every slot of the view holds the alias of its table, open on its first tag.
  static void ExpectViewOpen(const TDictQZ& dict) {
    const auto order = DictionaryViewOrder();
    for (int slot = 1; slot <= static_cast<int>(order.size()); ++slot) {
      const std::string alias = dict.Alias(slot);
      EXPECT_EQ(xb::Upper(alias).rfind(xb::Upper(order[slot - 1]), 0), 0u) << alias;
      const int area = xb::Areas().AreaOfAlias(alias);
      ASSERT_NE(area, 0) << alias;
      EXPECT_EQ(xb::OrderNumber(xb::Areas().Area(area)), 1) << alias;
    }
  }
};

// A dictionary that shows no window and counts the times it was asked to.
class Counting : public TDictQZ {
 public:
  using TDictQZ::TDictQZ;
  int shown = 0;
  int closed = 0;

 protected:
  void ShowWindow() override { ++shown; }
  void CloseWindows() override { ++closed; }
};

TEST_F(DictQZTest, NewInFullAccessModeSetsUpTheFolderAndActivateOpensTheView) {
  const std::string folder = folder_ / "INF";  // no final "\": one is added
  const int selected = xb::Areas().CurrentArea();
  Counting dict(folder, true);
  EXPECT_EQ(TDictQZ::cPath, folder + "\\");
  EXPECT_EQ(TDictQZ::cTempPath, folder + "\\TEMP\\");
  EXPECT_TRUE(xb::FolderExists(TDictQZ::cTempPath));
  EXPECT_TRUE(TDictQZ::lDebug);
  EXPECT_EQ(dict.cTitle, "Diccionario");
  EXPECT_FALSE(DictionaryIndexMissing(TDictQZ::cPath));  // created and indexed
  EXPECT_FALSE(dict.lAbierto);

  dict.Activate();
  EXPECT_TRUE(dict.lAbierto);
  EXPECT_EQ(dict.shown, 1);
  EXPECT_EQ(xb::Areas().CurrentArea(), selected);
  ExpectViewOpen(dict);
  // Opened again (Informes exclusive this time): its own first view is closed, not kept.
  auto used_areas = [] {
    int used = 0;
    for (int n = 1; n <= xb::kMaxAreas; ++n) used += xb::Areas().Area(n).Used() ? 1 : 0;
    return used;
  };
  const int used = used_areas();
  EXPECT_EQ(used, 22);
  dict.Activate(false, true);
  EXPECT_TRUE(dict.lAbierto);
  EXPECT_EQ(dict.shown, 1);
  EXPECT_EQ(used_areas(), used);
  ExpectViewOpen(dict);
  const std::string fonts = dict.Alias(kVFonts);

  dict.End();
  EXPECT_FALSE(dict.lAbierto);
  EXPECT_EQ(dict.closed, 1);
  EXPECT_EQ(xb::Areas().AreaOfAlias(fonts), 0);
  EXPECT_EQ(dict.Alias(kVFonts), "");
  EXPECT_TRUE(boxes_.shown().empty());
}

// RelTab wanted exclusive while another user has it open: said so, the tables are opened shared
// again and lAbierto stays false so that the caller gives up the exclusive operation.
TEST_F(DictQZTest, ExclusiveRelTabInUseIsRefused) {
  Counting dict(folder_.path(), true);
  ASSERT_TRUE(base::LNETUSE(TablePath(TDictQZ::cPath, "RelTab"), {.alias = "OtroUsuario"}));
  dict.Activate(true);
  EXPECT_FALSE(dict.lAbierto);
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_EQ(boxes_.shown().back().text, "Imposible abrir fichero en modo exclusivo");
  EXPECT_EQ(boxes_.shown().back().title, "Atención");
  ExpectViewOpen(dict);  // shared
  dict.End();
}

// Outside full-access mode New checks no structure: a folder without tables cannot be indexed
// (said so), and its view cannot be opened.
TEST_F(DictQZTest, AFolderWithoutTablesCannotBeOpened) {
  TDictQZ dict(folder_.path());
  EXPECT_FALSE(TDictQZ::lDebug);
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_EQ(boxes_.shown().back().text, kReindexFailedText);
  TDictQZ::lShowWindow = false;
  dict.Activate();
  EXPECT_FALSE(dict.lAbierto);
  EXPECT_EQ(dict.Alias(kVTablas), "");
}

// The report folder of a built destination: its tables are current (the check changes nothing),
// the forced re-index rebuilds the live tables' indexes and never touches the delivered copies,
// and the view opens over the delivered reports.
TEST_F(DictQZTest, OpensTheReportFolderOfAnInstallation) {
  install_builder::Description description;
  description.name = "INF";
  description.level = 0;
  install_builder::Build(description, folder_.path());
  const std::string inf = folder_ / "INF";
  // As built: every table and delivered copy in its format, every tag showing live rows only.
  for (const DictTable& table : DictionaryTables())
    ExpectTableFormat(TablePath(inf, table.name), table);
  for (int n = 1; n <= kDeliveredCopies; ++n)
    ExpectTableFormat(TablePath(inf, DeliveredCopyName(n)), *DeliveredCopyFormat(n));
  std::string before;
  ASSERT_TRUE(xb::ReadWholeFile(inf + "\\DInfo1.cdx", &before).ok());

  Counting dict(inf, true);
  EXPECT_FALSE(dict.CheckStruct());
  dict.Reindex(true);
  EXPECT_TRUE(boxes_.shown().empty());
  std::string after;
  ASSERT_TRUE(xb::ReadWholeFile(inf + "\\DInfo1.cdx", &after).ok());
  EXPECT_EQ(after, before);

  dict.Activate();
  ASSERT_TRUE(dict.lAbierto);
  ExpectViewOpen(dict);
  xb::WorkArea& informes = *xb::AreaOf(dict.Alias(kVInformes));
  EXPECT_GT(xb::OrderRecords(informes).size(), 0u);
  EXPECT_TRUE(informes.Seek(xb::Value("USR001")));
  dict.End();
}

}  // namespace
}  // namespace reports
