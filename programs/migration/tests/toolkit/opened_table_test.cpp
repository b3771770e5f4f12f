// The handle of an opened step table: it answers the area it opened, closes it when it ends or
// is moved over, and leaves alone a table someone else opened in that area since.
#include "migration/opened_table.h"

#include <gtest/gtest.h>

#include <utility>

#include "migration_test.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"

namespace migration::testing {
namespace {

class OpenedTableTest : public MigrationTest {
 protected:
  OpenedTableTest() {
    Make(Dest("Zonas.dbf"), {{"CCODIGO", 'C', 3}}, {{xb::Value("001")}});
    Make(Orig("Zonas.dbf"), {{"CCODIGO", 'C', 3}}, {{xb::Value("002")}});
  }
  static bool IsOpen(std::string_view alias) { return xb::AreaOf(alias) != nullptr; }
};

TEST_F(OpenedTableTest, TheTableIsClosedWhenItsHandleEnds) {
  {
    const OpenedTable destination = DestinationTable(Dest("Zonas.dbf"));
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination.get(), &xb::Areas().Current());
    EXPECT_EQ(xb::Upper(xb::Areas().AliasOf(destination->number())), "ZONAS");
    const OpenedTable origin = OriginTable(Orig("Zonas.dbf"), "ZonasAnt");
    ASSERT_TRUE(origin);
    EXPECT_NE(origin->number(), destination->number());
    EXPECT_TRUE(IsOpen("ZonasAnt"));
  }
  EXPECT_FALSE(IsOpen("Zonas"));
  EXPECT_FALSE(IsOpen("ZonasAnt"));
}

TEST_F(OpenedTableTest, ATableThatDoesNotOpenAnswersNoHandle) {
  const OpenedTable missing = OriginTable(Orig("NoExiste.dbf"), "NoExisteAnt");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.get(), nullptr);
}

TEST_F(OpenedTableTest, AMovedHandleClosesOnceAndAMoveOverClosesTheOldTable) {
  OpenedTable kept;
  {
    OpenedTable opened = DestinationTable(Dest("Zonas.dbf"));
    kept = std::move(opened);
  }
  EXPECT_TRUE(IsOpen("Zonas")) << "the moved-from handle closes nothing";
  kept = OriginTable(Orig("Zonas.dbf"), "ZonasAnt");
  EXPECT_FALSE(IsOpen("Zonas"));
  EXPECT_TRUE(IsOpen("ZonasAnt"));
  kept.Close();
  EXPECT_FALSE(IsOpen("ZonasAnt"));
}

TEST_F(OpenedTableTest, AnotherTableOpenedSinceInItsAreaIsLeftOpen) {
  OpenedTable destination = DestinationTable(Dest("Zonas.dbf"));
  ASSERT_TRUE(destination);
  const int area = destination->number();
  destination->Close();
  {
    const xb::AreaGuard in(area);
    ASSERT_TRUE(xb::Areas().Use(Orig("Zonas.dbf"), false, {.alias = "Otra", .shared = false}));
  }
  ASSERT_EQ(xb::Upper(xb::Areas().AliasOf(area)), "OTRA");
  destination.Close();
  EXPECT_TRUE(IsOpen("Otra"));
  xb::Areas().Area(area).Close();
}

}  // namespace
}  // namespace migration::testing
