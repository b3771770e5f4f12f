// QZW_CREAUSUARIOS: the users subsystem's tables made with their tags and first records, missing
// indexes rebuilt, and nothing written without the password key.
#include "users/user_tables_creation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/scramblers.h"
#include "base/table_access.h"
#include "users/user_tables.h"
#include "users/testing/users_tables_test.h"
#include "xbase/file_services.h"

namespace {

using users::testing::kTestKey;

// Runs QZW_CREAUSUARIOS against a test folder in different starting states, then reopens the
// tables it left and checks files, index tags, record codes and default values. The folder, the
// message boxes and the password key come from the base fixture. AddUsers and Codes each open a
// table by name and close it again, and AddUsers needs the users table to exist, so tests that add
// users first make a creating call. Two tests replace the QZ_ACONFIG hook to vary the fields of
// the Config table, and the last one removes the key.
class UserTablesCreationTest : public users::testing::UsersTablesTest {
 protected:
  bool Exists(const std::string& file) { return xb::FileExists(folder_ / file); }

  // Appends users (code, name), the last one marked deleted when asked, to the users table.
  void AddUsers(const std::vector<std::pair<std::string, std::string>>& rows, bool delete_last) {
    xb::WorkArea& area = Open("Usuarios");
    for (const auto& [code, name] : rows) {
      // The new record becomes the current one, so the two writes below go to it. ASSERT macros
      // return from the function on failure, which is why this helper must return void.
      ASSERT_TRUE(area.AppendBlank());
      ASSERT_TRUE(area.FieldPut(area.FieldPos("CCODIGO"), xb::Value(code)));
      ASSERT_TRUE(area.FieldPut(area.FieldPos("CNOMBRE"), xb::Value(name)));
    }
    // The last appended record is still current, so that is the one marked. Deleting only sets the
    // mark: the record stays in the table until a pack.
    if (delete_last) {
      ASSERT_TRUE(area.Delete());
    }
    area.Close();
  }

  // Reads by record number, not through an index, so the result shows the physical order and
  // includes records marked deleted. The code must be the table's first field.
  std::vector<std::string> Codes(const std::string& table) {
    xb::WorkArea& area = Open(table);
    std::vector<std::string> codes;
    for (uint32_t r = 1; r <= area.RecCount(); ++r) {
      area.GoTo(r);
      codes.emplace_back(area.FieldGet(1).AsText());
    }
    area.Close();
    return codes;
  }
};

TEST_F(UserTablesCreationTest, AnEmptyStartFolderGetsEveryTableWithTagsAndFirstRecords) {
  EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
  EXPECT_TRUE(boxes_.shown().empty());
  for (const char* file : {"Usuarios.dbf", "Usuarios.cdx", "GrpUser.dbf", "GrpUser.cdx",
                           "Config.dbf", "Config.cdx", "ColorW.dbf", "ColorW.cdx"}) {
    EXPECT_TRUE(Exists(file)) << file;
  }
  EXPECT_TRUE(users::LCONFIG());

  // Each tag is described as name, key and condition joined by bars. The users and groups indexes
  // leave out deleted records; Config and ColorW have no condition, so their text ends at the
  // second bar.
  const std::string live = ".NOT. DELETED()";
  EXPECT_EQ(Tags("Usuarios"),
            (std::vector<std::string>{"CODIGO|cCodigo|" + live, "NOMBRE|UPPER( cNombre )|" + live,
                                      "GRUPO|UPPER( Grupo )|" + live}));
  EXPECT_EQ(Tags("GrpUser"), (std::vector<std::string>{"CODIGO|UPPER( Codigo )|" + live}));
  EXPECT_EQ(Tags("Config"), (std::vector<std::string>{"CODIGO|cCodigo|"}));
  EXPECT_EQ(Tags("ColorW"), (std::vector<std::string>{"CODIGO|cCodigo|"}));

  // The Supervisor without password, every access, the rules of a first login.
  ASSERT_EQ(Records("Usuarios"), 1u);
  xb::WorkArea& users = Open("Usuarios");
  ASSERT_TRUE(users::SameStructure(users, users::UsersTable()));
  users.GoTo(1);
  // Reads from whatever record is current, so the GoTo(1) above must come first.
  auto field = [&users](const char* name) { return users.FieldGet(users.FieldPos(name)); };
  EXPECT_EQ(field("CCODIGO").AsText(), "00");
  // Character fields come back padded to their width: 10 letters and 15 blanks for a 25-character
  // field.
  EXPECT_EQ(field("CNOMBRE").AsText(), "Supervisor" + std::string(15, ' '));
  // The empty password is 20 blanks put through the scrambler. Decrypting must give the blanks
  // back, while the stored text must differ from them, or the field was simply left unfilled.
  EXPECT_EQ(base::DECRYPT(field("CCLAVE").AsText(), kTestKey), std::string(20, ' '));
  EXPECT_NE(field("CCLAVE").AsText(), std::string(20, ' '));
  for (const char* access : {"ACCESOS1", "ACCESOS2", "ACCESOS3", "ACCESOS4"}) {
    EXPECT_EQ(field(access).AsText(), std::string(255, '2')) << access;
  }
  EXPECT_EQ(field("GRUPO").AsText(), "000");
  EXPECT_EQ(field("ESTADO").AsText(), "1");
  EXPECT_EQ(field("TRY").AsNumber(), 3);
  EXPECT_EQ(field("DFECHA").AsDate(), xb::Today());
  for (const char* yes :
       {"LLOGO", "CHGPASS", "LVERESCQEL", "LPERESCQEL", "LEXCLIENT", "LQELBRESP", "LQELBSUGE"}) {
    EXPECT_TRUE(field(yes).AsLogical()) << yes;
  }
  for (const char* no : {"LACTIVO", "CADUCAPAS", "NOCOPIAS", "LOOK2010"}) {
    EXPECT_FALSE(field(no).AsLogical()) << no;
  }
  EXPECT_EQ(field("RESPUESTA").AsText(), std::string(200, ' '));
  users.Close();

  EXPECT_EQ(Field("GrpUser", 1, "CODIGO").AsText(), "000");
  EXPECT_EQ(Field("GrpUser", 1, "DESCRIPC").AsText().substr(0, 15), "Administradores");
  EXPECT_EQ(Field("GrpUser", 1, "ACCESOS4").AsText(), std::string(255, '2'));
  EXPECT_EQ(Field("GrpUser", 1, "DIASVIGEN").AsNumber(), 30);
  EXPECT_EQ(Field("GrpUser", 1, "PREAVISO").AsNumber(), 7);

  // The library's hook: Config has CCODIGO, LPRIORITY, RUTAAEB, LMODTICKC; one record per user.
  xb::WorkArea& config = Open("Config");
  // The hook supplies the fields after CCODIGO, which is put in front of them; field numbers start
  // at 1, so RUTAAEB is the third.
  EXPECT_EQ(config.FCount(), 4);
  EXPECT_EQ(config.FieldName(3), "RUTAAEB");
  config.Close();
  EXPECT_EQ(Codes("Config"), (std::vector<std::string>{"00"}));

  EXPECT_EQ(Codes("ColorW"), (std::vector<std::string>{"00"}));
  EXPECT_EQ(Field("ColorW", 1, "DESKTOP").AsNumber(), 12632256);
  EXPECT_EQ(Field("ColorW", 1, "NCLRLINE").AsNumber(), 6842472);
  EXPECT_EQ(Field("ColorW", 1, "NCLRPFOCUS").AsNumber(), 8750724);
  EXPECT_EQ(Field("ColorW", 1, "LINESTYLE").AsNumber(), 5);
  EXPECT_TRUE(Field("ColorW", 1, "LALTERCLR").AsLogical());

  // A second call finds everything in place and changes nothing.
  EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
  // A repeated Supervisor or colour record would show here as a count of 2.
  EXPECT_EQ(Records("Usuarios"), 1u);
  EXPECT_EQ(Records("ColorW"), 1u);
}

TEST_F(UserTablesCreationTest, OnlyTheMissingGroupsTableIsCreatedAndTheUsersStay) {
  ASSERT_TRUE(users::QZW_CREAUSUARIOS(true));
  AddUsers({{"01", "Íñigo Peña"}, {"02", "Begoña"}}, false);
  ASSERT_TRUE(xb::EraseFile(folder_ / "GrpUser.dbf").ok());
  ASSERT_TRUE(xb::EraseFile(folder_ / "GrpUser.cdx").ok());
  EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
  // Code 00 comes from the first call, 01 and 02 from AddUsers: remaking the groups must not
  // restart the users table.
  EXPECT_EQ(Codes("Usuarios"), (std::vector<std::string>{"00", "01", "02"}));
  EXPECT_EQ(Codes("GrpUser"), (std::vector<std::string>{"000"}));
  EXPECT_EQ(Tags("GrpUser").size(), 1u);
}

// A deleted ColorW comes back with one default record per live user, in code order, also when
// nothing is to be created.
TEST_F(UserTablesCreationTest, AMissingColoursTableIsMadeAgainForEveryLiveUser) {
  ASSERT_TRUE(users::QZW_CREAUSUARIOS(true));
  // The codes are appended out of order, and 03, being last, is the one marked deleted.
  AddUsers({{"05", "Quinto"}, {"01", "Primero"}, {"03", "Borrado"}}, true);
  ASSERT_TRUE(xb::EraseFile(folder_ / "ColorW.dbf").ok());
  ASSERT_TRUE(xb::EraseFile(folder_ / "ColorW.cdx").ok());
  EXPECT_TRUE(users::QZW_CREAUSUARIOS());
  // The users table holds 00, 05, 01 and the deleted 03 in that physical order, so this result
  // proves both the sorting by code and the skipping of 03.
  EXPECT_EQ(Codes("ColorW"), (std::vector<std::string>{"00", "01", "05"}));
  EXPECT_EQ(Tags("ColorW").size(), 1u);
}

TEST_F(UserTablesCreationTest, ReindexRebuildsEveryIndexAndPacksUsersAndGroups) {
  ASSERT_TRUE(users::QZW_CREAUSUARIOS(true));
  AddUsers({{"01", "Uno"}, {"02", "Dos"}}, true);
  EXPECT_TRUE(users::QZW_CREAUSUARIOS(false, true));
  // Codes would still list 02 if it were only marked, so its absence shows that the table was
  // really packed.
  EXPECT_EQ(Codes("Usuarios"), (std::vector<std::string>{"00", "01"}));  // the deleted one packed
  for (const char* index : {"Usuarios.cdx", "GrpUser.cdx", "Config.cdx", "ColorW.cdx"}) {
    EXPECT_TRUE(Exists(index)) << index;
  }
  EXPECT_EQ(Tags("Usuarios").size(), 3u);
  EXPECT_EQ(Tags("Config").size(), 1u);
  EXPECT_EQ(Records("ColorW"), 1u);  // rebuilt, not recreated
}

// Brelko's hook gives no configuration fields: Config.dbf is never made, and an existing one
// still gets its index.
TEST_F(UserTablesCreationTest, AHookWithoutFieldsMakesNoConfigTableButIndexesAnExistingOne) {
  // An empty array means no Config table at all, not one holding CCODIGO alone. The hook object
  // lives until the test ends, so both creating calls see it.
  base::ScopedHook none("QZ_ACONFIG", [](std::span<const xb::Value>) {
    return xb::Value(std::make_shared<xb::Array>());
  });
  EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
  EXPECT_FALSE(Exists("Config.dbf"));
  EXPECT_FALSE(users::LCONFIG());

  // The table is made without an index, so the tag found below can only come from the second call.
  MakeTable(folder_ / "Config.dbf", {{"CCODIGO", 'C', 2}, {"RUTAAEB", 'C', 70}}, 1);
  EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
  EXPECT_TRUE(users::LCONFIG());
  EXPECT_EQ(Tags("Config"), (std::vector<std::string>{"CODIGO|cCodigo|"}));
  EXPECT_EQ(Records("Config"), 1u);
}

TEST_F(UserTablesCreationTest, HookEntriesOfAnotherShapeAreLeftOut) {
  base::ScopedHook odd("QZ_ACONFIG", [](std::span<const xb::Value>) {
    // Two entries are usable: NIMPORTE, and lActivo, whose name and type are raised to upper case
    // and which may omit the decimals. A bare text, an empty name and a two-letter type are
    // dropped. With the code field in front that makes 3 fields, so the hook's own start at
    // position 1.
    return xb::Value::ArrayOf({xb::Value::ArrayOf({"NIMPORTE", "N", 12, 2}), xb::Value("LMAL"),
                               xb::Value::ArrayOf({"", "C", 5, 0}),
                               xb::Value::ArrayOf({"CTEXTO", "CC", 5, 0}),
                               xb::Value::ArrayOf({"lActivo", "l", 1})});
  });
  const users::TableLayout config = users::ConfigTable();
  ASSERT_EQ(config.fields.size(), 3u);
  EXPECT_EQ(config.fields[1].name, "NIMPORTE");
  EXPECT_EQ(config.fields[1].decimals, 2);
  EXPECT_EQ(config.fields[2].name, "LACTIVO");
  EXPECT_EQ(config.fields[2].type, 'L');
}

TEST_F(UserTablesCreationTest, WithoutTheKeyAMissingUsersTableIsNotMadeAndNothingIsWritten) {
  ConfigureKey("");
  EXPECT_FALSE(users::QZW_CREAUSUARIOS(true));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_NE(boxes_.shown()[0].text.find("ClaveUsuarios"), std::string::npos);
  std::vector<xb::DirEntry> files;
  // Listing the whole folder also catches a half-made table or a stray index, which checks on
  // single names could miss.
  ASSERT_TRUE(xb::ListDirectory(folder_ / "*.*", &files).ok());
  ASSERT_EQ(files.size(), 1u);  // the settings file alone
  EXPECT_EQ(files[0].name, "Actualiza.ini");

  // An existing users table needs no key: the rest is made.
  ConfigureKey(kTestKey);
  // The key must be back for this call, since it stores the Supervisor's scrambled password. It is
  // removed again before ColorW is erased, so the last call has to work without it.
  ASSERT_TRUE(users::QZW_CREAUSUARIOS(true));
  ConfigureKey("");
  ASSERT_TRUE(xb::EraseFile(folder_ / "ColorW.dbf").ok());
  EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
  EXPECT_TRUE(Exists("ColorW.dbf"));
}

}  // namespace
