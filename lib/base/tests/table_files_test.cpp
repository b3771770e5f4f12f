// A rebuilt table put in the place of the old one with its memo and index files: done whole, or
// undone whole when a rename fails; a replacement that a process left half-way recovered.
#include "base/table_files.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "base/testing/base_test.h"

namespace base {
namespace {

class TableFilesTest : public testing::BaseTest {
 protected:
  // A table with a memo field, `rows` rows whose memos say "<tag> n", and a tag.
  void MakeNotes(const std::string& dbf, const std::string& tag, int rows) {
    MakeTable(dbf, {{"CODIGO", 'C', 4}, {"TEXTO", 'M', 10}});
    ASSERT_TRUE(LNETUSE(dbf, {.exclusive = true}));
    xb::WorkArea& area = xb::Areas().Current();
    for (int n = 1; n <= rows; ++n) {
      ASSERT_TRUE(area.AppendBlank());
      area.FieldPut(1, xb::Value("N" + std::to_string(n)));
      area.FieldPut(2, xb::Value(tag + " " + std::to_string(n)));
    }
    ASSERT_TRUE(LIB_INDEXDATA("Codigo", "CODIGO"));
    area.Close();
  }
  // The memo of the first row and the row count of the table in place.
  std::pair<std::string, uint32_t> Contents(const std::string& dbf) {
    EXPECT_TRUE(LNETUSE(dbf, {.exclusive = true}));
    xb::WorkArea& area = xb::Areas().Current();
    area.GoTo(1);
    std::pair<std::string, uint32_t> contents{area.FieldGet(2).TextOr(), area.RecCount()};
    area.Close();
    return contents;
  }

  std::string old_ = folder_ / "Notas.dbf";
  std::string new_ = folder_ / "Nuevo.dbf";
};

TEST_F(TableFilesTest, TheNewTableTakesThePlaceWithItsFiles) {
  MakeNotes(old_, "vieja", 2);
  MakeNotes(new_, "nueva", 3);
  EXPECT_EQ(TableFiles(old_).size(), 3u);
  EXPECT_TRUE(ReplaceTableFiles(old_, new_, {.backup_suffix = ".bak"}));
  EXPECT_EQ(Contents(old_), std::make_pair(std::string("nueva 1"), 3u));
  EXPECT_TRUE(TableFiles(new_).empty());
  for (const char* aside : {"Notas.dbf.bak", "Notas.fpt.bak", "Notas.CDX.bak"})
    EXPECT_FALSE(xb::FileExists(folder_ / aside)) << aside;
}

TEST_F(TableFilesTest, AFailedRenameMovesEverythingBack) {
  MakeNotes(old_, "vieja", 2);
  MakeNotes(new_, "nueva", 3);
  // The old memo and DBF are set aside before the old index's rename meets a file in the way.
  const std::string stray = folder_ / "Notas.CDX.bak";
  ASSERT_TRUE(xb::WriteWholeFile(stray, "otro").ok());
  EXPECT_FALSE(ReplaceTableFiles(old_, new_, {.backup_suffix = ".bak"}));
  EXPECT_EQ(Contents(old_), std::make_pair(std::string("vieja 1"), 2u));
  EXPECT_EQ(Contents(new_), std::make_pair(std::string("nueva 1"), 3u));
  EXPECT_FALSE(xb::FileExists(old_ + ".bak"));
  EXPECT_FALSE(xb::FileExists(folder_ / "Notas.fpt.bak"));
}

// Stopped after the old files were set aside and the new memo moved in, before the new DBF: the
// old table comes back whole. Stopped after the new DBF was in place: the leftovers go.
TEST_F(TableFilesTest, AReplacementLeftHalfWayIsRecovered) {
  MakeNotes(old_, "vieja", 2);
  MakeNotes(new_, "nueva", 3);
  for (const char* file : {"Notas.dbf", "Notas.fpt", "Notas.CDX"})
    ASSERT_TRUE(xb::RenameFile(folder_ / file, folder_ / file + ".bak").ok());
  ASSERT_TRUE(xb::RenameFile(folder_ / "Nuevo.fpt", folder_ / "Notas.fpt").ok());
  EXPECT_TRUE(RecoverTableFiles(old_, ".bak"));
  EXPECT_EQ(Contents(old_), std::make_pair(std::string("vieja 1"), 2u));
  EXPECT_FALSE(xb::FileExists(old_ + ".bak"));

  ASSERT_TRUE(xb::CopyFileTo(old_, old_ + ".bak").ok());
  ASSERT_TRUE(xb::WriteWholeFile(folder_ / "Notas.CDX.bak", "resto").ok());
  EXPECT_TRUE(RecoverTableFiles(old_, ".bak"));
  EXPECT_FALSE(xb::FileExists(old_ + ".bak"));
  EXPECT_FALSE(xb::FileExists(folder_ / "Notas.CDX.bak"));
  EXPECT_EQ(Contents(old_), std::make_pair(std::string("vieja 1"), 2u));
  EXPECT_TRUE(RecoverTableFiles(old_, ".bak"));  // nothing set aside: nothing to do
}

}  // namespace
}  // namespace base
