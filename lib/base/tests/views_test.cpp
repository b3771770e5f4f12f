// Views: process-unique aliases and their reuse, view numbers, borrowed tables, temporary tables
// and the rollback of a view whose table fails.
#include "base/views.h"

#include <gtest/gtest.h>

#include "base/data_paths.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"

namespace base {
namespace {

using testing::BaseTest;

// Opens groups of tables as numbered views and checks what is open, selected and on disk after
// opening and closing. VIEWBEGIN starts a view, VIEWADD and VIEWADDTEMP add tables to it and hand
// out aliases at once, and NOPENVIEW opens them together, answering the view's number or 0.
// RESTOREVIEW takes that number and undoes the view. The list of views and the data paths are
// process-wide, so the fixture resets them before and after a test.
class ViewsTest : public BaseTest {
 protected:
  ViewsTest() {
    ResetViews();
    CPATHDBF(folder_.Folder());
    CPATHTMP(folder_.Folder());
    CCODUSER("07");
    for (const char* name : {"Clientes", "Articulo", "Agentes"}) {
      // Five records give the borrowing test room to move between records 3 and 5.
      MakeTable(folder_ / (std::string(name) + ".dbf"), {{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 20}},
                5);
    }
  }
  ~ViewsTest() override {
    ResetViews();
    ResetDataPaths();
    ResetProcessState();
  }

  // Opens a view of the named tables; answers its number.
  int OpenView(const std::vector<std::string>& names, std::vector<std::string>* aliases = nullptr,
               bool silent = false) {
    VIEWBEGIN(silent);
    for (const std::string& name : names) {
      std::string alias;
      // The alias is known here, before the table is opened, so a test can also ask about tables
      // that never opened.
      VIEWADD(name, alias);
      if (aliases) aliases->push_back(alias);
    }
    return NOPENVIEW();
  }
  // Area 0 means that no work area carries the alias.
  static bool IsOpen(const std::string& alias) { return xb::Areas().AreaOfAlias(alias) != 0; }
};

TEST_F(ViewsTest, AliasesAreUniqueAndFreedNumbersReused) {
  std::vector<std::string> first, second, third;
  const int v1 = OpenView({"Clientes", "Articulo"}, &first);
  const int v2 = OpenView({"Clientes"}, &second);
  // The number at the end counts per table name: Clientes has used 1, so its second use gets 2,
  // while Articulo starts at 1 on its own.
  EXPECT_EQ(first, (std::vector<std::string>{"Clientes1", "Articulo1"}));
  EXPECT_EQ(second, std::vector<std::string>{"Clientes2"});
  EXPECT_TRUE(IsOpen("Clientes1") && IsOpen("Clientes2") && IsOpen("Articulo1"));
  EXPECT_EQ(_N_FILES(), 3);
  const xb::ArrayPtr tables = _A_ENTORNO();
  ASSERT_EQ(tables->size(), 3u);
  // The third row belongs to the second view. It starts with the view's number and the alias, and
  // its path has no extension.
  EXPECT_EQ(*(*tables)[2].AsArray(),
            (xb::Array{v2, "Clientes2", folder_.Folder() + "Clientes", 1, 2}));

  EXPECT_TRUE(RESTOREVIEW(v1));
  EXPECT_FALSE(IsOpen("Clientes1"));
  EXPECT_TRUE(IsOpen("Clientes2")) << "closing one view leaves the others";
  const int v3 = OpenView({"Clientes"}, &third);
  // Clientes1 was freed with the first view, and the lowest free number is taken, although
  // Clientes2 is still open.
  EXPECT_EQ(third, std::vector<std::string>{"Clientes1"});
  EXPECT_EQ(v3, v1) << "the closed view's number is reused";
  EXPECT_TRUE(RESTOREVIEW(v2));
  EXPECT_TRUE(RESTOREVIEW(v3));
  EXPECT_EQ(_N_FILES(), 0);
}

TEST_F(ViewsTest, ViewNumbersAndClosingTwice) {
  const int v1 = OpenView({"Clientes"});
  const int v2 = OpenView({"Articulo"});
  const int v3 = OpenView({"Agentes"});
  EXPECT_EQ(std::vector<int>({v1, v2, v3}), std::vector<int>({1, 2, 3}));
  EXPECT_TRUE(RESTOREVIEW(1));
  EXPECT_TRUE(RESTOREVIEW(2));
  // Views 1 and 2 are free and 3 is still open, so the lowest free number is handed out, not 4.
  EXPECT_EQ(OpenView({"Clientes"}), 1);
  EXPECT_FALSE(RESTOREVIEW(0));
  EXPECT_FALSE(RESTOREVIEW(-1));
  EXPECT_FALSE(RESTOREVIEW(2)) << "already closed";
  EXPECT_FALSE(RESTOREVIEW(9)) << "never opened";
  // A call by name without an argument answers false, like a number that stands for no open view.
  EXPECT_FALSE(xb::Functions().Call("RESTOREVIEW", {}).AsLogical());
}

TEST_F(ViewsTest, FirstTableOfTheViewIsSelected) {
  const int view = OpenView({"Clientes", "Articulo"});
  ASSERT_NE(view, 0);
  // Articulo is opened after Clientes, so the first table has to be selected again at the end.
  // Upper makes the comparison independent of the alias's case.
  EXPECT_EQ(xb::Upper(xb::Areas().AliasOf()), "CLIENTES1");
  EXPECT_EQ(xb::Areas().Current().RecNo(), 1u);
  EXPECT_TRUE(xb::Areas().Current().table()->shared());
}

// Facturas does not exist and comes last, so two good tables precede the failure and have to be
// closed again. The silent flag changes the box count and nothing else.
TEST_F(ViewsTest, AFailingTableRollsTheViewBack) {
  struct Case {
    bool silent;
    size_t boxes;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    // A recorder of its own for each case makes the count start at zero.
    kit::testing::RecordingBoxes boxes;
    kit::ScopedOverride<kit::MessageBoxes> recording(boxes);
    const int before = xb::Areas().Select(0);
    xb::Areas().Select(before);
    std::vector<std::string> aliases;
    EXPECT_EQ(OpenView({"Clientes", "Articulo", "Facturas"}, &aliases, c.silent), 0);
    for (const std::string& alias : aliases) EXPECT_FALSE(IsOpen(alias)) << alias;
    // The caller's area is current again, so a failed view does not leave later code working on
    // another area.
    EXPECT_EQ(xb::Areas().CurrentArea(), before);
    EXPECT_EQ(NERRORCODE(), 0);
    EXPECT_EQ(_N_FILES(), 0);
    ASSERT_EQ(boxes.shown().size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes.shown()[0].kind, kit::BoxKind::Stop);
      EXPECT_EQ(boxes.shown()[0].title, "Atención");
      EXPECT_EQ(boxes.shown()[0].text,
                "No se ha encontrado el fichero que se intentaba abrir :Facturas.dbf\n\r"
                "Compruebe que este fichero exista en el directorio :" +
                    folder_.Folder());
    }
  }
}

TEST_F(ViewsTest, SharingFailureOfAnExclusiveTable) {
  // An open shared handle is enough to make the exclusive opening below fail; the file itself
  // exists, which is why the box differs from the one for a missing table.
  auto holder = xb::DbfTable::Open(folder_ / "Clientes.dbf", {.shared = true});
  ASSERT_TRUE(holder);
  VIEWBEGIN();
  std::string alias;
  VIEWADD("Clientes", alias, {.mode = "exclusive"});
  EXPECT_EQ(NOPENVIEW(), 0);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Info);
  EXPECT_EQ(boxes_.shown()[0].title, "Acceso denegado");
  EXPECT_EQ(boxes_.shown()[0].text,
            "Error en la apertura de ficheros.\n\rRevise los procesos abiertos");
}

TEST_F(ViewsTest, BorrowedTablesArePutBackAndStayOpen) {
  std::vector<std::string> lender_aliases;
  const int lender = OpenView({"Clientes"}, &lender_aliases);
  xb::WorkArea& clientes = *xb::AreaOf("Clientes1");
  // Record 3 is the position saved when the second view borrows the table.
  clientes.GoTo(3);

  VIEWBEGIN();
  std::string borrowed, own;
  VIEWADD("Clientes", borrowed);
  VIEWADD("Articulo", own);
  xb::Array aliases;
  // The lender's number lets the new view use tables that the lender already has open. Articulo is
  // not among them, so it is opened for the borrower alone.
  const int borrower = NOPENVIEW(&aliases, lender);
  ASSERT_NE(borrower, 0);
  // The array tells which aliases to use: VIEWADD had handed out another one for Clientes, and no
  // area carries it.
  EXPECT_EQ(aliases, (xb::Array{"Clientes1", "Articulo1"})) << "the lender's alias";
  EXPECT_FALSE(IsOpen(borrowed)) << "not opened again";
  // Both views share this one work area, so the move also affects the lender until the borrower is
  // closed.
  clientes.GoTo(5);

  EXPECT_TRUE(RESTOREVIEW(borrower));
  EXPECT_TRUE(IsOpen("Clientes1"));
  // Closing the borrower ends only what it opened itself; Clientes waits for its lender.
  EXPECT_FALSE(IsOpen("Articulo1"));
  EXPECT_EQ(clientes.RecNo(), 3u) << "back on its saved record";
  EXPECT_TRUE(RESTOREVIEW(lender));
  EXPECT_FALSE(IsOpen("Clientes1"));
}

// One table fills one element, so b stays in place. The overwritten a is kept with the view and
// comes back when it is closed with an array.
TEST_F(ViewsTest, AliasArrayElementsAreSavedAndHandedBack) {
  xb::Array aliases = {"a", "b"};
  VIEWBEGIN();
  std::string alias;
  VIEWADD("Clientes", alias);
  const int view = NOPENVIEW(&aliases);
  EXPECT_EQ(aliases, (xb::Array{"Clientes1", "b"}));
  xb::Array handed_back(2);
  EXPECT_TRUE(RESTOREVIEW(view, &handed_back));
  EXPECT_EQ(handed_back, (xb::Array{"a", "b"}));

  xb::Array kept = {"x"};
  VIEWBEGIN(true);
  VIEWADD("Clientes", alias);
  // The first table opens and the second is missing, so the array is checked after a partly
  // successful opening.
  VIEWADD("NoHay", alias);
  EXPECT_EQ(NOPENVIEW(&kept), 0);
  EXPECT_EQ(kept, (xb::Array{"x"})) << "a failed view leaves the array as it was";
}

TEST_F(ViewsTest, TemporaryTablesAreCreatedAndErasedAtClose) {
  VIEWBEGIN();
  std::string source, temp, kept;
  VIEWADD("Clientes", source);
  VIEWADDTEMP("Tmp", temp, {.source = 1});
  VIEWADDTEMP("Kpt", kept, {.source = 1, .keep = true});
  // The alias is the given name, the user code 07 and the number 1. The file name is built
  // separately, as Tmp07QZ0.
  EXPECT_EQ(temp, "Tmp071");
  const int view = NOPENVIEW();
  ASSERT_NE(view, 0);
  const std::string file = folder_ / "Tmp07QZ0.dbf";
  EXPECT_TRUE(xb::FileExists(file));
  xb::WorkArea& area = *xb::AreaOf(temp);
  // The fields come from Clientes, its five records do not. The table is opened for exclusive use.
  EXPECT_EQ(area.FieldName(2), "NOMBRE") << "the source's structure";
  EXPECT_EQ(area.RecCount(), 0u);
  EXPECT_FALSE(area.table()->shared());

  EXPECT_TRUE(RESTOREVIEW(view));
  EXPECT_FALSE(xb::FileExists(file)) << "erased with its view";
  EXPECT_TRUE(xb::FileExists(folder_ / "Kpt07QZ0.dbf")) << "kept";
  // Nothing is left to erase under this alias, so the answer is false.
  EXPECT_FALSE(TMPERASE(temp));
}

TEST_F(ViewsTest, ATemporaryNameHeldByAnotherUserIsSkipped) {
  // An exclusive handle blocks the first candidate name. The second exists too but is free, so it
  // can be overwritten; its field X differs from CODIGO and shows whether that happened.
  MakeTable(folder_ / "Tmp07QZ0.dbf", {{"X", 'C', 1}});
  auto holder = xb::DbfTable::Open(folder_ / "Tmp07QZ0.dbf", {.shared = false});
  ASSERT_TRUE(holder);
  MakeTable(folder_ / "Tmp07QZ1.dbf", {{"X", 'C', 1}});  // a leftover nobody holds
  VIEWBEGIN();
  std::string source, temp;
  VIEWADD("Clientes", source);
  VIEWADDTEMP("Tmp", temp);
  const int view = NOPENVIEW();
  ASSERT_NE(view, 0);
  xb::WorkArea& area = *xb::AreaOf(temp);
  EXPECT_EQ(area.table()->path(), folder_ / "Tmp07QZ1.dbf");
  EXPECT_EQ(area.FieldName(1), "CODIGO") << "the leftover was replaced";
  EXPECT_TRUE(RESTOREVIEW(view));
  EXPECT_TRUE(holder->Close());
}

// Facturas is missing in every case, so the error text reveals the folder and file name that the
// options led to. The company code is appended in the older layouts: 05 gives Facturas05, and the
// second company's 06 gives Facturas06.
TEST_F(ViewsTest, FileNamesOfTheTableKinds) {
  const std::string saved_folder = xb::CurrentFolder();
  // One case yields the relative folder EMP05, which is resolved against the current folder.
  ASSERT_TRUE(xb::SetCurrentFolder(folder_.path()));
  for (const char* sub : {"Otra", "EMP05", "Conta", "Conta2"}) {
    ASSERT_TRUE(xb::MakeFolder(folder_ / sub));
  }
  CCODEMP("05");
  CCODEMP2("06");
  CDBFZOLTE(folder_.Folder() + "Conta\\");
  CDBFZOLTE2(folder_.Folder() + "Conta2\\");
  struct Case {
    ViewAddOptions options;
    bool zelmar;
    bool new_zolte;
    std::string folder;
    std::string name;
  };
  // Each table is missing: the message names the file and the folder the view built.
  const Case cases[] = {
      {{.folder = folder_.Folder() + "Otra\\"},
       false,
       false,
       folder_.Folder() + "Otra\\",
       "Facturas"},
      {{}, true, false, "EMP05\\", "Facturas05"},
      {{.accounting = true}, false, false, folder_.Folder() + "Conta\\", "Facturas05"},
      {{.second_company = true}, false, false, folder_.Folder() + "Conta2\\", "Facturas06"},
      {{.accounting = true}, false, true, folder_.Folder() + "Conta\\", "Facturas"},
      {{}, false, false, folder_.Folder(), "Facturas"},
  };
  for (const Case& c : cases) {
    kit::testing::RecordingBoxes boxes;
    kit::ScopedOverride<kit::MessageBoxes> recording(boxes);
    LZELMAR(c.zelmar);
    // With this set, the accounting table keeps its plain name although its folder stays the same.
    LNEWZOLTE(c.new_zolte);
    VIEWBEGIN();
    std::string alias;
    VIEWADD("Facturas", alias, c.options);
    EXPECT_EQ(NOPENVIEW(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown()[0].text,
              "No se ha encontrado el fichero que se intentaba abrir :" + c.name +
                  ".dbf\n\rCompruebe que este fichero exista en el directorio :" + c.folder);
  }
  // Returning also frees the test's folder, since Windows does not remove a folder that is a
  // process's current one.
  ASSERT_TRUE(xb::SetCurrentFolder(saved_folder));
}

TEST_F(ViewsTest, IndexListsFromTheIndexChain) {
  // An entry holds the table's name and then its indexes, parted by commas and padded with blanks.
  // IClaves has a comma but no index behind it.
  ScopedHook chain(kHookIndexChain, [](std::span<const xb::Value>) {
    return xb::Value::ArrayOf(
        {"Ivas     , cTipoIva , cDetIva", "Clientes , cCodCli  , cNomCli ", "IClaves, "});
  });
  // The name is compared without regard to case or outer blanks, and the pieces are returned
  // trimmed.
  EXPECT_EQ(*CALLINDEX(" clientes"), (xb::Array{"cCodCli", "cNomCli"}));
  EXPECT_EQ(*CALLINDEX("IVAS"), (xb::Array{"cTipoIva", "cDetIva"}));
  EXPECT_TRUE(CALLINDEX("IClaves")->empty());
  // An unknown table gives an empty list, the same answer as a known one without indexes.
  EXPECT_TRUE(CALLINDEX("Nada")->empty());
}

}  // namespace
}  // namespace base
