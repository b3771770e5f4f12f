// The users window's asking and refusing steps over a fixture start folder: adding without a
// password refused, the group question answered both ways, the deletion refusals with their
// texts and what a confirmed deletion takes away, the map's refusals, the level buttons (one
// option of two with the same caption, "all" at every level) and a group's map carried to its
// members on yes.
#include "users_ui/user_administration.h"

#include <fstream>

#include "base/delete_record.h"
#include "kit/seam.h"
#include "users/colour_record.h"
#include "users/group_records.h"
#include "users/user_tables.h"
#include "users_ui_test_support.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_services.h"

namespace users_ui {
namespace {

// The recorded boxes' answers: the first button (yes) or the second (no).
constexpr int kYes = 1;
constexpr int kNo = 2;

// Stands in for the confirmation that DELUSER asks for: installed through kit::ScopedOverride, it
// gives the same fixed answer each time, so no test waits for a person.
class AnswerDeletion final : public base::DeleteConfirmation {
 public:
  explicit AnswerDeletion(bool yes) : yes_(yes) {}
  bool Confirm() override { return yes_; }

 private:
  bool yes_;
};

class UserAdministrationTest : public testing::UsersScreenTest {
 protected:
  // The tables have to exist before they are opened, so QZW_CREAUSUARIOS runs first. Order 1 is
  // selected on users, groups and colours because the tests seek them by code; the fonts table is
  // opened without choosing an order.
  UserAdministrationTest() {
    EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
    view_.users = &Open("Usuarios");
    xb::OrderSetFocus(*view_.users, 1);
    view_.groups = &Open("GrpUser");
    xb::OrderSetFocus(*view_.groups, 1);
    view_.colours = &Open("ColorW");
    xb::OrderSetFocus(*view_.colours, 1);
    view_.fonts = &Open("Fonts");
  }

  // The fields not set here keep the defaults of UserValues. An empty group makes a user of no
  // group.
  users::UserValues NewUser(const std::string& code, const std::string& group) {
    users::UserValues values;
    values.code = code;
    values.name = "Usuario " + code;
    values.password = "clave";
    values.group = group;
    return values;
  }
  // Selects order 1 again on each call, so the search is by code whatever order an earlier call
  // left. A hit also leaves the table on that user's record, which the tests rely on before
  // ReadUserValues, DELUSER and SetItemAccess.
  bool SeekUser(const std::string& code) {
    xb::OrderSetFocus(*view_.users, 1);
    return view_.users->Seek(xb::Value(code));
  }
  // Moves the users table to that user as a side effect, so a FieldGet written after it reads the
  // same record. A missing user is reported as a failure, but the read still goes on.
  std::string UserText(const std::string& code, const char* field) {
    EXPECT_TRUE(SeekUser(code));
    return std::string(view_.users->FieldGet(view_.users->FieldPos(field)).TextOr());
  }
  // A record marked as deleted can still be found by a seek, so the mark is checked as well.
  bool HasColours(const std::string& code) {
    xb::OrderSetFocus(*view_.colours, 1);
    return view_.colours->Seek(xb::Value(code)) && !view_.colours->Deleted();
  }

  UsersView view_;
};

TEST_F(UserAdministrationTest, AddingNeedsAPasswordAndWritesTheUsersColours) {
  // Both forms of a missing password are tried: no value at all, and one made only of blanks.
  users::UserValues none = NewUser("01", "");
  none.password.reset();
  EXPECT_FALSE(SAVUSER(view_, none, 1, 1));
  none.password = "   ";
  EXPECT_FALSE(SAVUSER(view_, none, 1, 1));
  // The boxes accumulate until boxes_ is reset, so the two refusals above leave two copies of the
  // same text.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>(
                            2, "Es necesario definir una contraseña válida para el usuario")));
  EXPECT_FALSE(SeekUser("01"));

  boxes_ = {};
  ASSERT_TRUE(SAVUSER(view_, NewUser("01", ""), 1, 1));
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_TRUE(HasColours("01"));
  // Read without a seek: this depends on SAVUSER leaving the users table on the record it has just
  // added.
  EXPECT_EQ(view_.users->FieldGet(view_.users->FieldPos("CCLAVE")), Scrambled("clave"));

  // Without the password key nothing is written and the box says so.
  ConfigureKey("");
  boxes_ = {};
  EXPECT_FALSE(SAVUSER(view_, NewUser("02", ""), 1, 1));
  EXPECT_FALSE(SeekUser("02"));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("Alta o modificación de usuario: no se ha modificado nada."),
            std::string::npos);
  ConfigureKey(users::testing::kTestKey);
  boxes_ = {};

  // Modifying a user with a stored password needs none; one stored without a password does.
  ASSERT_TRUE(SeekUser("01"));
  users::UserValues unchanged = users::ReadUserValues(*view_.users);
  EXPECT_TRUE(SAVUSER(view_, unchanged, 2, 1));
  EXPECT_EQ(UserText("01", "CCLAVE"), std::string(Scrambled("clave").TextOr()));
  ASSERT_TRUE(SeekUser("00"));  // the Supervisor of a new table has no password
  EXPECT_FALSE(SAVUSER(view_, users::ReadUserValues(*view_.users), 2, 1));
  // Counts the boxes of both saves since the last reset: the accepted change of "01" showed none,
  // the refusal of "00" showed one.
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(UserAdministrationTest, TheGroupQuestionIsAnsweredBothWays) {
  ASSERT_TRUE(users::AddGroup(*view_.groups, {"010", "Ventas", true, 60, 6}));
  ASSERT_TRUE(users::WriteEveryAccess(*view_.groups, "ACCESOS1", '2'));
  // Each answer gets a fresh user, since the first save already changes the group. Both start with
  // level '0' everywhere and 0 days. Yes keeps those values; no takes the group's, level '2' in
  // all 255 positions and 60 days.
  for (const int answer : {kYes, kNo}) {
    SCOPED_TRACE(answer);
    const std::string code = answer == kYes ? "01" : "02";
    ASSERT_TRUE(SAVUSER(view_, NewUser(code, ""), 1, 1));
    ASSERT_TRUE(SeekUser(code));
    users::UserValues change = users::ReadUserValues(*view_.users);
    change.group = "010";
    boxes_ = {};
    // The answer must be given after the reset, which replaces the whole recorder, and before
    // SAVUSER, which asks the question.
    boxes_.Answer(answer);
    ASSERT_TRUE(SAVUSER(view_, change, 2, 1));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0],
              "Se ha cambiado la asignación de grupo para este usuario. ¿desea conservar sus "
              "permisos y configuración actuales?");
    EXPECT_EQ(UserText(code, "ACCESOS1"), std::string(255, answer == kYes ? '0' : '2'));
    EXPECT_EQ(view_.users->FieldGet(view_.users->FieldPos("DIASVIGEN")).NumberOr(0),
              answer == kYes ? 0 : 60);
  }
}

TEST_F(UserAdministrationTest, DeletionRefusalsAndWhatADeletedUserTakesAway) {
  ASSERT_TRUE(SAVUSER(view_, NewUser("01", ""), 1, 1));
  ASSERT_TRUE(SAVUSER(view_, NewUser("02", ""), 1, 1));
  // The acting user's code goes to DELUSER, while the user to delete is the current record of the
  // table.
  struct Case {
    const char* acting;
    const char* user;
    const char* text;
    const char* title;
  };
  for (const Case& c :
       {Case{"01", "01", "No se puede eliminar el usuario activo", "Acceso denegado"},
        Case{"01", "00", "El Supervisor no puede ser eliminado", "Eliminación denegada"}}) {
    SCOPED_TRACE(c.user);
    boxes_ = {};
    ASSERT_TRUE(SeekUser(c.user));
    EXPECT_FALSE(DELUSER(view_, c.acting));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, c.text);
    EXPECT_EQ(boxes_.shown()[0].title, c.title);
    EXPECT_TRUE(SeekUser(c.user));
  }

  // Only the existence of these files matters, so one byte is enough. The last one carries the
  // code "02" and has to survive the deletion of "01".
  for (const char* name : {"MapaCF01.dbf", "MapaCV01.dbf", "GesPrn01.dbf", "MapaCF02.dbf"}) {
    std::ofstream(folder_ / name, std::ios::binary) << "x";
  }
  {
    // The refusal comes first, while there is still something to lose. Its block ends the override
    // before the one answering yes is installed.
    AnswerDeletion no(false);
    kit::ScopedOverride<base::DeleteConfirmation> answering(no);
    ASSERT_TRUE(SeekUser("01"));
    EXPECT_FALSE(DELUSER(view_, "00"));
    EXPECT_TRUE(SeekUser("01"));
    EXPECT_TRUE(xb::FileExists(folder_ / "MapaCF01.dbf"));
  }
  AnswerDeletion yes(true);
  kit::ScopedOverride<base::DeleteConfirmation> answering(yes);
  ASSERT_TRUE(SeekUser("01"));
  EXPECT_TRUE(DELUSER(view_, "00"));
  EXPECT_FALSE(SeekUser("01"));
  EXPECT_FALSE(HasColours("01"));
  EXPECT_TRUE(HasColours("02"));
  for (const char* name : {"MapaCF01.dbf", "MapaCV01.dbf", "GesPrn01.dbf"}) {
    EXPECT_FALSE(xb::FileExists(folder_ / name)) << name;
  }
  EXPECT_TRUE(xb::FileExists(folder_ / "MapaCF02.dbf"));
}

TEST_F(UserAdministrationTest, TheMapRefusesTheSupervisorAndTheAdministrators) {
  struct Case {
    int kind;
    const char* code;
    const char* refusal;  // "" when the map opens
  };
  // The kind decides which code is protected: "00" is refused as a user (1) but opens as a group
  // (2), where "000" is the refused one.
  for (const Case& c : {Case{1, "00", "El Supervisor no es configurable"},
                        Case{2, "000", "El grupo Administradores no es configurable"},
                        Case{1, "01", ""}, Case{2, "010", ""}, Case{2, "00", ""}}) {
    SCOPED_TRACE(c.code);
    boxes_ = {};
    EXPECT_EQ(MayMapAccess(c.kind, c.code), std::string(c.refusal).empty());
    EXPECT_EQ(BoxTexts(), std::string(c.refusal).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.refusal});
  }
}

TEST_F(UserAdministrationTest, LevelButtonsWriteTheItemsRowOrEveryPosition) {
  ASSERT_TRUE(SAVUSER(view_, NewUser("01", ""), 1, 1));
  ASSERT_TRUE(SeekUser("01"));
  // Two options with the same caption at rows 3 and 6: the one chosen is the one written.
  std::vector<users::MenuTreeItem> tree{
      {1, "Ficheros", 0, true, '0'}, {3, "Listado", 1, false, '0'}, {6, "Listado", 0, false, '0'}};
  // The 2 selects the field ACCESOS2, and the item's row gives the position in it, counted from 1.
  ASSERT_TRUE(SetItemAccess(*view_.users, 2, tree[2], '2'));
  ASSERT_TRUE(SetItemAccess(*view_.users, 2, tree[1], '1'));
  EXPECT_FALSE(SetItemAccess(*view_.users, 2, tree[0], '2'));  // a branch has no access
  const std::string written = UserText("01", "ACCESOS2");
  // Row 3 holds '1' and row 6 holds '2', which gives "0010020"; the refused branch at row 1 stays
  // '0'.
  EXPECT_EQ(written.substr(0, 7), "0010020");
  EXPECT_EQ(tree[1].access, '1');
  EXPECT_EQ(tree[2].access, '2');
  EXPECT_EQ(UserText("01", "ACCESOS1"), std::string(255, '0'));
  // Each level differs from what the field held before, so every pass proves a write. All 255
  // positions are filled, including those with no item in the tree, while the branch's own access
  // in the tree stays '0'.
  for (char level : {'2', '1', '0'}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(SeekUser("01"));
    ASSERT_TRUE(SetEveryAccess(*view_.users, 2, tree, level));
    EXPECT_EQ(UserText("01", "ACCESOS2"), std::string(255, level));
    EXPECT_EQ(tree[1].access, level);
    EXPECT_EQ(tree[2].access, level);
    EXPECT_EQ(tree[0].access, '0');
  }
}

TEST_F(UserAdministrationTest, AGroupsChangesReachItsMembersOnYes) {
  ASSERT_TRUE(users::AddGroup(*view_.groups, {"010", "Ventas", false, 0, 0}));
  for (const char* code : {"01", "02"}) ASSERT_TRUE(SAVUSER(view_, NewUser(code, "010"), 1, 1));
  // "03" belongs to no group and serves as the control: neither offer below may change it.
  ASSERT_TRUE(SAVUSER(view_, NewUser("03", ""), 1, 1));
  ASSERT_TRUE(view_.groups->Seek(xb::Value("010")));
  ASSERT_TRUE(users::WriteEveryAccess(*view_.groups, "ACCESOS1", '1'));

  boxes_ = {};
  boxes_.Answer(kNo);
  // The result is the number of members changed: 0 when the answer is no, 2 for "01" and "02" when
  // it is yes.
  EXPECT_EQ(OfferGroupMapToMembers(view_, 1), 0);
  EXPECT_EQ(UserText("01", "ACCESOS1"), std::string(255, '0'));
  boxes_.Answer(kYes);
  EXPECT_EQ(OfferGroupMapToMembers(view_, 1), 2);
  EXPECT_EQ(BoxTexts()[0],
            "Ha cambiado el mapa de accesos de un grupo de usuarios.\n\r¿ Desea reflejar estos "
            "cambios en el mapa de accesos de los usuarios pertenecientes a este grupo ?");
  for (const char* code : {"01", "02"})
    EXPECT_EQ(UserText(code, "ACCESOS1"), std::string(255, '1'));
  EXPECT_EQ(UserText("03", "ACCESOS1"), std::string(255, '0'));

  // Puts the groups table back on "010" before the change, whatever record the calls above left it
  // on.
  ASSERT_TRUE(view_.groups->Seek(xb::Value("010")));
  ASSERT_TRUE(users::ModifyGroup(*view_.groups, {"010", "Ventas", true, 30, 7}));
  boxes_ = {};
  boxes_.Answer(kYes);
  EXPECT_EQ(OfferGroupToMembers(view_), 2);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Se ha cambiado la configuración del Grupo de Usuarios. ¿desea "
                "reflejar estos cambios en los usuarios pertenecientes a este grupo?"}));
  for (const char* code : {"01", "02"}) {
    ASSERT_TRUE(SeekUser(code));
    EXPECT_TRUE(view_.users->FieldGet(view_.users->FieldPos("CADUCAPAS")).AsLogical());
    EXPECT_EQ(view_.users->FieldGet(view_.users->FieldPos("DIASVIGEN")).NumberOr(0), 30);
  }
  ASSERT_TRUE(SeekUser("03"));
  EXPECT_FALSE(view_.users->FieldGet(view_.users->FieldPos("CADUCAPAS")).AsLogical());
}

TEST(HideControlsTest, OnlyChildrenWithOneOfTheTextsAreHidden) {
  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  std::vector<HWND> children;
  for (const char* text : {"Grupo", "Aceptar", "", "Grupo"}) {
    children.push_back(CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                                       parent, nullptr, GetModuleHandleA(nullptr), nullptr));
  }
  // The empty text in the list must not match the child without a caption, and "Salir" matches no
  // child, so only the two "Grupo" controls are hidden.
  EXPECT_EQ(HIDECTRLS(parent, {"Grupo", "", "Salir"}), 0);
  const std::vector<bool> visible{false, true, true, false};
  for (size_t i = 0; i < children.size(); ++i) {
    // The style bit is read because the parent is never shown: IsWindowVisible would be false for
    // every child, hidden or not.
    EXPECT_EQ((GetWindowLongA(children[i], GWL_STYLE) & WS_VISIBLE) != 0, visible[i]) << i;
  }
  // Destroying the parent destroys its children too.
  DestroyWindow(parent);
}

}  // namespace
}  // namespace users_ui
