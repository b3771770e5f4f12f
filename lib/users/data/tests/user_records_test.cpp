// The users window's table work over a fixture start folder: the codes, adding and changing a
// user (group strings copied or "0" strings, the keep-or-take answer both ways, the stored
// password untouched when unchanged), the deletion refusals and the files that go, the groups'
// refusals and the carrying of a group to its members, the access strings and the map tree.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "users/group_records.h"
#include "users/menu_access.h"
#include "users/testing/users_tables_test.h"
#include "users/user_records.h"
#include "users/user_tables.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace users {
namespace {

// Checks the table work behind user and group maintenance, from plain code and access-string
// functions to whole records, index files, backups and the menu tree. UserRecordsTest creates the
// tables, keeps Usuarios and GrpUser open on their first order, and hands the work areas to the
// functions under test. Several of those functions act on the record the area stands on, so a test
// seeks first and then calls. Tests that need the files closed call CloseAll and from then on
// leave users_ and groups_ alone.
TEST(UserCodesTest, TheNextCodeFollowsTheAlphabet) {
  // Codes count through 0-9 and then A-Z: 09 gives 0A, 0Z carries to 10 and YZ to Z0. ZZ has no
  // successor and stays. Text that is not two digits or capital letters starts again at 00.
  const std::vector<std::pair<const char*, const char*>> cases{
      {"00", "01"}, {"09", "0A"}, {"0Z", "10"}, {"YZ", "Z0"}, {"ZY", "ZZ"},
      {"ZZ", "ZZ"}, {"", "00"},   {"0", "00"},  {"0-", "00"}, {"0a", "00"}};
  for (const auto& [highest, next] : cases) {
    SCOPED_TRACE(highest);
    EXPECT_EQ(NextUserCode(highest), next);
  }
}

TEST(AccessStringsTest, OnePositionOrEveryPosition) {
  // Positions count from 1 and short strings are filled with '0': "222" with position 2 set to '0'
  // begins 20200.
  EXPECT_EQ(WithAccessAt("222", 2, '0').substr(0, 5), "20200");
  EXPECT_EQ(WithAccessAt("", 255, '1'), std::string(254, '0') + "1");
  // Positions 0 and 256 are out of range and leave the given characters alone; with 256 the result
  // is still filled to the full width.
  EXPECT_EQ(WithAccessAt("12", 0, '2').substr(0, 2), "12");
  EXPECT_EQ(WithAccessAt("12", 256, '2').substr(0, 2), "12");
  EXPECT_EQ(WithAccessAt("12", 256, '2').size(), kAccessStringWidth);
  for (char level : {'0', '1', '2'}) EXPECT_EQ(EveryAccess(level), std::string(255, level));
  EXPECT_EQ(AccessField(3), "ACCESOS3");
  // There are four sets; 7 is none of them and falls back to the first field.
  EXPECT_EQ(AccessField(7), "ACCESOS1");
}

class UserRecordsTest : public testing::UsersTablesTest {
 protected:
  UserRecordsTest() {
    // The tables must exist before Open. EXPECT is used because googletest's ASSERT macros return
    // from the function, which a constructor does not allow.
    EXPECT_TRUE(QZW_CREAUSUARIOS(true));
    users_ = &Open("Usuarios");
    xb::OrderSetFocus(*users_, 1);
    groups_ = &Open("GrpUser");
    xb::OrderSetFocus(*groups_, 1);
  }

  // A group with its four permission strings (each one character repeated) and expiry settings.
  void AddGroupWith(const std::string& code, const std::string& levels, bool expires, int valid,
                    int warning) {
    // AddGroup leaves the new record current, and WriteEveryAccess, which takes no group code,
    // writes to that record. A failed ASSERT ends this helper but not the calling test.
    ASSERT_TRUE(AddGroup(*groups_, {code, "Grupo " + code, expires, valid, warning}));
    // levels needs four characters: "2120" fills ACCESOS1 with '2', ACCESOS2 with '1', ACCESOS3
    // with '2' and ACCESOS4 with '0'.
    for (int set = 1; set <= 4; ++set) {
      ASSERT_TRUE(
          WriteEveryAccess(*groups_, AccessField(set), levels[static_cast<size_t>(set - 1)]));
    }
  }

  UserValues NewUser(const std::string& code, const std::string& group) {
    UserValues values;
    values.code = code;
    values.name = "Usuario " + code;
    values.password = "clave" + code;
    values.group = group;
    values.question = "Color";
    values.answer = "verde";
    return values;
  }

  bool SeekUser(const std::string& code) {
    // A test may have used another order, so the order on the code is chosen again; the found
    // record stays current for the caller.
    xb::OrderSetFocus(*users_, 1);
    return users_->Seek(xb::Value(code));
  }
  // Moves the record pointer as a side effect and returns the field with its padding, which is why
  // callers trim names and groups.
  std::string UserText(const std::string& code, const char* field) {
    EXPECT_TRUE(SeekUser(code));
    return std::string(users_->FieldGet(users_->FieldPos(field)).TextOr());
  }
  xb::Value UserField(const std::string& code, const char* field) {
    EXPECT_TRUE(SeekUser(code));
    return users_->FieldGet(users_->FieldPos(field));
  }

  // These point to areas that CloseAll closes, so they must not be used after it.
  xb::WorkArea* users_ = nullptr;
  xb::WorkArea* groups_ = nullptr;
};

TEST_F(UserRecordsTest, CodesAreCheckedAndTheNextOneIsFree) {
  EXPECT_EQ(CNEWCODIGO(*users_), "01");
  ASSERT_TRUE(AddUser(*users_, *groups_, NewUser("0Z", "")));
  // The next code follows the highest one, 0Z, so 01 is passed over although it is still free and
  // is accepted below.
  EXPECT_EQ(CNEWCODIGO(*users_), "10");
  const std::vector<std::pair<const char*, bool>> cases{{"01", true},  {"10", true},  {"00", false},
                                                        {"0Z", false}, {"0", false},  {"0a", false},
                                                        {"0-", false}, {"012", false}};
  for (const auto& [code, valid] : cases) {
    SCOPED_TRACE(code);
    boxes_ = {};
    EXPECT_EQ(LNOUSER(*users_, code), valid);
    EXPECT_EQ(boxes_.shown().size(), valid ? 0u : 1u);
    if (!valid) {
      EXPECT_EQ(boxes_.shown()[0].text, "Código de usuario no válido o ya existe");
    }
  }
}

TEST_F(UserRecordsTest, AddingCopiesAnExistingGroupsStringsOrWritesZeros) {
  AddGroupWith("010", "2120", true, 60, 5);
  UserValues in_group = NewUser("01", "010");
  UserValues alone = NewUser("02", "999");  // no such group
  // State 2 is stored with TRY 0, while user 01, left at the default state, is stored with state 1
  // and TRY 3; both are checked below.
  alone.state = 2;
  alone.flags = {false, true, false, true, false};
  ASSERT_TRUE(AddUser(*users_, *groups_, in_group));
  ASSERT_TRUE(AddUser(*users_, *groups_, alone));
  EXPECT_FALSE(AddUser(*users_, *groups_, NewUser("01", "")));  // taken: never a second "01"
  EXPECT_FALSE(AddUser(*users_, *groups_, NewUser("1", "")));
  EXPECT_EQ(users_->RecCount(), 3u);  // the Supervisor and the two added

  for (int set = 1; set <= 4; ++set) {
    const char* field = set == 1   ? "ACCESOS1"
                        : set == 2 ? "ACCESOS2"
                        : set == 3 ? "ACCESOS3"
                                   : "ACCESOS4";
    EXPECT_EQ(UserText("01", field), std::string(255, "2120"[set - 1])) << field;
    EXPECT_EQ(UserText("02", field), std::string(255, '0')) << field;
  }
  EXPECT_EQ(xb::AllTrim(UserText("01", "GRUPO")), "010");
  EXPECT_EQ(xb::AllTrim(UserText("02", "GRUPO")), "");
  EXPECT_EQ(UserField("01", "CCLAVE"), Scrambled("clave01"));
  EXPECT_NE(UserText("01", "RESPUESTA").find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(UserText("01", "ESTADO"), "1");
  EXPECT_EQ(UserField("01", "TRY").NumberOr(-1), 3);
  EXPECT_EQ(UserText("02", "ESTADO"), "2");
  EXPECT_EQ(UserField("02", "TRY").NumberOr(-1), 0);
  EXPECT_TRUE(UserField("01", "LLOGO").AsLogical());
  EXPECT_FALSE(UserField("01", "LOOK2010").AsLogical());
  ASSERT_TRUE(SeekUser("02"));
  const UserValues read = ReadUserValues(*users_);
  EXPECT_EQ(read.flags, alone.flags);
  EXPECT_EQ(read.name, "Usuario 02");
  // Password and answer are not read back, and an empty optional is what lets ModifyUser keep the
  // stored ones.
  EXPECT_FALSE(read.password.has_value());
  EXPECT_FALSE(read.answer.has_value());
}

TEST_F(UserRecordsTest, ModifyingKeepsTheStoredPasswordAndAsksAboutAChangedGroup) {
  AddGroupWith("010", "1111", false, 0, 0);
  AddGroupWith("020", "2000", true, 90, 9);
  UserValues user = NewUser("01", "010");
  user.password_expires = true;
  user.days_valid = 30;
  user.days_warning = 3;
  ASSERT_TRUE(AddUser(*users_, *groups_, user));
  const xb::Value stored_password = UserField("01", "CCLAVE");
  const xb::Value stored_answer = UserField("01", "RESPUESTA");

  struct Case {
    bool keep;
    const char* accesos1;
    const char* accesos2;
    bool expires;
    int valid;
  };
  // Keeping leaves the user's strings and expiry as stored. Taking copies the expiry and the
  // string of set 1, the number passed to ModifyUser; ACCESOS2 stays '1' although group 020 has
  // '0' there.
  for (const Case& c : {Case{true, "1", "1", true, 30}, Case{false, "2", "1", true, 90}}) {
    SCOPED_TRACE(c.keep);
    ASSERT_TRUE(SeekUser("01"));
    UserValues change = ReadUserValues(*users_);
    change.name = "Cambiado";
    change.group = "020";
    // 45 is neither the stored 30 nor the group's 90, so the checks show that the typed number
    // gives way under both answers.
    change.days_valid = 45;
    int asked = 0;
    ASSERT_TRUE(ModifyUser(*users_, *groups_, change, 1, [&] {
      ++asked;
      return c.keep;
    }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(UserField("01", "CCLAVE"), stored_password);
    EXPECT_EQ(UserField("01", "RESPUESTA"), stored_answer);
    EXPECT_EQ(xb::RTrim(UserText("01", "CNOMBRE")), "Cambiado");
    EXPECT_EQ(xb::AllTrim(UserText("01", "GRUPO")), "020");
    EXPECT_EQ(UserText("01", "ACCESOS1"), std::string(255, c.accesos1[0]));
    EXPECT_EQ(UserText("01", "ACCESOS2"), std::string(255, c.accesos2[0]));
    EXPECT_EQ(UserField("01", "CADUCAPAS").AsLogical(), c.expires);
    EXPECT_EQ(UserField("01", "DIASVIGEN").NumberOr(-1), c.valid);
    // back to the first group for the next case
    ASSERT_TRUE(SeekUser("01"));
    UserValues back = ReadUserValues(*users_);
    back.group = "010";
    back.days_valid = 30;
    // Changing back raises the question too; answering keep means the second case starts from 30
    // days and strings of '1' again.
    ASSERT_TRUE(ModifyUser(*users_, *groups_, back, 2, [] { return true; }));
  }

  // The same group asks nothing; a new password is scrambled; an unknown group stores blank.
  ASSERT_TRUE(SeekUser("01"));
  UserValues same = ReadUserValues(*users_);
  same.password = "nueva";
  bool asked = false;
  ASSERT_TRUE(ModifyUser(*users_, *groups_, same, 1, [&] {
    asked = true;
    return true;
  }));
  EXPECT_FALSE(asked);
  EXPECT_EQ(UserField("01", "CCLAVE"), Scrambled("nueva"));
  ASSERT_TRUE(SeekUser("01"));
  UserValues unknown = ReadUserValues(*users_);
  unknown.group = "777";
  // No question function is passed: a group missing from the table leaves nothing to take over, so
  // none is needed.
  ASSERT_TRUE(ModifyUser(*users_, *groups_, unknown, 1, nullptr));
  EXPECT_EQ(xb::AllTrim(UserText("01", "GRUPO")), "");
}

TEST_F(UserRecordsTest, DeletionRefusalsAndTheUsersFilesThatGo) {
  // Each row is acting user, user to delete and refusal. 00 deleting 00 meets both reasons, and
  // the active-user one is reported.
  const std::vector<std::tuple<const char*, const char*, std::optional<UserDeletionRefusal>>> cases{
      {"01", "01", UserDeletionRefusal::kActiveUser},
      {"00", "00", UserDeletionRefusal::kActiveUser},
      {"01", "00", UserDeletionRefusal::kSupervisor},
      {"00", "01", std::nullopt}};
  for (const auto& [acting, user, refusal] : cases) {
    SCOPED_TRACE(std::string(acting) + "/" + user);
    EXPECT_EQ(RefuseUserDeletion(acting, user), refusal);
  }
  EXPECT_EQ(RefusalMessage(UserDeletionRefusal::kActiveUser).first,
            "No se puede eliminar el usuario activo");
  EXPECT_EQ(RefusalMessage(UserDeletionRefusal::kSupervisor),
            std::make_pair(std::string("El Supervisor no puede ser eliminado"),
                           std::string("Eliminación denegada")));

  const std::vector<std::string> gone{"MapaCF01.dbf", "MapaCF01.cdx", "MapaCV01.dbf",
                                      "MapaCV01.cdx", "MapnCF01.ntx", "GesPrn01.dbf",
                                      "GesVen01.dbf"};
  const std::vector<std::string> kept{"MapaCF02.dbf", "MapaCV02.cdx", "GesPrn02.dbf"};
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // EraseUserFiles runs.
  for (const std::string& name : gone) std::ofstream(folder_ / name, std::ios::binary) << "x";
  for (const std::string& name : kept) std::ofstream(folder_ / name, std::ios::binary) << "x";
  EraseUserFiles("01");
  for (const std::string& name : gone) EXPECT_FALSE(xb::FileExists(folder_ / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(xb::FileExists(folder_ / name)) << name;
}

TEST_F(UserRecordsTest, GroupsWithMembersOrTheAdministratorsCannotBeDeleted) {
  AddGroupWith("010", "0000", false, 0, 0);
  AddGroupWith("020", "0000", false, 0, 0);
  AddGroupWith("030", "0000", false, 0, 0);
  ASSERT_TRUE(AddUser(*users_, *groups_, NewUser("01", "010")));
  ASSERT_TRUE(AddUser(*users_, *groups_, NewUser("02", "030")));
  ASSERT_TRUE(SeekUser("02"));
  // Delete marks the record under a lock; the record stays in the table, so RefuseGroupDeletion
  // has to pass over it when it looks for members of 030.
  ASSERT_TRUE(users_->RLock());
  ASSERT_TRUE(users_->Delete());  // a deleted member does not hold its group
  users_->Unlock();
  const std::vector<std::pair<const char*, std::optional<GroupDeletionRefusal>>> cases{
      {"000", GroupDeletionRefusal::kAdministrators},
      {"010", GroupDeletionRefusal::kHasMembers},
      {"020", std::nullopt},
      {"030", std::nullopt}};
  for (const auto& [group, refusal] : cases) {
    SCOPED_TRACE(group);
    EXPECT_EQ(RefuseGroupDeletion(*users_, group), refusal);
  }
  EXPECT_EQ(
      RefusalMessage(GroupDeletionRefusal::kHasMembers).first,
      "No es posible eliminar este grupo de usuarios.\n\rExisten usuarios asignados a este grupo");
  EXPECT_EQ(RefuseGroupCode(*groups_, "010"), GroupCodeRefusal::kExists);
  EXPECT_EQ(RefuseGroupCode(*groups_, "01"), GroupCodeRefusal::kNotThreeCharacters);
  // Three blanks have the right length but are refused as if too short.
  EXPECT_EQ(RefuseGroupCode(*groups_, "   "), GroupCodeRefusal::kNotThreeCharacters);
  EXPECT_EQ(RefuseGroupCode(*groups_, "040"), std::nullopt);
}

TEST_F(UserRecordsTest, AChangedGroupReachesEveryMember) {
  AddGroupWith("010", "0000", false, 0, 0);
  AddGroupWith("020", "0000", false, 0, 0);
  for (const char* code : {"01", "02"})
    ASSERT_TRUE(AddUser(*users_, *groups_, NewUser(code, "010")));
  ASSERT_TRUE(AddUser(*users_, *groups_, NewUser("03", "020")));

  xb::OrderSetFocus(*groups_, 1);
  // WriteAccessAt and CarryGroupToMembers are given no group code, so the area must stand on the
  // record of 010.
  ASSERT_TRUE(groups_->Seek(xb::Value("010")));
  ASSERT_TRUE(ModifyGroup(*groups_, {"010", "Cambiado", true, 40, 4}));
  ASSERT_TRUE(WriteAccessAt(*groups_, "ACCESOS2", 7, '2'));
  EXPECT_EQ(CarryGroupToMembers(*users_, *groups_, {}), 2);
  for (const char* code : {"01", "02"}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(UserField(code, "CADUCAPAS").AsLogical());
    EXPECT_EQ(UserField(code, "DIASVIGEN").NumberOr(0), 40);
    EXPECT_EQ(UserField(code, "PREAVISO").NumberOr(0), 4);
    // Position 7 counts from 1, so it is index 6 here.
    EXPECT_EQ(UserText(code, "ACCESOS2")[6], '2');
  }
  EXPECT_FALSE(UserField("03", "CADUCAPAS").AsLogical());
  EXPECT_EQ(UserText("03", "ACCESOS2"), std::string(255, '0'));

  // A changed map carries the string of its set alone.
  ASSERT_TRUE(groups_->Seek(xb::Value("010")));
  ASSERT_TRUE(WriteEveryAccess(*groups_, "ACCESOS3", '1'));
  // Expiry is switched off in the group, so a member still showing it on proves that
  // permission_set 3 carried ACCESOS3 without the settings.
  ASSERT_TRUE(ModifyGroup(*groups_, {"010", "Cambiado", false, 0, 0}));
  EXPECT_EQ(CarryGroupToMembers(*users_, *groups_, {.everything = false, .permission_set = 3}), 2);
  EXPECT_EQ(UserText("01", "ACCESOS3"), std::string(255, '1'));
  EXPECT_TRUE(UserField("01", "CADUCAPAS").AsLogical());  // expiry not carried

  // The administrators' group keeps its expiry settings.
  ASSERT_TRUE(groups_->Seek(xb::Value("000")));
  const GroupValues before = ReadGroupValues(*groups_);
  ASSERT_TRUE(ModifyGroup(*groups_, {"000", "Admin", !before.password_expires, 77, 7}));
  const GroupValues after = ReadGroupValues(*groups_);
  EXPECT_EQ(after.description, "Admin");
  EXPECT_EQ(after.password_expires, before.password_expires);
  EXPECT_EQ(after.days_valid, before.days_valid);
}

TEST_F(UserRecordsTest, OnlyAnAdministratorReleasesAnotherUser) {
  AddGroupWith("010", "0000", false, 0, 0);
  ASSERT_TRUE(AddUser(*users_, *groups_, NewUser("01", "010")));
  ASSERT_TRUE(AddUser(*users_, *groups_, NewUser("02", "000")));
  // Sets LACTIVO under a record lock and leaves that user's record current.
  auto mark_active = [&](const char* code) {
    ASSERT_TRUE(SeekUser(code));
    ASSERT_TRUE(users_->RLock());
    users_->FieldPut(users_->FieldPos("LACTIVO"), xb::Value(true));
    users_->Unlock();
  };
  EXPECT_TRUE(LISADMIN(*users_, "00"));
  EXPECT_TRUE(LISADMIN(*users_, "02"));
  EXPECT_FALSE(LISADMIN(*users_, "01"));
  struct Case {
    const char* acting;
    const char* user;
    bool released;
  };
  for (const Case& c : {Case{"01", "02", false}, Case{"02", "02", false}, Case{"02", "01", true},
                        Case{"00", "02", true}}) {
    SCOPED_TRACE(std::string(c.acting) + "/" + c.user);
    mark_active(c.user);
    // ReleaseOtherUser takes no code for the target and works on the current record. The second
    // case shows that an administrator cannot release itself.
    ASSERT_TRUE(SeekUser(c.user));
    EXPECT_EQ(ReleaseOtherUser(*users_, c.acting), c.released);
    EXPECT_EQ(UserField(c.user, "LACTIVO").AsLogical(), !c.released);
  }
}

TEST_F(UserRecordsTest, TheFlagReadersReadTheUsersRecord) {
  UserValues user = NewUser("01", "");
  // With alternating values, two neighbouring flags read in the wrong order show up.
  user.flags = {true, false, true, false, true};
  ASSERT_TRUE(AddUser(*users_, *groups_, user));
  // The readers take just a code and find the table themselves; the file is also closed this way
  // before it is erased below.
  xb::Areas().CloseAll();
  EXPECT_EQ(
      (std::array<bool, 5>{LPUEDEVERESCRITORIOQELB("01"), LPUEDEPERSONALIZARESCRITORIOQELB("01"),
                           LPUEDEEXCLUSIVOCLIENTES("01"), LPUEDEQELBRESPONDE("01"),
                           LPUEDEQELBSUGERENCIAS("01")}),
      user.flags);
  EXPECT_FALSE(LPUEDEVERESCRITORIOQELB("55"));  // no such user
  ASSERT_EQ(xb::EraseFile(folder_ / "Usuarios.dbf"), xb::OsStatus{});
  EXPECT_FALSE(LPUEDEVERESCRITORIOQELB("01"));
}

TEST_F(UserRecordsTest, TheMapTablesAreIndexedAgain) {
  // The current user's code picks the files: NTXMAPAS looks for the map tables ending in 07.
  CCODUSUARIO("07");
  ASSERT_TRUE(
      xb::DbfTable::Create(folder_ / "MapaCF07.dbf", {{"COD", 'C', 4}, {"NOMBRE", 'C', 20}}));
  ASSERT_TRUE(xb::DbfTable::Create(folder_ / "MapaCV07.dbf", {{"COD", 'C', 4}}));
  EXPECT_TRUE(NTXMAPAS());
  EXPECT_EQ(Tags("MapaCF07"), (std::vector<std::string>{"COD|Cod|", "NOMBRE|Nombre|"}));
  EXPECT_EQ(Tags("MapaCV07"), (std::vector<std::string>{"COD|Cod|"}));
  DELMAPAS("07");
  EXPECT_FALSE(xb::FileExists(folder_ / "MapaCF07.dbf"));
  EXPECT_FALSE(xb::FileExists(folder_ / "MapaCV07.cdx"));
  EXPECT_TRUE(NTXMAPAS());  // nothing to index
}

TEST_F(UserRecordsTest, AGroupsExpirySettingsAreInherited) {
  AddGroupWith("010", "0000", true, 60, 6);
  struct Case {
    const char* group;
    const char* last_seen;
    bool forced;
    bool changes;
    // Empty when the result carries no new password_expires setting, which is different from
    // false.
    std::optional<bool> expires;
    int valid, warning;
  };
  // Unforced, a group is inherited from when it exists and differs from last_seen. Forced, the
  // days come from the group, here 60 and 6, or are 30 and 7 when the code is unknown or empty.
  const std::vector<Case> cases{
      {"010", "", false, true, true, 60, 6},
      {"010", "010", false, false, {}, 0, 0},           // the same group again
      {"010", "010", true, true, std::nullopt, 60, 6},  // forced: days only
      {"999", "", false, false, {}, 0, 0},              // no such group
      {"999", "", true, true, std::nullopt, 30, 7},
      {"", "010", true, true, std::nullopt, 30, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + "/" + c.last_seen + (c.forced ? " forced" : ""));
    const std::optional<InheritedExpiry> got =
        InheritExpiry(*groups_, c.group, c.last_seen, c.forced);
    ASSERT_EQ(got.has_value(), c.changes);
    if (!got) continue;
    EXPECT_EQ(got->password_expires, c.expires);
    EXPECT_EQ(got->days_valid, c.valid);
    EXPECT_EQ(got->days_warning, c.warning);
  }
}

TEST_F(UserRecordsTest, TheTypedTextIsSoughtOrThePositionKept) {
  UserValues ana = NewUser("01", "");
  ana.name = "Ana";
  UserValues bea = NewUser("0B", "");
  bea.name = "Beatriz";
  ASSERT_TRUE(AddUser(*users_, *groups_, ana));
  ASSERT_TRUE(AddUser(*users_, *groups_, bea));
  ASSERT_TRUE(SeekUser("01"));
  const uint32_t start = users_->RecNo();
  // Order 2 is the one on the name: "be" finds Beatriz by its first letters, whatever the case.
  // "bx" matches nothing, and the record that was current stays current.
  EXPECT_TRUE(SeekUserTyped(*users_, 2, "be"));
  EXPECT_EQ(xb::RTrim(UserText("0B", "CNOMBRE")), "Beatriz");
  ASSERT_TRUE(SeekUser("01"));
  EXPECT_FALSE(SeekUserTyped(*users_, 2, "bx"));
  EXPECT_EQ(users_->RecNo(), start);
  // Order 1 searches the codes: "0" is enough as a beginning, while 0C is not there.
  EXPECT_TRUE(SeekUserTyped(*users_, 1, "0"));
  EXPECT_FALSE(SeekUserTyped(*users_, 1, "0C"));
}

TEST_F(UserRecordsTest, TheConfigRecordComesAndGoesWithTheUser) {
  const TableLayout table = ConfigTable();
  ASSERT_TRUE(xb::DbfTable::Create(folder_ / "Config.dbf", table.fields));
  xb::WorkArea& config = Open("Config");
  ASSERT_TRUE(CreateTags(config, table));
  for (const char* code : {"01", "02", "03"}) ASSERT_TRUE(SAVECONFIG(config, code));
  EXPECT_TRUE(DELCONFIG(config, "02"));
  // The second deletion fails because the record is already gone, the third because there never
  // was one.
  EXPECT_FALSE(DELCONFIG(config, "02"));
  EXPECT_FALSE(DELCONFIG(config, "09"));
  std::vector<std::string> left;
  // Order 0 is the natural order, which visits records by number; deleted ones can still turn up
  // and are skipped by the test in the loop.
  xb::OrderSetFocus(config, 0);
  for (config.GoTop(); !config.Eof(); config.Skip(1)) {
    if (!config.Deleted()) left.push_back(std::string(config.FieldGet(1).TextOr()));
  }
  EXPECT_EQ(left, (std::vector<std::string>{"01", "03"}));
}

TEST_F(UserRecordsTest, TheBackupIsReplacedWhenTheWindowCloses) {
  auto bytes = [&](const char* name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    // A file that cannot be opened gives an empty string rather than an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Old backups are put in place so that the test shows replacement and not just creation.
  std::ofstream(folder_ / "Usuarios.seg", std::ios::binary) << "antigua";
  std::ofstream(folder_ / "Usuarios.sgx", std::ios::binary) << "antigua";
  ASSERT_TRUE(AddUser(*users_, *groups_, NewUser("01", "")));
  // Closing first writes the tables out, so COPIAFINUSUARIOS and the byte comparison see the
  // finished files.
  xb::Areas().CloseAll();
  EXPECT_TRUE(COPIAFINUSUARIOS());
  EXPECT_EQ(bytes("Usuarios.seg"), bytes("Usuarios.dbf"));
  EXPECT_EQ(bytes("Usuarios.sgx"), bytes("Usuarios.cdx"));
  EXPECT_NE(bytes("Usuarios.seg"), "antigua");
}

// Builds a menu table for ReadMenuTree; the rows get record numbers from 1 in the order given, and
// the expected items refer to those numbers.
class MenuTreeTest : public testing::UsersTablesTest {
 protected:
  // Rows {prompt, type}.
  xb::WorkArea& MakeMenu(const std::vector<std::pair<std::string, int>>& rows) {
    EXPECT_TRUE(
        xb::DbfTable::Create(folder_ / "Menu.dbf", {{"ITEM", 'C', 40}, {"TIPOMENU", 'N', 1}}));
    xb::WorkArea& menu = Open("Menu");
    for (const auto& [prompt, type] : rows) {
      EXPECT_TRUE(menu.AppendBlank());
      menu.FieldPut(1, xb::Value(prompt));
      menu.FieldPut(2, xb::Value(type));
    }
    menu.Unlock();
    return menu;
  }
};

TEST_F(MenuTreeTest, ItemsCarryTheirRowsAndLevels) {
  xb::WorkArea& menu = MakeMenu({{"&Ficheros", 0},    // 1
                                 {"&Clientes", 1},    // 2
                                 {"&Listado", 1},     // 3
                                 {"", 3},             // 4
                                 {"&Ventas", 0},      // 5 not offered
                                 {"&Listado", 1},     // 6 same caption as 3
                                 {"", 4},             // 7
                                 {"&Utilidades", 0},  // 8
                                 {"Usuarios", 9},     // 9
                                 {"", 3}});           // 10
  // Character n belongs to record n, so record 3 has '1' and record 6 has '2'. Branches report '0'
  // whatever their character: record 1 has '2' here.
  const std::string access = "2210222000";
  std::vector<std::string> names;
  // Record 5 is rejected by the filter, so the branch Ventas is never opened and its child, record
  // 6, comes out at depth 0. The rows of types 3 and 4 produce no items; the one at record 4 ends
  // Ficheros.
  const std::vector<MenuTreeItem> tree = ReadMenuTree(
      menu, access, [](xb::WorkArea& area) { return area.RecNo() != 5; }, &names);
  const std::vector<MenuTreeItem> expected{
      {1, "Ficheros", 0, true, '0'},   {2, "Clientes", 1, false, '2'},
      {3, "Listado", 1, false, '1'},   {6, "Listado", 0, false, '2'},
      {8, "Utilidades", 0, true, '0'}, {9, "Usuarios", 1, false, '0'}};
  ASSERT_EQ(tree.size(), expected.size());
  for (size_t i = 0; i < tree.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tree[i].recno, expected[i].recno);
    EXPECT_EQ(tree[i].text, expected[i].text);
    EXPECT_EQ(tree[i].depth, expected[i].depth);
    EXPECT_EQ(tree[i].branch, expected[i].branch);
    EXPECT_EQ(tree[i].access, expected[i].access);
  }
  // names is indexed by record number, with an empty slot 0; rejected and empty rows hold an empty
  // string, so the two items called Listado stay apart at 3 and 6.
  EXPECT_EQ(names, (std::vector<std::string>{"", "Ficheros", "Clientes", "Listado", "", "",
                                             "Listado", "", "Utilidades", "Usuarios", ""}));
}

}  // namespace
}  // namespace users
