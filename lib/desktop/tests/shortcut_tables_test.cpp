// The per-user shortcut table made from its template, the order and visibility written back, the
// messages for missing tables, and the option rows' enabling by the access of their option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/table_access.h"
#include "desktop/main_layout.h"
#include "desktop/menu_rights.h"
#include "desktop/shortcut_tables.h"
#include "kit/testing/recording_boxes.h"
#include "users/testing/users_tables_test.h"
#include "window/twindow.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"

namespace desktop {
namespace {

// One row of the template. The orden value, not the place in the list, decides where the shortcut
// appears.
struct TemplateRow {
  std::string codopt, option, action;
  bool visible;
  int orden;
};

// One row of the option table. The fields acceso and name both point to a menu option but are
// judged differently: the first when the rows are read, the second whenever the row is asked.
struct OptionTableRow {
  std::string codopt;
  int type;
  std::string item, acceso, name;
  bool inhabilita = false;
};

// Works on real tables in the test folder as user "07", whose code becomes part of the user
// table's name, MenOpt07. Message boxes are recorded instead of shown, so a test can count them.
class ShortcutTablesTest : public users::testing::UsersTablesTest {
 protected:
  // Shortcut, rights and layout state is shared by the process, so it is reset before a test as
  // well as after it.
  ShortcutTablesTest() {
    ResetShortcutTables();
    ResetMenuRights();
    base::CCODUSER("07");
  }
  ~ShortcutTablesTest() override {
    ResetShortcutTables();
    ResetMenuRights();
    ResetMainLayout();
    base::CCODUSER("00");
  }

  // Writes Accesos.dbf anew, so a test can call it a second time to replace the template.
  void MakeTemplate(const std::vector<TemplateRow>& rows) {
    ASSERT_TRUE(xb::DbfTable::Create((folder_ / "Accesos.dbf"), {{"CODOPT", 'C', 10, 0},
                                                                 {"OPTION", 'C', 30, 0},
                                                                 {"IMGGREAT", 'C', 20, 0},
                                                                 {"IMGSMALL", 'C', 20, 0},
                                                                 {"NHELP", 'N', 5, 0},
                                                                 {"ACTION", 'C', 60, 0},
                                                                 {"LVISIBLE", 'L', 1, 0},
                                                                 {"ORDEN", 'N', 3, 0}}));
    const xb::AreaGuard keep;
    ASSERT_TRUE(base::LNETUSE(folder_ / "Accesos", {.alias = "MakeTpl"}));
    auto& table = xb::Areas().Current();
    for (const auto& row : rows) {
      ASSERT_TRUE(table.AppendBlank());
      // Fields are addressed by their place in the structure above, counting from 1; moving a
      // column means changing these numbers. IMGGREAT (3) and NHELP (5) stay blank.
      table.FieldPut(1, xb::Value(row.codopt));
      table.FieldPut(2, xb::Value(row.option));
      // The image name is built from the code, so a test can tell which row an entry came from.
      table.FieldPut(4, xb::Value("sm_" + row.codopt));
      table.FieldPut(6, xb::Value(row.action));
      table.FieldPut(7, xb::Value(row.visible));
      table.FieldPut(8, xb::Value(static_cast<double>(row.orden)));
    }
    // Closed here so that the code under test opens the table itself.
    table.Close();
  }

  // Field numbers follow the structure as in MakeTemplate; IMAGEN (4) and ACTION (5) stay blank.
  void MakeOptionTable(const std::vector<OptionTableRow>& rows) {
    ASSERT_TRUE(xb::DbfTable::Create((folder_ / "MenuAct.dbf"), {{"CODOPT", 'C', 10, 0},
                                                                 {"TIPOITEM", 'N', 1, 0},
                                                                 {"ITEM", 'C', 30, 0},
                                                                 {"IMAGEN", 'C', 20, 0},
                                                                 {"ACTION", 'C', 60, 0},
                                                                 {"ACCESO", 'C', 30, 0},
                                                                 {"NAME", 'C', 30, 0},
                                                                 {"INHABILITA", 'L', 1, 0}}));
    const xb::AreaGuard keep;
    ASSERT_TRUE(base::LNETUSE(folder_ / "MenuAct", {.alias = "MakeOpt"}));
    auto& table = xb::Areas().Current();
    for (const auto& row : rows) {
      ASSERT_TRUE(table.AppendBlank());
      table.FieldPut(1, xb::Value(row.codopt));
      table.FieldPut(2, xb::Value(static_cast<double>(row.type)));
      table.FieldPut(3, xb::Value(row.item));
      table.FieldPut(6, xb::Value(row.acceso));
      table.FieldPut(7, xb::Value(row.name));
      table.FieldPut(8, xb::Value(row.inhabilita));
    }
    table.Close();
  }

  // Character fields come back padded to their width, so captions are trimmed before they are
  // compared.
  static std::vector<std::string> Captions(const std::vector<ShortcutEntry>& entries) {
    std::vector<std::string> list;
    for (const auto& e : entries) list.push_back(xb::AllTrim(e.cOption));
    return list;
  }
  static std::vector<std::string> Captions(const std::vector<menus::Shortcut>& list) {
    std::vector<std::string> texts;
    for (const auto& s : list) texts.push_back(xb::AllTrim(s.cCaption));
    return texts;
  }

  // Must be declared before seam_: the override refers to it and, as the later member, is
  // destroyed first.
  kit::testing::RecordingBoxes boxes;
  kit::ScopedOverride<kit::MessageBoxes> seam_{boxes};
};

// The first read makes the user table from the template, and later reads use only that table. This
// keeps a user's own order and visibility when the template changes.
TEST_F(ShortcutTablesTest, AUserTableIsMadeFromTheTemplateOnceAndReused) {
  MakeTemplate({{"VEN", "VENTAS", "", true, 2},
                {"COM", "COMPRAS", "", false, 1},
                {"ALM", "ALMACÉN", "", true, 3}});
  const auto first = ReadShortcuts("Accesos", "MenuAct");
  ASSERT_TRUE(first);
  EXPECT_TRUE(xb::FileExists((folder_ / "MenOpt07.dbf")));
  EXPECT_EQ(ShortcutTableName(), "MenOpt07");
  // Sorted by ORDEN: COMPRAS has 1, VENTAS 2 and ALMACÉN 3, although VENTAS was stored first.
  EXPECT_EQ(Captions(*first), (std::vector<std::string>{"COMPRAS", "VENTAS", "ALMACÉN"}));
  EXPECT_EQ((*first)[0].cImgSmall, "sm_COM");
  EXPECT_FALSE((*first)[0].lVisible);

  // A changed template is not copied again: the user table stays as it is.
  MakeTemplate({{"OTR", "OTRA", "", true, 1}});
  const auto again = ReadShortcuts("Accesos", "MenuAct");
  ASSERT_TRUE(again);
  EXPECT_EQ(Captions(*again), (std::vector<std::string>{"COMPRAS", "VENTAS", "ALMACÉN"}));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ShortcutTablesTest, OrderAndVisibilityAreWrittenBack) {
  MakeTemplate({{"VEN", "VENTAS", "", true, 1},
                {"COM", "COMPRAS", "", true, 2},
                {"ALM", "ALMACEN", "", true, 3}});
  // A shortcut's place in this list becomes its order. ALMACEN first gets 1, VENTAS 2, COMPRAS 3,
  // and then ALMACEN 4, which gives VENTAS, COMPRAS, ALMACEN.
  const std::vector<menus::Shortcut> order{
      {"ALMACEN", true, ""}, {"VENTAS", false, ""}, {"COMPRAS", true, ""}, {"ALMACEN", false, ""}};
  const auto read = ReadShortcuts("Accesos", "MenuAct", &order);
  ASSERT_TRUE(read);
  // ALMACEN named twice: the later position (4) and visibility win.
  EXPECT_EQ(Captions(*read), (std::vector<std::string>{"VENTAS", "COMPRAS", "ALMACEN"}));
  // A separate read of the table, which shows that the new order was stored and not merely
  // returned.
  const auto listed = AGETMENUACCESOS();
  ASSERT_TRUE(listed);
  EXPECT_EQ(Captions(*listed), (std::vector<std::string>{"VENTAS", "COMPRAS", "ALMACEN"}));
  EXPECT_EQ((*listed)[0].lVisible, false);
  EXPECT_EQ((*listed)[2].lVisible, false);
  const auto original = GETORIGINALORDEN();
  ASSERT_TRUE(original);
  EXPECT_EQ(Captions(*original), (std::vector<std::string>{"VENTAS", "COMPRAS", "ALMACEN"}));
  // The original list shows every shortcut as visible, although the user table now hides VENTAS
  // and ALMACEN.
  for (const auto& s : *original) EXPECT_TRUE(s.lVisible);
  EXPECT_EQ((*original)[1].cBitmap, "sm_COM");

  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return xb::Value(true); });
  // Read back through AGETMENUACCESOS on the next line, so the change must have reached the table.
  EXPECT_TRUE(HIDESHOWACCESO("VENTAS", true));
  EXPECT_TRUE(AGETMENUACCESOS()->front().lVisible);
  EXPECT_TRUE(boxes.shown().empty());
}

// Neither the template nor the user table exists here. Each call has to fail with a message of its
// own, and none may leave an empty user table behind, since an existing one would be reused from
// then on.
TEST_F(ShortcutTablesTest, MissingTablesAreReportedAndNothingIsMade) {
  struct Case {
    const char* name;
    std::function<bool()> call;
  };
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return xb::Value(true); });
  const Case cases[] = {
      {"no template", [] { return ReadShortcuts("Accesos", "MenuAct").has_value(); }},
      {"no shortcut table listed", [] { return AGETMENUACCESOS().has_value(); }},
      {"no shortcut table ordered", [] { return GETORIGINALORDEN().has_value(); }},
      {"no shortcut table to change", [] { return HIDESHOWACCESO("VENTAS", false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counting from the value before the call proves that each case shows exactly one box, not one
    // left by the case before.
    const size_t before = boxes.shown().size();
    EXPECT_FALSE(c.call());
    ASSERT_EQ(boxes.shown().size(), before + 1);
    EXPECT_EQ(boxes.shown().back().text, "No existe la tabla de opciones de menu");
  }
  EXPECT_FALSE(xb::FileExists((folder_ / "MenOpt07.dbf")));
}

// Two conditions are tried one at a time: first the look is missing, then the look is there but no
// left panel was made. The template exists, so the absent user table shows that both are checked
// before anything is copied.
TEST_F(ShortcutTablesTest, LoadingNeedsTheNewerLookAndTheLeftPanel) {
  MakeTemplate({{"VEN", "VENTAS", "", true, 1}});
  EXPECT_FALSE(LOADACCESOS("Accesos", "MenuAct"));  // no newer look
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return xb::Value(true); });
  EXPECT_FALSE(LOADACCESOS("Accesos", "MenuAct"));  // no panel
  EXPECT_FALSE(xb::FileExists((folder_ / "MenOpt07.dbf")));
}

TEST_F(ShortcutTablesTest, OptionRowsAreEnabledByTheAccessOfTheirOption) {
  // Position 1 holds "Clientes" with right '1' and position 2 "Facturas" with '2'. The two levels
  // are needed because a row linked by ACCESO and one linked by NAME treat '1' differently.
  ASSERT_TRUE(EnsureSlot(2));
  MenuSlots()[0].name = "Clientes";
  MenuSlots()[0].access = '1';
  MenuSlots()[1].name = "Facturas";
  MenuSlots()[1].access = '2';
  // The rows are picked by the beginning of their code, so "VEN" also takes "VENX" but not "COM":
  // nine rows are stored and eight are expected.
  MakeOptionTable({
      {"VEN", 0, "Ventas", "", ""},
      {"VEN", 1, "Clientes por acceso", "Clientes", ""},
      {"VEN", 1, "Clientes por nombre", "", "Clientes"},
      {"VEN", 1, "Facturas por acceso", "Facturas", ""},
      {"VEN", 1, "Sin opción", "", ""},
      {"VEN", 1, "Inhabilitada", "Facturas", "", true},
      {"VENX", 2, "", "", ""},
      {"COM", 1, "Compras", "", ""},
      {"VEN", 3, "", "", ""},
  });
  auto rows = ReadOptionRows("VEN", "NoExiste");  // falls back to MenuAct
  struct Expect {
    OptionRowType type;
    std::string item;
    bool enabled;
  };
  // Through ACCESO only the full right '2' enables a row, so "Clientes" with '1' is off and
  // "Facturas" is on. Through NAME, '1' is enough. A row with neither link is on, and INHABILITA
  // turns a row off even when its option has '2'.
  const std::vector<Expect> expected{
      {OptionRowType::kGroup, "Ventas", true},
      {OptionRowType::kOption, "Clientes por acceso", false},
      {OptionRowType::kOption, "Clientes por nombre", true},
      {OptionRowType::kOption, "Facturas por acceso", true},
      {OptionRowType::kOption, "Sin opción", true},
      {OptionRowType::kOption, "Inhabilitada", false},
      {OptionRowType::kSeparator, "", true},  // "VENX" begins with "VEN"
      {OptionRowType::kSpacer, "", true},
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].item);
    EXPECT_EQ(rows[i].nType, expected[i].type);
    EXPECT_EQ(rows[i].cItem, expected[i].item);
    EXPECT_EQ(rows[i].bEnabled(), expected[i].enabled);
  }
  // The row with only a name asks its access each time; the others kept what they read.
  MenuSlots()[0].access = '0';
  EXPECT_FALSE(rows[2].bEnabled());
  // With '2', the row linked by ACCESO would be enabled if it were read now, but it keeps the
  // answer from when the rows were read. A change of rights reaches such rows only through a new
  // read.
  MenuSlots()[0].access = '2';
  EXPECT_TRUE(rows[2].bEnabled());
  EXPECT_FALSE(rows[1].bEnabled());
  // A code without rows gives an empty list, not an error.
  EXPECT_TRUE(ReadOptionRows("NADA", "MenuAct").empty());
}

// The caption holds both kinds of quote, and they must reach the title unchanged; only the case of
// the letters is altered.
TEST_F(ShortcutTablesTest, ASelectedShortcutTitlesThePanelWhateverItsCaptionHolds) {
  MakeTemplate({{"VEN", "VENTAS \"DE\" 'HOY'", "", true, 1}});
  MakeOptionTable({{"VEN", 1, "Clientes", "", ""}});
  const auto read = ReadShortcuts("Accesos", "MenuAct");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  (*read)[0].bSelect();
  EXPECT_EQ(LeftPanelTitle(), "Ventas \"de\" 'hoy'");
  // Blanks at the ends are dropped while the double blank inside stays, and only the first letter
  // of the whole title is a capital.
  EXPECT_EQ(PanelTitleOf("  ALMACEN  GENERAL "), "Almacen  general");
}

}  // namespace
}  // namespace desktop
