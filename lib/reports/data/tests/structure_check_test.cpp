// CheckStruct on an old Columnas: fields carried by name, new fields empty, every record kept;
// a rebuild that fails half-way (or a process that ended half-way) leaves the old table whole.
#include "reports/structure_check.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "reports/testing/dictionary_fixture.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_handle.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

class StructureCheckTest : public testing::DictionaryTest {
 protected:
  // An old Columnas: without INIGRUPO, with a narrower TITULO, fields in another order, a field
  // no longer listed; three rows (the second deleted) and a tag.
  StructureCheckTest() : columnas_(TablePath(Folder(), "Columnas")) {
    MakeTable(columnas_, {{"IDCOL", 'N', 3, 0},
                          {"INFORME", 'C', 10, 0},
                          {"TITULO", 'C', 50, 0},
                          {"TOTAL", 'L', 1, 0},
                          {"ANTIGUO", 'C', 8, 0},
                          {"ANCHO", 'N', 3, 0}});
    EXPECT_TRUE(base::LNETUSE(columnas_, {.exclusive = true}));
    xb::WorkArea& area = xb::Areas().Current();
    for (int n = 1; n <= 3; ++n) {
      EXPECT_TRUE(area.AppendBlank());
      area.FieldPut(1, xb::Value(n));
      area.FieldPut(2, xb::Value("LSTCLI"));
      area.FieldPut(3, xb::Value("Columna " + std::to_string(n)));
      area.FieldPut(4, xb::Value(n == 3));
      area.FieldPut(5, xb::Value("viejo"));
      area.FieldPut(6, xb::Value(10 * n));
    }
    area.GoTo(2);
    EXPECT_TRUE(area.Delete());
    EXPECT_TRUE(base::LIB_INDEXDATA("Informe", "Upper( Informe + StrZero( IdCol, 3 ) )"));
    EXPECT_TRUE(area.Close());
  }

  // Reads back the three rows: the values carried by name, in their record order.
  void ExpectRowsKept() {
    ASSERT_TRUE(base::LNETUSE(columnas_, {.exclusive = true}));
    xb::WorkArea& area = xb::Areas().Current();
    ASSERT_EQ(area.RecCount(), 3u);
    for (uint32_t n = 1; n <= 3; ++n) {
      area.GoTo(n);
      EXPECT_EQ(area.FieldGet(area.FieldPos("IDCOL")).AsNumber(), n);
      EXPECT_EQ(xb::Trim(area.FieldGet(area.FieldPos("INFORME")).AsText()), "LSTCLI");
      EXPECT_EQ(xb::Trim(area.FieldGet(area.FieldPos("TITULO")).AsText()),
                "Columna " + std::to_string(n));
      EXPECT_EQ(area.FieldGet(area.FieldPos("TOTAL")).AsLogical(), n == 3);
      EXPECT_EQ(area.FieldGet(area.FieldPos("ANCHO")).AsNumber(), 10 * n);
      EXPECT_EQ(area.Deleted(), n == 2);
    }
    area.Close();
  }

  std::vector<xb::DbfFieldSpec> OpenStructure() {
    std::vector<xb::DbfFieldSpec> fields;
    EXPECT_TRUE(base::LNETUSE(columnas_, {.exclusive = true}));
    fields = xb::Areas().Current().Struct();
    xb::Areas().Current().Close();
    return fields;
  }

  // No copy and no set-aside file is left in the folder.
  void ExpectNoLeftovers() {
    EXPECT_FALSE(xb::FileExists(Folder() + std::string(kRebuildFile)));
    for (const char* file : {"Columnas.dbf", "Columnas.CDX", "Columnas.fpt"})
      EXPECT_FALSE(xb::FileExists(Folder() + file + std::string(kBackupSuffix))) << file;
  }

  const DictTable& format_ = *FindDictionaryTable("Columnas");
  std::string columnas_;
};

TEST_F(StructureCheckTest, OldColumnasTakesTheCurrentStructureWithEveryRow) {
  EXPECT_EQ(BringToStructure(Folder(), "Columnas", format_.fields), StructureOutcome::kRebuilt);
  EXPECT_TRUE(SameStructure(OpenStructure(), format_.fields));
  ExpectRowsKept();
  ExpectNoLeftovers();
  ASSERT_TRUE(base::LNETUSE(columnas_, {.exclusive = true}));
  xb::WorkArea& area = xb::Areas().Current();
  EXPECT_EQ(area.FieldPos("ANTIGUO"), 0);  // no longer listed: dropped
  for (uint32_t n = 1; n <= 3; ++n) {
    area.GoTo(n);
    EXPECT_FALSE(area.FieldGet(area.FieldPos("INIGRUPO")).AsLogical());  // new: empty
    EXPECT_EQ(xb::Trim(area.FieldGet(area.FieldPos("DATOS")).AsText()), "");
  }
  EXPECT_TRUE(xb::OrderList(area).empty());  // the old index went with the old table
  area.Close();
  // Already current: nothing more to do.
  EXPECT_EQ(BringToStructure(Folder(), "Columnas", format_.fields), StructureOutcome::kUnchanged);
}

// The whole check: the old Columnas rebuilt, the missing tables created, true answered.
TEST_F(StructureCheckTest, TheWholeCheckRebuildsAndCreates) {
  EXPECT_TRUE(CheckDictionaryStructures(Folder()));
  for (const DictTable& table : DictionaryTables())
    EXPECT_TRUE(xb::FileExists(TablePath(Folder(), table.name))) << table.name;
  ExpectRowsKept();
  EXPECT_TRUE(boxes_.shown().empty());
}

// The rename of the old index aside fails (a stray set-aside file held open by another program),
// after the old table's DBF was already set aside: everything moves back, the copy goes, the
// user is told, and the old table is whole with its index.
TEST_F(StructureCheckTest, AFailureHalfWayPutsTheOldTableBack) {
  const std::string stray = Folder() + "Columnas.CDX" + std::string(kBackupSuffix);
  ASSERT_TRUE(xb::WriteWholeFile(stray, "otro programa"));
  xb::FileHandle held;
  ASSERT_TRUE(held.Open(stray, {.access = xb::FileAccess::kRead}).ok());

  EXPECT_EQ(BringToStructure(Folder(), "Columnas", format_.fields), StructureOutcome::kFailed);
  EXPECT_TRUE(xb::FileExists(columnas_));
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_TRUE(CheckDictionaryStructures(Folder()));  // the missing tables were created
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown().back().text,
            "No se ha podido actualizar la estructura de Columnas. La tabla queda como estaba.");
  ASSERT_TRUE(held.Close().ok());
  EXPECT_EQ(OpenStructure().size(), 6u);  // the old structure
  ExpectRowsKept();
  EXPECT_FALSE(xb::FileExists(Folder() + std::string(kRebuildFile)));
  EXPECT_FALSE(xb::FileExists(columnas_ + std::string(kBackupSuffix)));
  ASSERT_TRUE(base::LNETUSE(columnas_, {.exclusive = true}));
  EXPECT_EQ(xb::OrderList(xb::Areas().Current()).size(), 1u);  // its index came back with it
  xb::Areas().Current().Close();
}

// A process that ended after setting the old table aside and before the copy took its place:
// the next check puts the old table back first and then rebuilds it; nothing is lost.
TEST_F(StructureCheckTest, AReplacementLeftHalfWayIsRecovered) {
  ASSERT_TRUE(xb::RenameFile(columnas_, columnas_ + std::string(kBackupSuffix)).ok());
  ASSERT_TRUE(xb::DbfTable::Create(Folder() + std::string(kRebuildFile), format_.fields));
  EXPECT_EQ(BringToStructure(Folder(), "Columnas", format_.fields), StructureOutcome::kRebuilt);
  ExpectRowsKept();
  ExpectNoLeftovers();
}

// A table another user has open is left as it was.
TEST_F(StructureCheckTest, ATableInUseIsLeftAsItWas) {
  ASSERT_TRUE(base::LNETUSE(columnas_, {.alias = "OtroUsuario"}));
  EXPECT_EQ(BringToStructure(Folder(), "Columnas", format_.fields), StructureOutcome::kBusy);
  xb::Areas().CloseAll();
  EXPECT_EQ(OpenStructure().size(), 6u);
  ExpectRowsKept();
}

}  // namespace
}  // namespace reports
