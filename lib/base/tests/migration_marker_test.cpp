// The version table's migration marker and the migration offer of the start-up.
#include "base/migration_marker.h"

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"

namespace base {
namespace {

using testing::BaseTest;

// Checks when the start-up asks whether to migrate, with the current folder set to EXE and
// Version.dbf in the DBF folder beside it. The question comes only while the table names no origin
// and is not yet marked as shown; asking sets that mark, so a second call stays silent. The
// current folder belongs to the whole process, so the fixture saves it first and puts it back at
// the end.
class MigrationMarkerTest : public BaseTest {
 protected:
  MigrationMarkerTest() : saved_folder_(xb::CurrentFolder()) {
    EXPECT_TRUE(xb::MakeFolder(folder_ / "EXE"));
    EXPECT_TRUE(xb::MakeFolder(folder_ / "DBF"));
    EXPECT_TRUE(xb::SetCurrentFolder(folder_ / "EXE"));
  }
  // Runs before BaseTest is destroyed, which matters because Windows will not remove a folder that
  // is still the current one.
  ~MigrationMarkerTest() override { (void)xb::SetCurrentFolder(saved_folder_); }

  void MakeVersion(const std::string& origin, bool offered) {
    MakeTable(
        folder_ / "DBF\\Version.dbf",
        {{"VERSION", 'C', 4}, {"RELEASE", 'C', 2}, {"CPATHACT", 'C', 60}, {"LMSGACT", 'L', 1}}, 1);
    ASSERT_TRUE(LNETUSE(folder_ / "DBF\\Version.dbf", {.exclusive = true}));
    xb::WorkArea& version = xb::Areas().Current();
    // Positions follow the field list above: 3 is CPATHACT, 4 is LMSGACT.
    version.FieldPut(3, origin);
    version.FieldPut(4, offered);
    // The exclusive open must end here, or the functions under test could not open the table
    // themselves.
    version.Close();
  }
  std::string saved_folder_;
};

TEST_F(MigrationMarkerTest, TheOfferIsMadeOnceAndStartsTheUpdateOnYes) {
  MakeVersion("", false);
  int launched = 0;
  ScopedHook launcher("LANZAACTUALIZACION", [&launched](std::span<const xb::Value>) {
    ++launched;
    return xb::Value(true);
  });
  EXPECT_FALSE(LACTUALIZADO());
  EXPECT_FALSE(LMSGACTUALIZACION());
  // The scripted answer 1 counts as yes, as the single launch below shows.
  boxes_.Answer(1);
  OfferMigration();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::YesNo);
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  EXPECT_TRUE(boxes_.shown()[0].text.starts_with(
      "Se ha detectado que dispone de la posibilidad de realizar un proceso de actualización de "
      "datos.\n\r\n\r¿Desea actualizar ahora?"));
  EXPECT_EQ(launched, 1);
  EXPECT_TRUE(LMSGACTUALIZACION()) << "marked as shown";
  OfferMigration();
  EXPECT_EQ(boxes_.shown().size(), 1u) << "not offered twice";
}

TEST_F(MigrationMarkerTest, AMigratedInstallationIsNotOffered) {
  MakeVersion("C:\\QZ2011\\", false);
  EXPECT_TRUE(LACTUALIZADO());
  OfferMigration();
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(MigrationMarkerTest, AMissingVersionTableCountsAsNotMigrated) {
  EXPECT_FALSE(LACTUALIZADO());
  EXPECT_FALSE(LMSGACTUALIZACION());
  ASSERT_EQ(boxes_.shown().size(), 2u) << "the open's own message each time";
  EXPECT_TRUE(boxes_.shown()[0].text.starts_with("El directorio :.\\EMP\\ no existe"))
      << boxes_.shown()[0].text;
}

}  // namespace
}  // namespace base
