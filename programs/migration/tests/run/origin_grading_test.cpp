// Grading the origin: the level of each layout, the point-of-sale flag, and the refusals with
// their exact messages (a refused origin changes nothing in the destination).
#include <gtest/gtest.h>

#include "migration/origin_grading.h"
#include "migration_test.h"
#include "xbase/mem_file.h"

namespace migration {
namespace {

using testing::MigrationTest;

class OriginGradingTest : public MigrationTest {
 protected:
  std::string Root(const std::string& name) { return folder_ / name; }
  // Writes the memory file into the root, which must exist by then: callers write another file
  // there first, and WriteFile makes the folder.
  void Verhal(const std::string& root, const std::string& text) {
    const xb::MemVariable vars[] = {{"VERHAL", xb::Value(text)}};
    ASSERT_TRUE(xb::WriteMemFile(root + "\\Ver_Hal.Mem", vars).ok());
  }
};

TEST_F(OriginGradingTest, EachLayoutGetsItsLevel) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // relative to the root
    const char* verhal;              // "" : no memory file
    int level;
    bool point_of_sale;
    const char* refusal;
  };
  // The files hold just "x", so these levels come from names and places, not from readable tables.
  // The two posk rows differ only in TCLAVES.DBF, which decides the point-of-sale flag. In the
  // previous generation "5.1" gives level 5 while "5.0" is refused, and blanks around " 6.2 " do
  // not matter.
  const Case cases[] = {
      {"feldra_menu", {"EXE\\Feldra.exe", "DBF\\MENU.DBF"}, "", 9, false, ""},
      {"feldra_nomenu", {"EXE\\Feldra.exe", "DBF\\Empresa.dbf"}, "", 7, false, ""},
      {"halvikw_menuwinp", {"EXE\\HalvikW.EXE", "DBF\\MENUWINP.DBF"}, "", 9, false, ""},
      {"posk", {"EXE\\Posk.EXE", "DBF\\MENUTPVP.DBF", "DBF\\TCLAVES.DBF"}, "", 9, true, ""},
      {"posk_noclaves", {"EXE\\Posk.EXE", "DBF\\MENUTPVP.DBF"}, "", 9, false, ""},
      {"ulmish", {"EXE\\Ulmish.exe"}, "", 7, false, ""},
      // Previous generation: by VERHAL.
      {"gen4", {"Quelm0.EXE"}, "4.1", 4, false, ""},
      {"gen5", {"Quelm0.EXE"}, "5.1", 5, false, ""},
      {"gen6", {"Quelm0.EXE"}, "6.20", 6, false, ""},
      {"gen6_blanks", {"HalvikW.EXE"}, " 6.2 ", 6, false, ""},
      {"gen5_0", {"Quelm0.EXE"}, "5.0", 0, false, kRefusalNotUpdatable},
      {"gen_nomem", {"Posk.EXE"}, "", 0, false, kRefusalNotUpdatable},
      // Nothing of the product: refused.
      {"empty", {"DBF\\MENU.DBF", "EXE\\Otro.exe"}, "", 0, false, kRefusalNoPrevious},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A root of its own for each row keeps the files of one layout from counting in another.
    const std::string root = Root(c.name);
    for (const std::string& file : c.files) WriteFile(root + "\\" + file);
    if (*c.verhal) Verhal(root, c.verhal);
    const OriginGrade grade = GradeOrigin(root);
    EXPECT_EQ(grade.refusal, c.refusal);
    // The level is compared for accepted origins only, so the 0 in the refused rows is not
    // checked.
    if (grade.accepted()) {
      EXPECT_EQ(grade.level, c.level);
    }
    EXPECT_EQ(grade.point_of_sale, c.point_of_sale);
  }
}

TEST_F(OriginGradingTest, ARefusedOriginShowsItsMessageAndLeavesTheDestinationAlone) {
  const std::string origin = Root("old"), destination = Root("new");
  WriteFile(origin + "\\Quelm0.EXE");
  Verhal(origin, "5.0");
  // Gives the destination a file whose loss or change the fingerprint would show.
  WriteFile(destination + "\\DBF\\Empresa.cdx", "index");
  const auto before = Fingerprint(destination);
  // LCHECKVER takes no arguments: it finds both installations through the shared state, so the
  // roots must be set before the call.
  State().origin_root = origin;
  State().destination_root = destination;

  EXPECT_FALSE(LCHECKVER());

  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  // The whole text is compared, line breaks included, and these are "\n\r", in that order.
  EXPECT_EQ(boxes_.shown()[0].text,
            "ORIGEN de Actualización no Permitido.\n\rSu Versión de Halvik Integrada no\n\res "
            "Susceptible de Actualización");
  EXPECT_EQ(Fingerprint(destination), before);
}

TEST_F(OriginGradingTest, NoPreviousVersionMessage) {
  State().origin_root = Root("nothing");
  State().destination_root = Root("new");
  // Makes the origin folder exist with nothing of the product in it, so the refusal is about its
  // contents and not about a missing folder.
  WriteFile(State().origin_root + "\\readme.txt");
  EXPECT_FALSE(LCHECKVER());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "ORIGEN de Actualización no Permitido.\n\rNo existen versiones anteriores "
            "de\n\rHALVIK INTEGRADA");
}

TEST_F(OriginGradingTest, VersionReadersOfTheVersionTable) {
  const std::string root = Root("inst");
  ASSERT_TRUE(xb::MakeFolders(root + "\\DBF").ok());
  MakeTable(root + "\\DBF\\VersionE.Dbf", {{"VERSION", 'C', 10, 0}, {"RELEASE", 'C', 2, 0}}, 1);
  {
    auto table = xb::DbfTable::Open(root + "\\DBF\\VersionE.Dbf", {.shared = false});
    ASSERT_TRUE(table);
    std::vector<uint8_t> record(table->RecordLength());
    // The record is read before VERSION is changed, so writing it back keeps the RELEASE field as
    // it was.
    ASSERT_TRUE(table->ReadRecord(1, record));
    ASSERT_TRUE(table->PutValue(record, 0, xb::Value("2009 ")));
    ASSERT_TRUE(table->WriteRecord(1, record));
    // Closed before the version readers run, since this handle was opened without sharing.
    ASSERT_TRUE(table->Close());
  }
  MakeTable(root + "\\DBF\\Version.Dbf", {{"VERSION", 'C', 10, 0}}, 1);
  // Both version tables exist here, and VersionE is the one found first.
  EXPECT_EQ(FirstVersionTable(root), "\\DBF\\VersionE.Dbf");
  // The field is ten characters wide and holds "2009" followed by blanks, which the answer leaves
  // out.
  EXPECT_EQ(PRODUCTVERSION(root, "\\DBF\\VersionE.Dbf"), "2009");
  // True when the table's version is the year asked or a later one: 2009 passes for 2008 and 2009
  // but not for 2010.
  EXPECT_TRUE(LESMISIMO(root, "\\DBF\\VersionE.Dbf", "2008"));
  EXPECT_TRUE(LESMISIMO(root, "\\DBF\\VersionE.Dbf", "2009"));
  EXPECT_FALSE(LESMISIMO(root, "\\DBF\\VersionE.Dbf", "2010"));
  // A missing table answers false, and an empty version below, instead of failing.
  EXPECT_FALSE(LESMISIMO(root, "\\DBF\\Missing.Dbf", "2000"));
  EXPECT_EQ(PRODUCTVERSION(root, "\\DBF\\Missing.Dbf"), "");
  EXPECT_EQ(PRODUCTNAME(root, "\\DBF\\VersionE.Dbf"), "Wendric");
}

}  // namespace
}  // namespace migration
