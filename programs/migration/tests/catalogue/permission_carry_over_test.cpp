// The users, groups and listing rights carried over with the first company, on the builder's
// origins converted into its destination, whose current menu has a heading row, a moved option,
// the dashboard options and a new one: each right follows its option, whatever its row.
#include "migration/permission_carry_over.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "tablas_fixture.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration::testing {
namespace {

class PermissionCarryOverTest : public TablasTest {
 protected:
  // ACCESOS1 of the live row whose key field is the code, over the current menu's 14 rows.
  static std::string Access(const Conversion& c, const char* table, const char* key,
                            const char* code) {
    return std::string(
        ValueWhere(Installation(c, table), key, code, "ACCESOS1").TextOr().substr(0, 14));
  }
};

TEST_F(PermissionCarryOverTest, RebuiltAccessFollowsTheOptionName) {
  const std::vector<std::string> old_menu = {"ARCHIVO", "", "CLIENTES", "INFORMES"};
  const std::vector<std::string> new_menu = {"INFORMES",    "",          "ARCHIVO", "NUEVA",
                                             "GODASHBOARD", "CONFIGDSH", "CLIENTES"};
  const struct {
    const char* old_access;
    AccessHolder holder;
    const char* expected;
  } cases[] = {
      {"2012", {}, "2020001"},  // by name; unknown options "0"
      {"2022", {}, "2222222"},  // had everything (the heading's right does not count)
      {"2112", {.full_group = true}, "2222221"},  // a group "000" user gets the new ones
      {"2012",
       {.before_2010 = true},
       "2020201"},  // dashboard before 2010: GODASHBOARD "2", CONFIGDSH "0"
      {"2012",
       {.supervisor = true, .before_2010 = true},
       "2020221"},           // the supervisor configures it
      {"2", {}, "0020000"},  // a short old string: missing rights are none
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RebuiltAccess(old_menu, c.old_access, new_menu, c.holder), c.expected)
        << c.old_access;
  }
}

TEST_F(PermissionCarryOverTest, UsersAndGroupsRightsFollowTheirOptions) {
  const struct {
    const char* origin;
    const char* table;
    const char* key;
    const char* code;
    const char* access;
  } cases[] = {
      // ARCHIVO, heading, CLIENTES, PROVEEDORES, INFORMES (moved up), ARTICULOS, PEDIDOS,
      // ALBARANES, FACTURAS, RECIBOS, GODASHBOARD, CONFIGDSH, UTILIDADES, REMESAS (new).
      {"ORG-2012", "Usuarios", "CCODIGO", "00", "22222222222222"},
      {"ORG-2012", "Usuarios", "CCODIGO", "01", "20100210220010"},
      {"ORG-2012", "GrpUser", "CODIGO", "001", "22222222222222"},
      {"ORG-2012", "GrpUser", "CODIGO", "002", "10110110000000"},
      // Before 2010 the dashboard is opened by everyone and configured by the supervisor only.
      {"ORG-2009P", "Usuarios", "CCODIGO", "00", "22222222222222"},
      {"ORG-2009P", "Usuarios", "CCODIGO", "01", "20100210222010"},
      {"ORG-2009P", "GrpUser", "CODIGO", "002", "10110110002000"},
      // An origin whose users table lists its fields in another order: copied by name.
      {"ORG-2008U", "Usuarios", "CCODIGO", "01", "20100210222010"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Access(Converted(c.origin), c.table, c.key, c.code), c.access)
        << c.origin << " " << c.table << " " << c.code;
  }
  const Conversion& current = Converted("ORG-2012");
  EXPECT_EQ(Texts(Installation(current, "Usuarios"), "CCODIGO"),
            (std::vector<std::string>{"00", "01"}))
      << "the origin's deleted user is not carried over";
  EXPECT_EQ(ValueWhere(Installation(current, "Usuarios"), "CCODIGO", "01", "ACCESOS3").TextOr(),
            std::string(255, '2'));
  EXPECT_EQ(xb::RTrim(ValueWhere(Installation(Converted("ORG-2008U"), "Usuarios"), "CCODIGO", "01",
                                 "CNOMBRE")
                          .TextOr()),
            "Íñigo Peña");
  // Flags of the newer versions: on for users of older origins, the old record's otherwise.
  EXPECT_TRUE(
      ValueWhere(Installation(Converted("ORG-2009P"), "Usuarios"), "CCODIGO", "01", "LVERESCQEL")
          .AsLogical());
  EXPECT_FALSE(
      ValueWhere(Installation(current, "Usuarios"), "CCODIGO", "01", "LVERESCQEL").AsLogical());
  EXPECT_TRUE(
      ValueWhere(Installation(current, "Usuarios"), "CCODIGO", "00", "LQELBSUGE").AsLogical());
  EXPECT_FALSE(
      ValueWhere(Installation(current, "Usuarios"), "CCODIGO", "01", "LQELBSUGE").AsLogical());
}

TEST_F(PermissionCarryOverTest, AnOriginWithoutUsersKeepsTheDestinationsAndNobodyIsLockedOut) {
  const Conversion& c = Converted("ORG-NOUSR");
  EXPECT_EQ(Texts(Installation(c, "Usuarios"), "CCODIGO"), (std::vector<std::string>{"00", "01"}))
      << "the destination's rows stay";
  EXPECT_EQ(Texts(Installation(c, "GrpUser"), "CODIGO"),
            (std::vector<std::string>{"001", "002", "000"}))
      << "the administrators' group is added";
  EXPECT_EQ(ValueWhere(Installation(c, "GrpUser"), "CODIGO", "000", "ACCESOS1").TextOr(),
            std::string(255, '2'));
  for (const char* origin : {"ORG-2012", "ORG-2009P", "ORG-2008U"}) {
    const std::vector<std::string> groups =
        Texts(Installation(Converted(origin), "GrpUser"), "CODIGO");
    EXPECT_EQ(std::count(groups.begin(), groups.end(), "000"), 1) << origin;
  }
}

// An origin with its configuration and menu table but without its users' or groups' table keeps
// the destination's, and the closing box says which: once, and only for that run.
TEST_F(PermissionCarryOverTest, UsersOrGroupsTheOriginLacksAreSaidInTheClosingBox) {
  const std::vector<xb::DbfFieldSpec> menu = {{"NAME", 'C', 20}};
  const std::vector<xb::DbfFieldSpec> users = {
      {"CCODIGO", 'C', 2}, {"ACCESOS1", 'C', 255}, {"GRUPO", 'C', 3}};
  const std::vector<xb::DbfFieldSpec> groups = {{"CODIGO", 'C', 3}, {"ACCESOS1", 'C', 255}};
  const std::vector<xb::DbfFieldSpec> config = {{"CCODIGO", 'C', 2}};
  Make(Dest("Menu.dbf"), menu, {{xb::Value("CLIENTES")}});
  Make(Dest("Config.dbf"), config, {});
  Make(Orig("MenuWin.dbf"), menu, {{xb::Value("CLIENTES")}});
  Make(Orig("Config.dbf"), config, {});
  OriginProfile profile;
  profile.lDesde2008 = profile.lDesde2010 = profile.lDesde2011 = profile.lDesde2012 = true;
  const struct {
    bool users, groups;
    std::string notice;
  } cases[] = {
      {true, true, ""},
      {false, false,
       "La instalación origen no tiene las tablas de usuarios (Usuarios.dbf) y de grupos "
       "(GrpUser.dbf): se conservan los usuarios y grupos de la instalación destino."},
      {true, false,
       "La instalación origen no tiene la tabla de grupos (GrpUser.dbf): se conservan los grupos "
       "de la instalación destino."},
      {false, true,
       "La instalación origen no tiene la tabla de usuarios (Usuarios.dbf): se conservan los "
       "usuarios de la instalación destino."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    Make(Dest("Usuarios.dbf"), users, {{xb::Value("05"), xb::Value("0"), xb::Value("002")}});
    Make(Dest("GrpUser.dbf"), groups, {{xb::Value("002"), xb::Value("0")}});
    for (const auto& [table, there, fields] : {std::tuple{"Usuarios.dbf", c.users, users},
                                               std::tuple{"GrpUser.dbf", c.groups, groups}}) {
      (void)xb::EraseFile(Orig(table));
      if (there) Make(Orig(table), fields, {});
    }
    CarryOverPermissions(folders_.destination, folders_.origin, profile);
    EXPECT_EQ(TakeUsersNotice(), c.notice);
    EXPECT_EQ(TakeUsersNotice(), "") << "said once";
    if (!c.users) {
      EXPECT_EQ(Texts(Dest("Usuarios.dbf"), "CCODIGO"), (std::vector<std::string>{"05", "00"}))
          << "the destination's users stay";
    }
  }
}

// The logicals of the users, groups and configuration carried over read as the table steps read
// them: "S" (sí) is yes (the run's check up front accepts it so), not false.
TEST_F(PermissionCarryOverTest, ALogicalStoredAsSArrivesAsYes) {
  const std::vector<xb::DbfFieldSpec> menu = {{"NAME", 'C', 20}};
  Make(Dest("Menu.dbf"), menu, {{xb::Value("CLIENTES")}});
  Make(Orig("MenuWin.dbf"), menu, {{xb::Value("CLIENTES")}});
  const struct {
    const char* table;
    std::vector<xb::DbfFieldSpec> fields;
    std::vector<xb::Value> row;
  } tables[] = {
      // the fields after those of `row` are the logicals
      {"Usuarios.dbf",
       {{"CCODIGO", 'C', 2}, {"ACCESOS1", 'C', 255}, {"GRUPO", 'C', 3}, {"LACTIVO", 'L', 1}},
       {xb::Value("01"), xb::Value("2"), xb::Value("001")}},
      {"GrpUser.dbf",
       {{"CODIGO", 'C', 3}, {"ACCESOS1", 'C', 255}, {"CADUCAPAS", 'L', 1}},
       {xb::Value("001"), xb::Value("2")}},
      {"Config.dbf",
       {{"CCODIGO", 'C', 2}, {"LPRIORITY", 'L', 1}, {"LMODTICKC", 'L', 1}},
       {xb::Value("01")}},
  };
  for (const auto& t : tables) {
    Make(Dest(t.table), t.fields, {});
    // The origin's logicals hold "S": written as texts, then declared logical.
    std::vector<xb::DbfFieldSpec> as_texts = t.fields;
    std::vector<xb::Value> row = t.row;
    for (size_t i = row.size(); i < as_texts.size(); ++i) {
      as_texts[i].type = 'C';
      row.push_back(xb::Value("S"));
    }
    Make(Orig(t.table), as_texts, {row});
    std::string bytes = Bytes(Orig(t.table));
    for (size_t i = t.row.size(); i < t.fields.size(); ++i) bytes[32 + 32 * i + 11] = 'L';
    ASSERT_TRUE(xb::WriteWholeFile(Orig(t.table), bytes));
  }
  OriginProfile profile;
  profile.lDesde2008 = profile.lDesde2010 = profile.lDesde2011 = profile.lDesde2012 = true;
  CarryOverPermissions(folders_.destination, folders_.origin, profile);
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.shown()[0].text;
  for (const auto& [table, field, code_field, code] :
       {std::tuple{"Usuarios.dbf", "LACTIVO", "CCODIGO", "01"},
        std::tuple{"GrpUser.dbf", "CADUCAPAS", "CODIGO", "001"},
        std::tuple{"Config.dbf", "LPRIORITY", "CCODIGO", "01"},
        std::tuple{"Config.dbf", "LMODTICKC", "CCODIGO", "01"}}) {
    SCOPED_TRACE(std::string(table) + " " + field);
    const xb::Value value = ValueWhere(Dest(table), code_field, code, field);
    ASSERT_TRUE(value.IsLogical());
    EXPECT_TRUE(value.IsTrue());
  }
}

TEST_F(PermissionCarryOverTest, TheSupervisorIsAddedOnceWhenMissing) {
  const std::vector<xb::DbfFieldSpec> users = {{"CCODIGO", 'C', 2},
                                               {"CNOMBRE", 'C', 25},
                                               {"CCLAVE", 'C', 20},
                                               {"ACCESOS1", 'C', 255},
                                               {"GRUPO", 'C', 3}};
  const std::vector<xb::DbfFieldSpec> groups = {
      {"CODIGO", 'C', 3}, {"DESCRIPC", 'C', 25}, {"ACCESOS1", 'C', 255}};
  Make(Dest("Usuarios.dbf"), users,
       {{xb::Value("05"), xb::Value("Contable"), {}, xb::Value("0"), xb::Value("002")}});
  Make(Dest("GrpUser.dbf"), groups,
       {{xb::Value("002"), xb::Value("Contabilidad"), xb::Value("1")}});
  for (int run = 0; run < 2; ++run) EnsureSupervisor(folders_.destination);
  EXPECT_EQ(Texts(Dest("Usuarios.dbf"), "CCODIGO"), (std::vector<std::string>{"05", "00"}));
  EXPECT_EQ(Texts(Dest("Usuarios.dbf"), "GRUPO"), (std::vector<std::string>{"002", "000"}));
  EXPECT_EQ(Texts(Dest("GrpUser.dbf"), "CODIGO"), (std::vector<std::string>{"002", "000"}));
  EXPECT_EQ(Texts(Dest("Usuarios.dbf"), "ACCESOS1")[1], std::string(255, '2'));
}

TEST_F(PermissionCarryOverTest, ListingRightsFollowTheirCodeAndTheTableGetsItsTags) {
  const Conversion& c = Converted("ORG-2012");
  EXPECT_EQ(
      xb::RTrim(ValueWhere(Installation(c, "Listados"), "CODIGO", "LSTCLI", "ACCESOS").TextOr()),
      "2101");
  EXPECT_EQ(
      xb::RTrim(
          ValueWhere(Installation(c, "Listados"), "CODIGO", "LSTCOBANTI", "ACCESOS").TextOr()),
      "");
  const auto tags = Tags(Installation(c, "Listados"));
  ASSERT_GE(tags.size(), 2u);
  EXPECT_EQ(tags[0].key, "Nivel1 + Nivel2 + Codigo");
  EXPECT_EQ(tags[1].key, "Codigo");
}

}  // namespace
}  // namespace migration::testing
