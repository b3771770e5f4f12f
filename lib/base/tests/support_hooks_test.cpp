// The update programs' by-name hooks and their two file checks.
#include "base/support_hooks.h"

#include <gtest/gtest.h>

#include "base/data_paths.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/file_services.h"

namespace base {
namespace {

using testing::BaseTest;

// The current folder belongs to the whole process and a test here changes it, so the fixture notes
// it at construction and puts it back at the end, along with the data paths. Without this the
// tests that run later would start from another folder.
class SupportHooksTest : public BaseTest {
 protected:
  // This body runs before the base class is torn down, so the process has already left the test's
  // folder by then.
  ~SupportHooksTest() override {
    (void)xb::SetCurrentFolder(previous_);
    ResetDataPaths();
  }
  const std::string previous_ = xb::CurrentFolder();
};

TEST_F(SupportHooksTest, RecordCountCheckAgainstTheFileSize) {
  const std::string table = folder_ / "Cuenta.dbf";
  MakeTable(table, {{"CODIGO", 'C', 10}}, 3);
  EXPECT_TRUE(LCHKRECCOUNTFILE(table));
  std::string bytes;
  ASSERT_TRUE(xb::ReadWholeFile(table, &bytes));
  // Cut the last record short (the end-of-file mark and a few bytes of the record).
  ASSERT_TRUE(xb::WriteWholeFile(table, bytes.substr(0, bytes.size() - 5)));
  // A record takes 11 bytes, the deletion mark and 10 of CODIGO. Losing 5 bytes, one of them the
  // end mark, leaves 7 of the third record while the header still counts three.
  EXPECT_FALSE(LCHKRECCOUNTFILE(table)) << "the last record was cut short";
  EXPECT_FALSE(LCHKRECCOUNTFILE(folder_ / "Ninguna.dbf"));
}

TEST_F(SupportHooksTest, RecordCopyByFieldArrays) {
  MakeTable(folder_ / "Origen.dbf", {{"CODIGO", 'C', 4}, {"IMPORTE", 'N', 8, 2}}, 1);
  MakeTable(folder_ / "Destino.dbf", {{"CODIGO", 'C', 4}, {"IMPORTE", 'N', 8, 2}}, 1);
  // The order of opening matters: RECCOPY reads from the alias it is given and writes to the
  // selected area, so the target is opened last.
  ASSERT_TRUE(LNETUSE(folder_ / "Origen.dbf", {.exclusive = true}));
  xb::Areas().Current().FieldPut(1, "A1");
  xb::Areas().Current().FieldPut(2, 12.5);
  ASSERT_TRUE(LNETUSE(folder_ / "Destino.dbf", {.exclusive = true}));
  EXPECT_TRUE(RECCOPY("Origen"));
  EXPECT_EQ(xb::Areas().Current().alias(), "DESTINO") << "the selected area stays selected";
  EXPECT_EQ(xb::Areas().Current().FieldGet(1).AsText(), "A1  ");
  EXPECT_EQ(xb::Areas().Current().FieldGet(2).AsNumber(), 12.5);
}

TEST_F(SupportHooksTest, RecordCopyByNameWhenTheSourceIsNotAPrefixOfTheTarget) {
  // The second row fails on the type of NOMBRE, C against M, the third on the order of the fields,
  // and the last because the source has a field more than the target.
  const struct {
    std::vector<xb::DbfFieldSpec> source, target;
    bool prefix;
  } cases[] = {
      {{{"CODIGO", 'C', 4}},
       {{"codigo", 'C', 8}, {"NOMBRE", 'C', 10}},
       true},  // names any case, widths free
      {{{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 10}}, {{"CODIGO", 'C', 4}, {"NOMBRE", 'M', 10}}, false},
      {{{"NOMBRE", 'C', 10}, {"CODIGO", 'C', 4}}, {{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 10}}, false},
      {{{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 10}}, {{"CODIGO", 'C', 4}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStructurePrefix(c.source, c.target), c.prefix);

  // The old table lists its fields in another order: a copy by position would swap them.
  MakeTable(folder_ / "Viejo.dbf", {{"NOMBRE", 'C', 10}, {"CODIGO", 'C', 4}}, 1);
  // EXTRA has no counterpart in the old table, so the copy must also cope with a target field that
  // nothing fills.
  MakeTable(folder_ / "Nuevo.dbf", {{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 10}, {"EXTRA", 'N', 3}}, 1);
  ASSERT_TRUE(LNETUSE(folder_ / "Viejo.dbf", {.exclusive = true}));
  // In Viejo field 1 is NOMBRE and field 2 is CODIGO, the reverse of Nuevo. The name written to
  // position 1 must therefore turn up in position 2, padded to its width of 10.
  xb::Areas().Current().FieldPut(1, "Peña");
  xb::Areas().Current().FieldPut(2, "A1");
  ASSERT_TRUE(LNETUSE(folder_ / "Nuevo.dbf", {.exclusive = true}));
  EXPECT_TRUE(RECCOPY("Viejo"));
  EXPECT_EQ(xb::Areas().Current().FieldGet(1).AsText(), "A1  ");
  EXPECT_EQ(xb::Areas().Current().FieldGet(2).AsText(), "Peña      ");
}

TEST_F(SupportHooksTest, ProgramFolderAndImageFolder) {
  const std::string folder = CURDIRS();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '\\');
  EXPECT_EQ(FILEVERCONT(), "");

  ASSERT_TRUE(xb::MakeFolders(folder_ / "EXE"));
  // The data folders are looked for beside the current folder, not inside it: from EXE the image
  // path goes up one level and down into DBF07.
  ASSERT_TRUE(xb::SetCurrentFolder(folder_ / "EXE"));
  // The blank in " 7" becomes a zero, giving DBF07.
  CCODEMP(" 7");
  const std::string images = CPATHIMAGES();
  EXPECT_EQ(images, folder_.Folder() + "DBF07\\IMAGES\\");
  // The test made only EXE, so the image folder was created on the way to this answer.
  EXPECT_TRUE(xb::FolderExists(images));
  // A code passed as an argument takes the place of the stored one and is padded alike, "3" to 03.
  EXPECT_EQ(CPATHIMAGES("3"), folder_.Folder() + "DBF03\\IMAGES\\");
}

}  // namespace
}  // namespace base
