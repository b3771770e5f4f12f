// UPDATEUSUARIOS on old users tables (made by code and by the installation builder) and on
// current ones; the backup copy of COMPRUEBAFICHEROUSUARIOS.
#include "users/users_upgrade.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/scramblers.h"
#include "install_builder/builder.h"
#include "users/user_tables.h"
#include "users/users_backup.h"
#include "users/testing/users_tables_test.h"
#include "xbase/cdx_orders.h"
#include "base/table_access.h"
#include "xbase/file_services.h"
#include "xbase/file_system.h"
#include "xbase/text_functions.h"

namespace {

using users::testing::kTestKey;

class UsersUpgradeTest : public users::testing::UsersTablesTest {
 protected:
  bool Exists(const std::string& file) { return xb::FileExists(folder_ / file); }
  std::string Contents(const std::string& file) {
    std::string bytes;
    EXPECT_TRUE(xb::ReadWholeFile(folder_ / file, &bytes).ok()) << file;
    return bytes;
  }

  // The user codes in a kept table, deleted ones marked with "*".
  std::vector<std::string> Codes(const std::string& file) {
    std::vector<std::string> codes;
    if (!xb::Areas().Use(folder_ / file, true, {.alias = "KEPT", .shared = false})) return codes;
    xb::WorkArea& kept = xb::Areas().Current();
    for (kept.GoTop(); !kept.Eof(); kept.Skip(1)) {
      codes.push_back(kept.FieldGet(kept.FieldPos("CCODIGO")).AsText() +
                      (kept.Deleted() ? "*" : ""));
    }
    kept.Close();
    return codes;
  }

  // An old users table: code, name, a password and answer stored as plain bytes, an access
  // string with bytes above 0x80, a memo where the current table has a text, an extra field,
  // and a deleted user.
  void MakeOldUsers() {
    MakeTable(folder_ / "Usuarios.dbf", {{"CNOMBRE", 'C', 30},
                                         {"CCODIGO", 'C', 2},
                                         {"CCLAVE", 'C', 10},
                                         {"ACCESOS1", 'C', 255},
                                         {"GRUPO", 'M', 10},
                                         {"RESPUESTA", 'C', 20},
                                         {"LOOK2010", 'L', 1},
                                         {"VIEJO", 'C', 5}});
    xb::WorkArea& old = Open("Usuarios");
    struct Row {
      const char* name;
      const char* code;
      bool look;
    };
    for (const Row& row : {Row{"Supervisor", "00", false}, Row{"Íñigo Peña", "01", true},
                           Row{"Dado de baja", "02", false}}) {
      ASSERT_TRUE(old.AppendBlank());
      ASSERT_TRUE(old.FieldPut(1, xb::Value(row.name)));
      ASSERT_TRUE(old.FieldPut(2, xb::Value(row.code)));
      ASSERT_TRUE(old.FieldPut(3, xb::Value("clave")));
      ASSERT_TRUE(old.FieldPut(4, xb::Value(std::string("2\x80\xFF"
                                                        "1",
                                                        4) +
                                            row.code)));
      ASSERT_TRUE(old.FieldPut(5, xb::Value::Memo("001")));
      ASSERT_TRUE(old.FieldPut(6, xb::Value("Logroño")));
      ASSERT_TRUE(old.FieldPut(7, xb::Value(row.look)));
    }
    ASSERT_TRUE(old.Delete());
    ASSERT_TRUE(base::LIB_INDEXDATA("Codigo", "cCodigo"));
    old.Close();
  }

  // Checks every reset value of a rebuilt user record.
  void ExpectReset(xb::WorkArea& users) {
    auto field = [&users](const char* name) { return users.FieldGet(users.FieldPos(name)); };
    EXPECT_EQ(base::DECRYPT(field("CCLAVE").AsText(), kTestKey), std::string(20, ' '));
    EXPECT_EQ(base::DECRYPT(field("RESPUESTA").AsText(), kTestKey), std::string(200, ' '));
    EXPECT_NE(field("RESPUESTA").AsText(), std::string(200, ' '));  // scrambled, not raw blanks
    EXPECT_EQ(field("PREGUNTA").AsText(), std::string(200, ' '));
    EXPECT_EQ(field("ESTADO").AsText(), "1");
    EXPECT_TRUE(field("CHGPASS").AsLogical());
    EXPECT_TRUE(field("CADUCAPAS").AsLogical());
    EXPECT_TRUE(field("LQELBSUGE").AsLogical());
    EXPECT_EQ(field("DIASVIGEN").AsNumber(), 30);
    EXPECT_EQ(field("PREAVISO").AsNumber(), 7);
    EXPECT_EQ(field("TRY").AsNumber(), 0);
    EXPECT_EQ(field("DFECHA").AsDate(), xb::Today());
  }
};

TEST_F(UsersUpgradeTest, AnOldTableIsRebuiltByFieldNameWithEveryPasswordReset) {
  MakeOldUsers();
  const std::string old_bytes = Contents("Usuarios.dbf");
  EXPECT_EQ(users::UPDATEUSUARIOS(), users::UsersUpdate::kPasswordsReset);
  EXPECT_TRUE(boxes_.shown().empty());

  // The old table is packed before it is kept: its live users, the deleted one gone.
  EXPECT_NE(Contents("user1.bak"), old_bytes);
  EXPECT_EQ(Codes("user1.bak"), (std::vector<std::string>{"00", "01"}));
  EXPECT_FALSE(Exists("tmpuser.dbf"));
  const std::string live = ".NOT. DELETED()";
  EXPECT_EQ(Tags("Usuarios"),
            (std::vector<std::string>{"CODIGO|cCodigo|" + live, "NOMBRE|UPPER( cNombre )|" + live,
                                      "GRUPO|UPPER( Grupo )|" + live}));

  xb::WorkArea& users = Open("Usuarios");
  EXPECT_TRUE(users::SameStructure(users, users::UsersTable()));
  ASSERT_EQ(users.RecCount(), 2u);
  const char* codes[] = {"00", "01"};
  const char* names[] = {"Supervisor", "Íñigo Peña"};
  for (uint32_t r = 1; r <= 2; ++r) {
    SCOPED_TRACE(r);
    users.GoTo(r);
    EXPECT_EQ(users.FieldGet(users.FieldPos("CCODIGO")).AsText(), codes[r - 1]);
    EXPECT_EQ(xb::AllTrim(users.FieldGet(users.FieldPos("CNOMBRE")).AsText()), names[r - 1]);
    EXPECT_EQ(users.FieldGet(users.FieldPos("ACCESOS1")).AsText().substr(0, 6),
              std::string("2\x80\xFF"
                          "1",
                          4) +
                  codes[r - 1]);
    EXPECT_EQ(users.FieldGet(users.FieldPos("LOOK2010")).AsLogical(), r == 2);
    // The old memo GRUPO is of another type: left empty. Fields the old table lacked: empty.
    EXPECT_EQ(users.FieldGet(users.FieldPos("GRUPO")).AsText(), "   ");
    EXPECT_EQ(users.FieldGet(users.FieldPos("ULTEMPRESA")).AsText(), "   ");
    EXPECT_FALSE(users.FieldGet(users.FieldPos("LVERESCQEL")).AsLogical());
    ExpectReset(users);
  }
  users.Close();
}

TEST_F(UsersUpgradeTest, ACurrentTableIsLeftAloneUnlessForcedAndEachForcedRunKeepsABackup) {
  // A current table with a user whose password is set.
  MakeTable(folder_ / "Usuarios.dbf", users::UsersTable().fields, 1);
  {
    xb::WorkArea& area = Open("Usuarios");
    area.GoTo(1);
    ASSERT_TRUE(area.FieldPut(1, xb::Value("04")));
    const std::string password = base::ENCRYPT("secreto1" + std::string(12, ' '), kTestKey);
    ASSERT_TRUE(area.FieldPut(3, xb::Value(password)));
    area.Close();
  }
  const std::string before = Contents("Usuarios.dbf");
  EXPECT_EQ(users::UPDATEUSUARIOS(), users::UsersUpdate::kCurrent);
  EXPECT_EQ(Contents("Usuarios.dbf"), before);
  EXPECT_FALSE(Exists("user1.bak"));

  EXPECT_EQ(users::UPDATEUSUARIOS(true), users::UsersUpdate::kPasswordsReset);
  EXPECT_EQ(Contents("user1.bak"), before);
  EXPECT_EQ(users::UPDATEUSUARIOS(true), users::UsersUpdate::kPasswordsReset);
  EXPECT_TRUE(Exists("user2.bak"));
  xb::WorkArea& users = Open("Usuarios");
  ASSERT_EQ(users.RecCount(), 1u);
  users.GoTo(1);
  EXPECT_EQ(users.FieldGet(1).AsText(), "04");
  ExpectReset(users);
  users.Close();
  // By name the caller learns that the passwords were reset.
  EXPECT_TRUE(xb::Functions().Call("UPDATEUSUARIOS", {xb::Value(true)}).AsLogical());
  EXPECT_FALSE(xb::Functions().Call("UPDATEUSUARIOS", {}).AsLogical());
}

TEST_F(UsersUpgradeTest, WithoutTheKeyAnOldTableIsNotTouchedAndTheRunSaysSo) {
  MakeOldUsers();
  const std::string before = Contents("Usuarios.dbf");
  ConfigureKey("");
  EXPECT_EQ(users::UPDATEUSUARIOS(), users::UsersUpdate::kNotDone);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_NE(boxes_.shown()[0].text.find("ClaveUsuarios"), std::string::npos);
  EXPECT_EQ(Contents("Usuarios.dbf"), before);
  EXPECT_FALSE(Exists("tmpuser.dbf"));
  EXPECT_FALSE(Exists("user1.bak"));
}

// The new table cannot be made (a folder holds its name): the step says so and the users
// table is as it was; the backup name skips what is taken, folders included.
TEST_F(UsersUpgradeTest, ANewTableThatCannotBeMadeLeavesTheUsersTableAsItWas) {
  MakeOldUsers();
  const std::string before = Contents("Usuarios.dbf");
  ASSERT_TRUE(xb::MakeFolder(folder_ / "tmpuser.dbf").ok());
  EXPECT_EQ(users::UPDATEUSUARIOS(), users::UsersUpdate::kNotDone);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_NE(boxes_.shown()[0].text.find("tmpuser.dbf"), std::string::npos);
  EXPECT_EQ(Contents("Usuarios.dbf"), before);
  EXPECT_FALSE(Exists("user1.bak"));

  ASSERT_TRUE(xb::RemoveFolder(folder_ / "tmpuser.dbf").ok());
  ASSERT_TRUE(xb::MakeFolder(folder_ / "user1.bak").ok());
  EXPECT_EQ(users::UPDATEUSUARIOS(), users::UsersUpdate::kPasswordsReset);
  EXPECT_EQ(Codes("user2.bak"), (std::vector<std::string>{"00", "01"}));  // packed
  EXPECT_TRUE(Exists("user2.fpt"));  // the old table's memos beside it
  EXPECT_FALSE(Exists("Usuarios.fpt"));
}

// The rebuilt table cannot take the users table's name, nor the old one get its name back: the
// box says where the old table is, never that it was kept unchanged.
TEST_F(UsersUpgradeTest, AFailedRestoreOfTheOldTableSaysWhereItIs) {
  class RenamesFail : public xb::FileSystem {
   public:
    int Rename(const std::string& from, const std::string& to) override {
      std::string name = to.substr(to.find_last_of("\\/") + 1);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return name == "usuarios.dbf" ? 5 : xb::FileSystem::Rename(from, to);
    }
  };
  MakeOldUsers();
  RenamesFail renames_fail;
  xb::FileSystem* previous = xb::InstallFileSystem(&renames_fail);
  const users::UsersUpdate result = users::UPDATEUSUARIOS();
  xb::InstallFileSystem(previous);
  EXPECT_EQ(result, users::UsersUpdate::kNotDone);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  const std::string& text = boxes_.shown()[0].text;
  EXPECT_EQ(text.find("se conserva sin cambios"), std::string::npos) << text;
  EXPECT_EQ(text.find(';'), std::string::npos) << "the box breaks the line at a \";\": " << text;
  EXPECT_NE(text.find("user1.bak"), std::string::npos) << text;
  EXPECT_FALSE(Exists("Usuarios.dbf"));
  EXPECT_EQ(Codes("user1.bak"), (std::vector<std::string>{"00", "01"}));  // packed, whole
}

TEST_F(UsersUpgradeTest, AMissingUsersTableIsReportedAndNothingIsMade) {
  EXPECT_EQ(users::UPDATEUSUARIOS(true), users::UsersUpdate::kNotDone);
  EXPECT_EQ(boxes_.shown().size(), 1u);  // the opener's message
  EXPECT_FALSE(Exists("tmpuser.dbf"));
  EXPECT_FALSE(Exists("Usuarios.dbf"));
}

// An origin's users table as the installation builder writes it (24 fields, CCLAVE before
// CNOMBRE, passwords of the old product stored as they were).
TEST_F(UsersUpgradeTest, AnOriginsUsersTableFromTheInstallationBuilder) {
  install_builder::Description d = install_builder::NamedInstallation("ORG-2008U");
  d.companies.clear();  // the installation-wide tables are what it needs
  install_builder::Build(d, folder_ / "org");
  base::CPATHSTART(folder_ / "org" + "\\DBF\\");
  EXPECT_EQ(users::UPDATEUSUARIOS(), users::UsersUpdate::kPasswordsReset);
  EXPECT_TRUE(xb::FileExists(folder_ / "org" + "\\DBF\\user1.bak"));
  ASSERT_TRUE(xb::Areas().Use(folder_ / "org" + "\\DBF\\Usuarios.dbf", true, {.shared = false}));
  xb::WorkArea& users = xb::Areas().Current();
  EXPECT_TRUE(users::SameStructure(users, users::UsersTable()));
  ASSERT_TRUE(xb::OrderSetFocus(users, "Codigo"));
  users.GoTop();
  std::vector<std::string> names;
  for (; !users.Eof(); users.Skip(1)) {
    names.push_back(xb::AllTrim(users.FieldGet(users.FieldPos("CNOMBRE")).AsText()));
    ExpectReset(users);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Supervisor", "Íñigo Peña"}));
  users.Close();
}

TEST_F(UsersUpgradeTest, TheBackupIsMadeOnceAndRestoresAMissingTable) {
  MakeOldUsers();
  EXPECT_TRUE(users::COMPRUEBAFICHEROUSUARIOS());
  const std::string table = Contents("Usuarios.dbf");
  const std::string index = Contents("Usuarios.cdx");
  EXPECT_EQ(Contents("Usuarios.seg"), table);
  EXPECT_EQ(Contents("Usuarios.sgx"), index);

  // Not refreshed while it exists.
  ASSERT_TRUE(xb::EraseFile(folder_ / "Usuarios.dbf").ok());
  MakeTable(folder_ / "Usuarios.dbf", {{"CCODIGO", 'C', 2}}, 1);
  EXPECT_TRUE(users::COMPRUEBAFICHEROUSUARIOS());
  EXPECT_EQ(Contents("Usuarios.seg"), table);

  ASSERT_TRUE(xb::EraseFile(folder_ / "Usuarios.dbf").ok());
  (void)xb::EraseFile(folder_ / "Usuarios.cdx");  // (the new table replaced it already)
  EXPECT_TRUE(users::COMPRUEBAFICHEROUSUARIOS());
  EXPECT_EQ(Contents("Usuarios.dbf"), table);
  EXPECT_EQ(Contents("Usuarios.cdx"), index);
  EXPECT_EQ(Tags("Usuarios"), (std::vector<std::string>{"CODIGO|cCodigo|.NOT. DELETED()"}));
}

}  // namespace
