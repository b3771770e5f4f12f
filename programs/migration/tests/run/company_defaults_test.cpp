// What the run writes for a company in the company list, and the version record.
#include <gtest/gtest.h>

#include "base/program_settings.h"
#include "kit/ini_file.h"
#include "migration/company_list.h"
#include "migration/completion_marker.h"
#include "migration_test.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

using testing::MigrationTest;

// Runs the company defaults and the version record against small tables in a scratch folder and
// reads the fields back. The constructor points the program settings at its own INI file and
// builds a company list with one blank record. A test opens that list with Open, presets the
// fields that should survive, calls WriteCompanyDefaults, and compares through Text. The settings
// override is shared beyond the fixture, so the destructor withdraws it.
class CompanyDefaultsTest : public MigrationTest {
 protected:
  CompanyDefaultsTest() {
    const std::string settings = folder_ / "Actualiza.ini";
    EXPECT_TRUE(kit::TIni(settings).Set("Ajustes", "ServidorFtp", "ftp.example.test"));
    EXPECT_TRUE(kit::TIni(settings).Set("Ajustes", "ClaveEmpresa", "ABCDEFGHIJ"));
    base::UseProgramSettingsFile(settings);
    list_ = folder_ / "Empresa.dbf";
    MakeTable(list_,
              {{"CODEMP", 'C', 2, 0},
               {"CURL", 'C', 60, 0},
               {"CURLFTP", 'C', 60, 0},
               {"CFTPDIR", 'C', 20, 0},
               {"CPLANTILLA", 'C', 20, 0},
               {"CCODGRUP", 'C', 4, 0},
               {"CCLAVE", 'C', 10, 0},
               {"NTACTILART", 'N', 1, 0},
               {"NTACTILFAM", 'N', 1, 0}},
              1);
  }
  ~CompanyDefaultsTest() override { base::UseProgramSettingsFile(std::nullopt); }

  // WriteCompanyDefaults is handed no table, so the list has to be open under kCompanyListAlias
  // before the call. The reference returned is to the area that Use has just made current.
  xb::WorkArea& Open() {
    EXPECT_TRUE(xb::Areas().Use(list_, true, {.alias = kCompanyListAlias, .shared = false}));
    return xb::Areas().Current();
  }
  // Character fields are padded to their width, hence the trim; numbers lose any decimals, so a
  // stored 1 compares as "1".
  static std::string Text(xb::WorkArea& a, const char* name) {
    const xb::Value v = a.FieldGet(a.FieldPos(name));
    return v.IsNumber() ? std::to_string(static_cast<int>(v.AsNumber())) : xb::AllTrim(v.TextOr());
  }
  std::string list_;
};

TEST_F(CompanyDefaultsTest, WrittenForACompanyWithABlankInItsCode) {
  xb::WorkArea& list = Open();
  list.FieldPut(list.FieldPos("CPLANTILLA"), xb::Value("TIENDA"));
  WriteCompanyDefaults(" 7", /*keep_password=*/false, /*keep_touch=*/false);
  // The blank in " 7" becomes a zero in both places: the folder DBF07 and the query 07.
  EXPECT_EQ(Text(list, "CURL"), "/DBF07/WWW/EMPRESA.HTM?07");
  EXPECT_EQ(Text(list, "CURLFTP"), "ftp.example.test");
  EXPECT_EQ(Text(list, "CFTPDIR"), "wendnet");
  EXPECT_EQ(Text(list, "CPLANTILLA"), "TIENDA") << "a template name is kept";
  EXPECT_EQ(Text(list, "CCODGRUP"), "0001");
  EXPECT_EQ(Text(list, "CCLAVE"), "ABCDEFGHIJ");
  EXPECT_EQ(Text(list, "NTACTILART"), "1");
  EXPECT_EQ(Text(list, "NTACTILFAM"), "1");
}

TEST_F(CompanyDefaultsTest, AnOriginWithGroupsAndTouchSettingsKeepsThem) {
  xb::WorkArea& list = Open();
  list.FieldPut(list.FieldPos("CCLAVE"), xb::Value("OWNPASSWRD"));
  list.FieldPut(list.FieldPos("NTACTILART"), xb::Value(3));
  list.FieldPut(list.FieldPos("CCODGRUP"), xb::Value("0007"));
  WriteCompanyDefaults("02", /*keep_password=*/true, /*keep_touch=*/true);
  EXPECT_EQ(Text(list, "CCLAVE"), "OWNPASSWRD");
  EXPECT_EQ(Text(list, "NTACTILART"), "3");
  // Never preset, so 0 shows that keep_touch leaves a blank touch field alone instead of filling
  // in the 1 of the previous test.
  EXPECT_EQ(Text(list, "NTACTILFAM"), "0");
  EXPECT_EQ(Text(list, "CCODGRUP"), "0007");
  // Neither keep flag covers the template: left blank, it still gets its default.
  EXPECT_EQ(Text(list, "CPLANTILLA"), "GENERAL");
}

TEST_F(CompanyDefaultsTest, VersionRecordHoldsTheOriginWithOneTrailingBackslash) {
  const std::string dest = folder_ / "dest";
  ASSERT_TRUE(xb::MakeFolders(dest + "\\DBF").ok());
  MakeTable(dest + "\\DBF\\VersionE.Dbf", {{"VERSION", 'C', 10, 0}, {"CPATHACT", 'C', 120, 0}}, 1);
  MakeTable(dest + "\\DBF\\VersionB.Dbf", {{"CPATHACT", 'C', 120, 0}}, 1);
  State().destination_root = dest;
  // The first root lacks the final backslash and must gain one; the drive root already ends in one
  // and must not get a second.
  for (const char* root : {"D:\\Wendric 2011", "D:\\"}) {
    State().origin_root = root;
    ASSERT_TRUE(WriteVersionRecord());
    auto table = xb::DbfTable::Open(dest + "\\DBF\\VersionE.Dbf", {.shared = true});
    ASSERT_TRUE(table);
    std::vector<uint8_t> record(table->RecordLength());
    ASSERT_TRUE(table->ReadRecord(1, record));
    const std::string expected =
        std::string(root).ends_with('\\') ? root : std::string(root) + "\\";
    // Field indexes count from 0 here, so 1 is CPATHACT, while the record number above counts from
    // 1.
    EXPECT_EQ(xb::AllTrim(table->GetValue(record, 1).TextOr()), expected);
    // The next pass writes this same table again, so the handle is released first.
    ASSERT_TRUE(table->Close());
  }
  ASSERT_TRUE(xb::MakeFolders(dest + "\\EXE").ok());
  EXPECT_TRUE(WriteSuccessMarker());
  EXPECT_EQ(ReadFile(dest + "\\EXE\\Correcto.txt"), "");
  // The marker has no content, so its presence is checked separately.
  EXPECT_TRUE(xb::FileExists(dest + "\\EXE\\Correcto.txt"));
}

}  // namespace
}  // namespace migration
