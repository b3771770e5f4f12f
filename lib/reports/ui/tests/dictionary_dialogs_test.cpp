// The dictionary's edit dialogs driven by control ids over a dictionary built here: what each
// saves into the tables, the refusals word for word (the dialog staying open with its values),
// the expression builder's text and the function picker.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "controls/twbrowse.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "kit/testing/pump.h"
#include "report_screens_test_support.h"
#include "reports/dictionary_catalogue.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/report_run_ports.h"
#include "reports_ui/brw_data_qz.h"
#include "reports_ui/dictionary_catalogue_actions.h"
#include "reports_ui/dictionary_edit_dialogs.h"
#include "reports_ui/dictionary_lookups.h"
#include "reports_ui/dictionary_window.h"
#include "reports_ui/expression_builder.h"
#include "reports_ui/page_header_models.h"
#include "reports_ui/report_screen_ports.h"
#include "window/twindow.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using kit::testing::Script;

// A combo box's choice as the user makes it: the item selected and the dialog told.
void ChooseIn(Script& script, int id, int position, bool combo = true) {
  // The step runs later, after this function has returned, so the id, position and kind are
  // copied, while the script is held by reference and must outlive its steps. Positions count from
  // zero.
  script.Do("choose", [&script, id, position, combo] {
    HWND control = GetDlgItem(script.Target(), id);
    SendMessageA(control, combo ? CB_SETCURSEL : LB_SETCURSEL, position, 0);
    // Windows sends no selection notice when a program sets the selection by message. Without this
    // WM_COMMAND the dialog would keep acting on its earlier choice.
    SendMessageA(script.Target(), WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
  });
}

// A tab chosen as the user does it: the tab selected and the dialog told.
void ChooseTab(Script& script, int id, int position) {
  script.Do("tab", [&script, id, position] {
    HWND control = GetDlgItem(script.Target(), id);
    SendMessageA(control, TCM_SETCURSEL, position, 0);
    NMHDR notice{control, static_cast<UINT_PTR>(id), static_cast<UINT>(TCN_SELCHANGE)};
    // TCM_SETCURSEL sends no TCN_SELCHANGE either, so the notice is built here. It can live on the
    // stack because SendMessage returns only after the dialog has handled it.
    SendMessageA(script.Target(), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&notice));
  });
}

// The dictionary object with its window's opening reachable.
class ShownDictionary : public TDictWindow {
 public:
  using TDictWindow::ShowWindow;
  using TDictWindow::TDictWindow;
};

// Gives each test an open dictionary describing CLIENTES and FACTURAS, both with the fields CODIGO
// and NOMBRE and a tag CODIGO. Tests write a script, start it, call the dialog function and then
// compare the tables and the message boxes. Many expected rows and list positions rest on these
// two tables and on their order.
class DictionaryDialogsTest : public testing::ReportScreensTest {
 protected:
  // lShowWindow is static and so shared with other tests. Its value is kept here and put back at
  // the end of the destructor.
  DictionaryDialogsTest() : shown_(reports::TDictQZ::lShowWindow) {
    reports::TDictQZ::lShowWindow = false;
    data_ = folder_.Folder() + "DATOS\\";
    EXPECT_TRUE(xb::MakeFolder(data_).ok());
    dict_ = std::make_unique<ShownDictionary>(folder_.Folder() + "INFORMES", true, data_);
    for (const char* name : {"CLIENTES", "FACTURAS"}) {
      const std::string dbf = data_ + name + ".DBF";
      EXPECT_TRUE(xb::DbfTable::Create(dbf, {{"CODIGO", 'C', 6}, {"NOMBRE", 'C', 30}}));
      // The table is opened exclusively to build its tag and closed in the same round, which frees
      // the alias NUEVA for the second file and the file itself for the import below.
      EXPECT_TRUE(xb::Areas().Use(dbf, true, {.alias = "NUEVA", .shared = false}));
      EXPECT_TRUE(xb::OrderCreate(xb::Areas().Current(), "CODIGO", "CODIGO"));
      xb::Areas().Current().Close();
    }
    dict_->Activate();
    EXPECT_TRUE(dict_->lAbierto);
    // The import needs the dictionary's own tables, so it comes after Activate. It is what puts
    // the tables, their fields and their tags into the dictionary.
    for (const char* name : {"CLIENTES", "FACTURAS"}) {
      EXPECT_EQ(reports::ImportTable(Aliases(), data_ + name + ".DBF", false).kind,
                reports::ImportResult::kImported);
    }
    // Taken last, so that Texts() leaves out anything shown during the set-up.
    before_ = boxes_.shown().size();
  }
  ~DictionaryDialogsTest() override {
    // The dictionary is ended and dropped while its frame still exists. The client's window list
    // is emptied before the frame is destroyed, and the pump then handles the messages left over
    // from closing.
    dict_->End();
    dict_.reset();
    if (frame_ && frame_->oWndClient) frame_->oWndClient->aWnd.clear();
    if (frame_ && frame_->hWnd) DestroyWindow(frame_->hWnd);
    kit::testing::Pump();
    reports::TDictQZ::lShowWindow = shown_;
  }

  // The program's main window, whose children the dictionary window and its lists become.
  void MakeFrame() {
    // Only the tests that open the dictionary window or its lists call this, and they do so before
    // ShowWindow. The method returns void, which ASSERT_ needs.
    frame_ = NewMainFrame();
    ASSERT_TRUE(frame_);
  }

  reports::DictAlias Aliases() {
    // The alias is asked for on each call, so the function still serves after the dictionary has
    // been ended and activated again.
    return [this](int slot) { return dict_->Alias(slot); };
  }
  // The area is dereferenced without a check, so the dictionary must be open when this is called.
  xb::WorkArea& Area(int slot) { return *xb::AreaOf(dict_->Alias(slot)); }
  // Puts the slot's table on its first live row where the field holds the text.
  void GoToRow(int slot, const char* field, const std::string& text) {
    xb::WorkArea& area = Area(slot);
    // The table is left on the row found, and that is the purpose: the edit, copy and delete calls
    // take no key and work on the current row. The text must match the whole trimmed field,
    // capitals included.
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      if (xb::AllTrim(area.FieldGet(area.FieldPos(field)).TextOr()) == text) return;
    }
    ADD_FAILURE() << "no row " << text;
  }
  // The live rows of the slot's table, each as its fields trimmed and joined by "|", sorted.
  std::vector<std::string> Rows(int slot, const std::vector<std::string>& fields) {
    std::vector<std::string> rows;
    xb::WorkArea& area = Area(slot);
    // Reading by record number makes the result independent of the table's current order. It also
    // moves the table to its last record, so a test that needs a current row must call GoToRow
    // after this, not before.
    for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
      area.GoTo(recno);
      if (area.Deleted()) continue;
      std::string row;
      for (const std::string& field : fields) {
        const xb::Value value = area.FieldGet(area.FieldPos(field));
        // The bar is added only once the row has some text, so an empty first field leaves no bar:
        // an empty value followed by B gives "B", not "|B".
        if (!row.empty()) row += "|";
        // Numbers lose their decimals here, so 30.5 would read as 30. A test that cares about the
        // fraction has to read the value another way, as the header model test does.
        if (value.IsNumber())
          row += std::to_string(static_cast<int>(value.AsNumber()));
        else if (value.IsLogical())
          row += value.AsLogical() ? "T" : "F";
        else
          row += xb::AllTrim(value.TextOr());
      }
      rows.push_back(row);
    }
    // Sorting frees the tests from the order of the records. An index or back() on the result
    // therefore refers to the sorted text, not to the order of saving.
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  // The current row's field of the slot's table, trimmed.
  std::string ListRowText(int slot, const char* field) {
    xb::WorkArea& area = Area(slot);
    // Unlike Rows, this leaves the table where it stands, so it can tell which row a list has
    // moved to.
    return area.Eof() ? std::string() : xb::AllTrim(area.FieldGet(area.FieldPos(field)).TextOr());
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (size_t i = before_; i < boxes_.shown().size(); ++i)
      texts.push_back(boxes_.shown()[i].text);
    return texts;
  }
  // Presses accept and waits until the refusal has been shown with the dialog still open.
  static void RefusedOn(Script& script) {
    script.Press(IDOK);
    // This proves only that the dialog has survived the accept. The words of the refusal are
    // compared at the end of each test through Texts(), where a refusal without a box leaves no
    // entry.
    script.WaitFor("still open", [&script] { return IsWindow(script.Target()) != FALSE; });
  }

  bool shown_;
  std::string data_;
  // The fields from here to text_enabled_ and pen_enabled_ are filled by script steps while a
  // dialog is open and compared after it has closed. tag_key_ is also used for the table name in
  // the expression test.
  std::string date_length_, tag_key_;
  std::vector<std::pair<bool, bool>> pages_;  // (field data shown, values shown)
  // The flags start with the opposite of what their tests expect, here and below, so a step that
  // never ran would fail the test instead of passing unnoticed.
  bool date_length_enabled_ = true;
  int lines_ = 0;
  std::string label_;
  bool folder_enabled_ = true;
  bool text_enabled_ = true, pen_enabled_ = false;
  std::shared_ptr<desktop::TMdiFrame> frame_;
  std::unique_ptr<ShownDictionary> dict_;
  size_t before_ = 0;
};

// A rename into a described name is refused with the dialog open; a new name is carried into
// the fields and the flags are written.
TEST_F(DictionaryDialogsTest, TableDialogRenamesAndRefusesADescribedName) {
  GoToRow(reports::kVTablas, "TABLA", "CLIENTES");
  Script script;
  // The name is typed in small letters although the table is stored as FACTURAS, so the refusal
  // also shows that the case of the letters makes no difference.
  script.WaitForDialog(" Mantenimiento de tablas").SetText(101, "facturas");
  RefusedOn(script);
  script.Do("the folder waits for the fixed route", [&script, this] {
    folder_enabled_ = IsWindowEnabled(GetDlgItem(script.Target(), 104)) != FALSE;
  });
  script.SetText(101, "cli").SetText(102, "Clientes").Click(106).Click(105);
  script.Do("the folder is open", [&script, this] {
    // One flag carries two readings. It ends false only if the folder was disabled at the first
    // reading and enabled at this one; if either reading is wrong it ends true and the check after
    // the dialog fails.
    folder_enabled_ = folder_enabled_ || IsWindowEnabled(GetDlgItem(script.Target(), 104)) == FALSE;
  });
  script.SetText(104, "C:\\DATOS\\").Press(IDOK);
  script.Start();
  EXPECT_TRUE(EditTable(*dict_));
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(folder_enabled_);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Nombre duplicado"});
  // The two clicks account for N and T in the CLI row. FACTURAS was not edited and still has S, F
  // and the folder it was imported from.
  EXPECT_EQ(
      Rows(reports::kVTablas, {"TABLA", "DESCRIPC", "VISIBLE", "EXACTA", "RUTA"}),
      (std::vector<std::string>{"CLI|Clientes|N|T|C:\\DATOS\\", "FACTURAS|Facturas|S|F|" + data_}));
  EXPECT_EQ(
      Rows(reports::kVCampos, {"TABLA", "CAMPO"}),
      (std::vector<std::string>{"CLI|CODIGO", "CLI|NOMBRE", "FACTURAS|CODIGO", "FACTURAS|NOMBRE"}));
}

// A new field of an unknown table is refused; the type sets the sizes; the coded values are
// written with the field.
TEST_F(DictionaryDialogsTest, FieldDialogSavesTheFieldAndItsValues) {
  Script script;
  script.WaitForDialog(" Mantenimiento de campos").SetText(101, "NADA").SetText(102, "tipo");
  RefusedOn(script);
  script.SetText(101, "CLIENTES");
  ChooseIn(script, 104, 3);  // "Fecha"
  script.Do("read the sizes", [&script, this] {
    // Choosing the date type must write 8 as the length and disable the control. The type then
    // goes back to character, where a length of 1 can be typed.
    char text[16] = {};
    GetDlgItemTextA(script.Target(), 105, text, sizeof text);
    date_length_ = text;
    date_length_enabled_ = IsWindowEnabled(GetDlgItem(script.Target(), 105)) != FALSE;
  });
  ChooseIn(script, 104, 0);  // "Carácter"
  script.SetText(105, "1");
  // The values are on the second page, the field's data on the first.
  const auto page_shown = [&script](int id) {
    return IsWindowVisible(GetDlgItem(script.Target(), id)) != FALSE;
  };
  script.Do("the first page", [&] { pages_.push_back({page_shown(105), page_shown(120)}); });
  ChooseTab(script, 130, 1);
  script.Do("the second page", [&] { pages_.push_back({page_shown(105), page_shown(120)}); });
  // Each press of 123 adds the code and text just typed to the list of values. They reach the
  // tables only when the whole dialog is accepted.
  script.SetText(121, "1").SetText(122, "Mayorista").Press(123);
  script.SetText(121, "2").SetText(122, "Minorista").Press(123);
  // A refusal from the values page brings the first page back.
  script.SetText(102, "");
  RefusedOn(script);
  script.Do("the first page again", [&] { pages_.push_back({page_shown(105), page_shown(120)}); });
  script.SetText(102, "tipo").SetText(103, "Tipo de cliente").Press(IDOK);
  script.Start();
  EXPECT_TRUE(MngCampo(*dict_, "NADA", true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(date_length_, "8");
  EXPECT_FALSE(date_length_enabled_);
  EXPECT_EQ(pages_,
            (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}}));
  // The dialog is refused twice but shows one text: the unknown table is reported in a box, while
  // the empty field name only brings the first page back.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Tabla no existe"});
  // In sorted order the CLIENTES rows come first, with their numbers 1, 2 and 3, so index 2 is the
  // new field. The T at the end marks that it has coded values.
  EXPECT_EQ(Rows(reports::kVCampos, {"TABLA", "ORDEN", "CAMPO", "TIPO", "LONGITUD", "VALORES"})[2],
            "CLIENTES|3|TIPO|C|1|T");
  EXPECT_EQ(Rows(reports::kVCampoRes, {"TABLA", "CAMPO", "VALOR", "RESULTA"}),
            (std::vector<std::string>{"CLIENTES|TIPO|1|Mayorista", "CLIENTES|TIPO|2|Minorista"}));
}

// A key that does not compile, then a tag name in use, then a new tag.
TEST_F(DictionaryDialogsTest, TagDialogChecksTheKeyAndTheName) {
  Script script;
  // The name is free here and only the key is wrong. The next attempt turns this round, with a
  // good key and a name taken by the tag made in the set-up, so each refusal has one cause.
  script.WaitForDialog(" Mantenimiento de índices").SetText(102, "nombre").SetText(103, "NOMBRE +");
  RefusedOn(script);
  script.SetText(102, "codigo").SetText(103, "UPPER(NOMBRE)");
  RefusedOn(script);
  script.SetText(102, "nombre").Press(IDOK);
  script.Start();
  EXPECT_TRUE(MngIndice(*dict_, "CLIENTES", true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Expresión incorrecta", "Tag ya Existe"}));
  // Index 1 is the new tag, numbered 2 after the imported CODIGO. Name and table are stored in
  // capitals.
  EXPECT_EQ(Rows(reports::kVIndices, {"TABLA", "ORDEN", "TAG", "EXPRESION"})[1],
            "CLIENTES|2|NOMBRE|UPPER(NOMBRE)");
}

// Unknown tables and an invalid relation are refused; the valid one is saved without paths.
TEST_F(DictionaryDialogsTest, RelationDialogRefusesUntilValid) {
  Script script;
  script.WaitForDialog(" Mantenimiento de relaciones")
      .SetText(101, "NADA")
      .SetText(102, "CLIENTES");
  RefusedOn(script);
  // Both tables now exist, so the unfinished origin expression "CODIGO +" is what makes the
  // relation invalid. Correcting that one text is enough for the last accept.
  script.SetText(101, "FACTURAS").SetText(103, "CODIGO").SetText(105, "CODIGO +");
  RefusedOn(script);
  script.Do("the tag's key is shown", [&script, this] {
    char text[64] = {};
    GetDlgItemTextA(script.Target(), 104, text, sizeof text);
    tag_key_ = text;
  });
  script.SetText(105, "CODIGO").SetText(106, "Cliente de la factura").Press(IDOK);
  script.Start();
  EXPECT_TRUE(MngRelaciones(*dict_, true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(tag_key_, "CODIGO");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Tabla no existe", "Relación no válida"}));
  // The first relation saved gets number 1. The destination tag is stored by its name, while its
  // key was only shown in the dialog.
  EXPECT_EQ(Rows(reports::kVRelacion, {"TABORIGEN", "TABDESTINO", "INDDESTINO", "IDREL"}),
            std::vector<std::string>{"FACTURAS|CLIENTES|CODIGO|1"});
  EXPECT_TRUE(Rows(reports::kVRelTab, {"TABORIGEN"}).empty());
}

// The destination tag's key is shown as the tag and the destination are typed, with no button
// pressed: empty while the tag is not one of the destination's.
TEST_F(DictionaryDialogsTest, RelationDialogShowsTheTagKeyWhileTyping) {
  std::vector<std::string> keys;
  Script script;
  // The same step serves five readings. It is copied into the script, but it writes to the list by
  // reference, so the list is declared before the script and outlives the call.
  const auto note_key = [&script, &keys] {
    char text[64] = {};
    GetDlgItemTextA(script.Target(), 104, text, sizeof text);
    keys.push_back(text);
  };
  script.WaitForDialog(" Mantenimiento de relaciones").SetText(102, "CLIENTES");
  // Typed characters go to the control that has the focus, unlike SetText, which names its
  // control. Without this step the letters could land in another box.
  script.Do("focus on the tag", [&script] { SetFocus(GetDlgItem(script.Target(), 103)); });
  script.Chars("CODIG").Do("key after CODIG", note_key);
  script.Chars("O").Do("key after CODIGO", note_key);
  script.Chars("\b").Do("key after a backspace", note_key);
  script.Chars("O").SetText(102, "NADA").Do("key of an unknown destination", note_key);
  script.SetText(102, "FACTURAS").Do("key of the other destination", note_key);
  script.Press(IDCANCEL);
  script.Start();
  EXPECT_FALSE(MngRelaciones(*dict_, true));
  EXPECT_TRUE(script.Finished());
  // CODIG is no tag, so the key is empty; O completes CODIGO and shows it; the backspace empties
  // it again. With CODIGO complete, the unknown table NADA gives nothing, and FACTURAS gives its
  // own key because both tables have that tag.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "CODIGO", "", "", "CODIGO"}));
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(Rows(reports::kVRelacion, {"IDREL"}).empty());
}

// The builder inserts a field, operators and a function without its ")"; the picker lists the
// generator's functions.
TEST_F(DictionaryDialogsTest, ExpressionBuilderBuildsTheText) {
  EXPECT_EQ(FunctionInsertText("left()"), "left(");
  Script script;
  script.WaitForDialog(" Constructor de expresiones");
  ChooseIn(script, 102, 1, false);  // NOMBRE
  // The three presses add the chosen field, add the equals sign and open the function picker. The
  // text so far is "NOMBRE = ".
  script.Press(125).Press(110).Press(126);
  script.WaitForDialog(" Seleccione función");
  // The position counts from zero in the picker's list, so a function added before left() would
  // move it and this number would have to follow.
  ChooseIn(script, 101, 10, false);  // left()
  script.Press(IDOK);
  // The picker has become the script's target, so the builder must be waited for again before its
  // buttons can be pressed. Button 123 then adds the closing bracket.
  script.WaitForDialog(" Constructor de expresiones").Press(123).Press(IDOK);
  script.Start();
  const std::optional<std::string> text = ExpBuilder(*dict_, "CLIENTES", "");
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(text, std::optional<std::string>("NOMBRE = left( ) "));
}

// An expression whose function does not compile is refused; its value column is added through
// the column dialog; the copy refuses a code in use.
TEST_F(DictionaryDialogsTest, ExpressionDialogWithItsColumnAndItsCopy) {
  // The environment lists FACTURAS first, the opposite of alphabetical order, so a table taken
  // from it can be told from one taken from the list of tables.
  ASSERT_TRUE(reports::SaveEnvironment(Aliases(), "VEN", "Ventas", {"FACTURAS", "CLIENTES"}));
  Script script;
  script.WaitForDialog(" Mantenimiento de expresiones")
      .SetText(101, "ventas")
      .SetText(102, "Ventas")
      .SetText(104, "CLIENTES");
  // CLIENTES was typed before this choice. Reading FACTURAS afterwards therefore shows that
  // choosing the environment replaced the table.
  ChooseIn(script, 103, 1);  // VEN: its first table
  script.Do("the table follows", [&script, this] {
    char text[32] = {};
    GetDlgItemTextA(script.Target(), 104, text, sizeof text);
    tag_key_ = text;
  });
  script.SetText(105, "CODIGO +");
  RefusedOn(script);
  // The column is added while the expression is still the refused one. It is kept by the open
  // dialog and saved together with the corrected expression.
  script.Press(111);
  script.WaitForDialog(" Columnas de la expresión").SetText(106, "Importe").SetText(107, "imp");
  ChooseIn(script, 102, 1);  // "Número"
  script.SetText(103, "12").SetText(104, "2").Press(IDOK);
  script.WaitForDialog(" Mantenimiento de expresiones").SetText(105, "CODIGO").Press(IDOK);
  script.Start();
  EXPECT_TRUE(MngExpresiones(*dict_, true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Expresión incorrecta"});
  EXPECT_EQ(boxes_.shown()[before_].title, std::optional<std::string>("Atención"));
  EXPECT_EQ(tag_key_, "FACTURAS");
  EXPECT_EQ(Rows(reports::kVExpresio, {"CODIGO", "ENTORNO", "TABLA", "EXPRESION"}),
            std::vector<std::string>{"VENTAS|VEN|FACTURAS|CODIGO"});
  // The column's row carries the code of its expression and parameter number 1. The field name
  // typed as "imp" is stored in capitals.
  EXPECT_EQ(
      Rows(reports::kVExprCol, {"CODIGO", "PARAMETRO", "TIPO", "LONGITUD", "DECIMAL", "CAMPO"}),
      std::vector<std::string>{"VENTAS|1|N|12|2|IMP"});

  // Rows has moved the table, so it must be put back on the expression before the copy, which
  // works on the current row.
  GoToRow(reports::kVExpresio, "CODIGO", "VENTAS");
  Script copy;
  copy.WaitForDialog(" Duplicar expresión").SetText(102, "ventas");
  RefusedOn(copy);
  copy.SetText(102, "ventas2").Press(IDOK);
  copy.Start();
  EXPECT_TRUE(DupExpresiones(*dict_));
  EXPECT_TRUE(copy.Finished());
  EXPECT_EQ(Texts().back(), "Expresion ya existe");
  // The copy takes the columns along: the new code has a row of its own beside the original one.
  EXPECT_EQ(Rows(reports::kVExprCol, {"CODIGO"}), (std::vector<std::string>{"VENTAS", "VENTAS2"}));
}

// The environment's tables in the order chosen, the first one the initial.
TEST_F(DictionaryDialogsTest, EnvironmentDialogKeepsTheTablesInOrder) {
  Script script;
  script.WaitForDialog(" Entornos para expresiones").SetText(101, "ven").SetText(102, "Ventas");
  ChooseIn(script, 103, 0, false);
  script.Press(105);  // CLIENTES in
  // The position is 0 again because CLIENTES has left the list of available tables and FACTURAS
  // has moved up into its place.
  ChooseIn(script, 103, 0, false);
  script.Press(105);  // FACTURAS in
  // In the list of chosen tables FACTURAS stands second, at position 1, until button 107 moves it
  // up.
  ChooseIn(script, 104, 1, false);
  script.Press(107).Press(IDOK);  // FACTURAS first
  script.Start();
  EXPECT_TRUE(MngEntornos(*dict_, true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(reports::EnvironmentTables(Aliases(), "VEN"),
            (std::vector<std::string>{"FACTURAS", "CLIENTES"}));
  // The order alone decides the initial table: FACTURAS has S although it was added last. Rows
  // sorts by name, so the order itself is checked just above through EnvironmentTables.
  EXPECT_EQ(Rows(reports::kVEntorno, {"TABLA", "INICIAL"}),
            (std::vector<std::string>{"CLIENTES|N", "FACTURAS|S"}));
}

// Each kind's refusal of a code in use, and a graph without its category.
TEST_F(DictionaryDialogsTest, CatalogueDialogsRefuseCodesInUse) {
  // The first texts fill a new entry. The second ones correct the refused entry for a graph, and
  // for the other kinds they are typed into a second dialog to bring about the clash. Each case
  // must show exactly one message.
  struct Case {
    reports::CatalogueKind kind;
    std::string title, parent;
    std::vector<std::pair<int, std::string>> first, second;
    std::string refusal;
  };
  ASSERT_EQ(reports::SaveCatalogueEntry(Aliases(), reports::CatalogueKind::kGraphCategory,
                                        {"EST", "Estadísticas", "", "", "", ""}, false),
            "");
  const Case cases[] = {
      {reports::CatalogueKind::kCategory,
       " Categorías",
       "",
       {{101, "ven"}, {102, "Ventas"}},
       {{101, "otra"}},
       "Categoría ya existe"},
      {reports::CatalogueKind::kSubCategory,
       " Subcategorías de informes",
       "VEN",
       {{101, "cli"}, {102, "Clientes"}},
       {{101, "otra"}},
       "Subcategoría ya existe"},
      {reports::CatalogueKind::kGraph,
       " Gráficos",
       "",
       {{101, "g1"}, {102, "NADA"}},
       {{102, "EST"}},
       "Categoria no existe"},
      {reports::CatalogueKind::kGraphCategory,
       " Categorías de gráficos",
       "",
       {{101, "otras"}, {102, "Otras"}},
       {{101, "est"}},
       "Categoria ya existe"},
  };
  // These rows, with EST above, are the codes that the later edits run into. SaveCatalogueEntry
  // answers an empty text when it has saved.
  ASSERT_EQ(reports::SaveCatalogueEntry(Aliases(), reports::CatalogueKind::kCategory,
                                        {"OTRA", "", "", "", "", "I"}, false),
            "");
  ASSERT_EQ(reports::SaveCatalogueEntry(Aliases(), reports::CatalogueKind::kSubCategory,
                                        {"OTRA", "", "VEN", "", "", ""}, false),
            "");
  // The order of the cases matters: the first one saves the category VEN, which the second one
  // names as its parent.
  for (const Case& c : cases) {
    const size_t before = boxes_.shown().size();
    Script script;
    script.WaitForDialog(c.title);
    for (const auto& [id, text] : c.first) script.SetText(id, text);
    // A graph is tested for a category that does not exist, not for a code in use, so its refusal
    // and its correction fit in one dialog.
    if (c.kind == reports::CatalogueKind::kGraph) {
      RefusedOn(script);
      for (const auto& [id, text] : c.second) script.SetText(id, text);
      script.Press(IDOK);
    } else {
      script.Press(IDOK);
    }
    script.Start();
    EXPECT_TRUE(MngCatalogue(*dict_, c.kind, true, c.parent, "I")) << c.title;
    EXPECT_TRUE(script.Finished()) << c.title;
    if (c.kind != reports::CatalogueKind::kGraph) {
      // Editing the row just saved into the code of another: refused.
      Script again;
      again.WaitForDialog(c.title);
      for (const auto& [id, text] : c.second) again.SetText(id, text);
      RefusedOn(again);
      again.Press(IDCANCEL);
      again.Start();
      // No row is chosen here: the edit relies on the table still standing on the row just saved.
      // Cancelling after the refusal answers false.
      EXPECT_FALSE(MngCatalogue(*dict_, c.kind, false)) << c.title;
      EXPECT_TRUE(again.Finished()) << c.title;
    }
    ASSERT_EQ(boxes_.shown().size(), before + 1) << c.title;
    EXPECT_EQ(boxes_.shown().back().text, c.refusal);
  }
  // CLI is still there under its own code, so the refused change to OTRA was not written.
  EXPECT_EQ(Rows(reports::kVSubCat, {"CATEGORIA", "SUBCAT"}),
            (std::vector<std::string>{"VEN|CLI", "VEN|OTRA"}));
  EXPECT_EQ(Rows(reports::kVGraficos, {"CODIGO", "CATEGORIA"}), std::vector<std::string>{"G1|EST"});
}

TEST_F(DictionaryDialogsTest, TableAndTagLookups) {
  // Both lookups answer true when the thing is missing. CLIENTES is found whatever the case of the
  // letters, without a message; NADA is missing and is reported.
  EXPECT_FALSE(TI_LNOEXISTE(*dict_, "clientes"));
  EXPECT_TRUE(TI_LNOEXISTE(*dict_, "NADA"));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Tabla no existe"});
  EXPECT_FALSE(TI_LNOINDICE(*dict_, "CLIENTES", "codigo"));
  // NOMBRE is a field of the table but has no tag, so it counts as missing. An empty tag name does
  // not.
  EXPECT_TRUE(TI_LNOINDICE(*dict_, "CLIENTES", "NOMBRE"));
  EXPECT_FALSE(TI_LNOINDICE(*dict_, "CLIENTES", ""));
}

TEST_F(DictionaryDialogsTest, DifferencesAreSideBySide) {
  reports::RefreshResult result;
  result.old_fields = {{1, "CODIGO", "C", 6, 0}};
  result.new_fields = {{1, "CODIGO", "C", 9, 0}, {2, "SALDO", "N", 12, 2}};
  // Each line holds five columns of the old field and five of the new one, parted by tabs. SALDO
  // has no old field, so its line starts with five tabs, which keep the new values in their
  // columns.
  EXPECT_EQ(DifferenceLines(result),
            (std::vector<std::string>{"1\tCODIGO\tC\t6\t0\t1\tCODIGO\tC\t9\t0",
                                      "\t\t\t\t\t2\tSALDO\tN\t12\t2"}));
  Script script;
  script.WaitForDialog("Diferencias").Do("read the lines", [&script, this] {
    lines_ = static_cast<int>(SendDlgItemMessageA(script.Target(), 101, LB_GETCOUNT, 0, 0));
  });
  script.Press(IDCANCEL);
  script.Start();
  ShowDifferences(result, "CLIENTES");
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(lines_, 2);
}

// The window's bar in order; each list opens once (a second request answers none and leaves
// the first open); ending the object closes them all.
TEST_F(DictionaryDialogsTest, WindowOpensEachListOnce) {
  MakeFrame();
  dict_->ShowWindow();
  ASSERT_NE(dict_->Window(), nullptr);
  EXPECT_NE(dict_->Window()->hWnd, nullptr);
  std::vector<std::string> captions;
  for (const auto& action : dict_->BarActions()) captions.push_back(action.caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Tablas", "Campos", "Indices", "Relaciones", "Expresiones",
                                      "Entornos", "Ca(B)eceras de informes", "Informes",
                                      "Categorías", "Subcategorías", "Categorías de gráficos",
                                      "Gráficos", "Comprobar estructuras", "Comprobar relaciones",
                                      "Terminar", "Inspector", "Informes", "Graficos"}));
  // The numbers are the lists' own and are not continuous: they go from 6 to 11. alOpen counts
  // from zero, so list 11 has its flag at index 10.
  const std::vector<std::pair<int, std::function<std::shared_ptr<TBrwDataQZ>()>>> lists{
      {1, [this] { return dict_->Tablas(); }},      {2, [this] { return dict_->Campos(); }},
      {3, [this] { return dict_->Indices(); }},     {4, [this] { return dict_->Relaciones(); }},
      {5, [this] { return dict_->Expresiones(); }}, {6, [this] { return dict_->Entornos(); }},
      {11, [this] { return dict_->Categorias(); }}, {12, [this] { return dict_->CabInformes(); }},
      {13, [this] { return dict_->Graficos(); }},   {14, [this] { return dict_->GrafCate(); }},
      {15, [this] { return dict_->SubCat(); }}};
  for (const auto& [number, open] : lists) {
    const std::shared_ptr<TBrwDataQZ> first = open();
    ASSERT_NE(first, nullptr) << number;
    EXPECT_EQ(first->nOpenBrowse, number);
    EXPECT_TRUE(reports::TDictQZ::alOpen[number - 1]) << number;
    // The second request is made while the first list is still held, and OpenList must go on
    // answering that same object.
    EXPECT_EQ(open(), nullptr) << number;
    EXPECT_EQ(TBrwDataQZ::OpenList(number), first) << number;
  }
  kit::testing::Pump();
  // The destructor calls End again after this, so ending must remain harmless when repeated. The
  // flags can still be read afterwards because they are static.
  dict_->End();
  for (const auto& [number, open] : lists)
    EXPECT_FALSE(reports::TDictQZ::alOpen[number - 1]) << number;
  EXPECT_EQ(dict_->Window(), nullptr);
}

// The tables list's actions reach the tables: the change through its dialog, the deletion
// after its question; the fields list of one table adds to that table.
TEST_F(DictionaryDialogsTest, ListActionsReachTheTables) {
  MakeFrame();
  dict_->ShowWindow();
  const std::shared_ptr<TBrwDataQZ> tables = dict_->Tablas();
  ASSERT_NE(tables, nullptr);
  // The list's actions work on the current row of its table, so each one is preceded by a move to
  // the row meant.
  GoToRow(reports::kVTablas, "TABLA", "FACTURAS");
  Script edit;
  edit.WaitForDialog(" Mantenimiento de tablas").SetText(102, "Facturas emitidas").Press(IDOK);
  edit.Start();
  tables->EditRecord();
  EXPECT_TRUE(edit.Finished());
  GoToRow(reports::kVTablas, "TABLA", "CLIENTES");
  // The answer is set before the action because the question comes up inside it. Here 1 means yes
  // and 2 means no.
  boxes_.Answer(1);
  tables->DelRecord();
  EXPECT_EQ(Rows(reports::kVTablas, {"TABLA", "DESCRIPC"}),
            std::vector<std::string>{"FACTURAS|Facturas emitidas"});
  // Deleting CLIENTES takes its field rows along, and only the two fields of FACTURAS remain.
  EXPECT_EQ(Rows(reports::kVCampos, {"TABLA"}), std::vector<std::string>(2, "FACTURAS"));

  const std::shared_ptr<TBrwDataQZ> fields = dict_->Campos("FACTURAS");
  ASSERT_NE(fields, nullptr);
  Script add;
  // No table name is typed: the list was opened for FACTURAS and passes that name to the dialog.
  // The new field becomes number 3 of the table.
  add.WaitForDialog(" Mantenimiento de campos").SetText(102, "total");
  ChooseIn(add, 104, 1);
  add.SetText(105, "12").SetText(106, "2").Press(IDOK);
  add.Start();
  fields->AddRecord();
  EXPECT_TRUE(add.Finished());
  EXPECT_EQ(
      Rows(reports::kVCampos, {"TABLA", "ORDEN", "CAMPO", "TIPO", "LONGITUD", "DECIMAL"}).back(),
      "FACTURAS|3|TOTAL|N|12|2");

  // A category with a subcategory stays; the subcategory goes after its question, then the
  // category.
  ASSERT_EQ(reports::SaveCatalogueEntry(Aliases(), reports::CatalogueKind::kCategory,
                                        {"VEN", "Ventas", "", "", "", "I"}, false),
            "");
  ASSERT_EQ(reports::SaveCatalogueEntry(Aliases(), reports::CatalogueKind::kSubCategory,
                                        {"CLI", "Clientes", "VEN", "", "", ""}, false),
            "");
  const std::shared_ptr<TBrwDataQZ> categories = dict_->Categorias();
  const std::shared_ptr<TBrwDataQZ> subcategories = dict_->SubCat();
  ASSERT_TRUE(categories && subcategories);
  // From here on Texts() leaves out the question about the deleted table and holds only the
  // catalogue messages.
  before_ = boxes_.shown().size();
  GoToRow(reports::kVCategor, "CATEGORIA", "VEN");
  // No answer is set for this deletion because the refusal is a message and not a question. An
  // answer given here would be left over for the next box.
  categories->DelRecord();
  GoToRow(reports::kVSubCat, "SUBCAT", "CLI");
  boxes_.Answer(1);
  subcategories->DelRecord();
  GoToRow(reports::kVCategor, "CATEGORIA", "VEN");
  boxes_.Answer(1);
  categories->DelRecord();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{
                "Es imposible borrar la categoría por tener subcategorías asociadas",
                "¿ Desea eliminar esta subcategoría ?", "¿ Desea eliminar esta categoría ?"}));
  EXPECT_TRUE(Rows(reports::kVCategor, {"CATEGORIA"}).empty());
  EXPECT_TRUE(Rows(reports::kVSubCat, {"SUBCAT"}).empty());
  kit::testing::Pump();
}

// The fields list's "Selec." mark toggles where it is clicked: a click elsewhere on a row only
// moves to it, a header click changes nothing; the list carries no extra button for it.
TEST_F(DictionaryDialogsTest, FieldMarkTogglesOnAClickInItsColumn) {
  MakeFrame();
  dict_->ShowWindow();
  const std::shared_ptr<TBrwDataQZ> fields = dict_->Campos("CLIENTES");
  ASSERT_NE(fields, nullptr);
  ASSERT_TRUE(fields->oBrw && fields->oBrw->hWnd);
  EXPECT_TRUE(fields->aExtraButtons.empty());
  kit::testing::Pump();
  controls::TWBrowse& brw = *fields->oBrw;
  brw.GoTop();
  kit::testing::Pump();
  // The clicks below reach the second data row, and row 0 is the header, so fewer rows would put
  // them outside the list.
  ASSERT_GE(brw.nRowCount(), 3);
  const int height = brw.nHRow();
  // The middle of the first column lies inside the mark, and the other point is the middle of the
  // second column. Both are worked out from the real widths, so they follow a change of layout.
  const int mark_x = brw.aColSizes[0] / 2;
  const int other_x = brw.aColSizes[0] + brw.aColSizes[1] / 2;
  // From the top each time: reading the rows below moves the table under the list.
  const auto click = [&brw, height](int x, int row) {
    brw.GoTop();
    kit::testing::Pump();
    // The click lands halfway down the row. With a row height of 20, row 2 gives 2 * 20 + 10 = 50,
    // and row 0 gives 10, inside the header.
    const LPARAM at = MAKELPARAM(x, row * height + height / 2);
    SendMessageA(brw.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(brw.hWnd, WM_LBUTTONUP, 0, at);
    kit::testing::Pump();
  };
  const std::vector<std::string> fields_shown = {"TABLA", "CAMPO", "VISIBLE"};
  ASSERT_EQ(Rows(reports::kVCampos, fields_shown),
            (std::vector<std::string>{"CLIENTES|CODIGO|S", "CLIENTES|NOMBRE|S", "FACTURAS|CODIGO|S",
                                      "FACTURAS|NOMBRE|S"}));
  // Row 2 is NOMBRE, the second field of CLIENTES, so only its mark changes from S to N.
  click(mark_x, 2);
  EXPECT_EQ(Rows(reports::kVCampos, fields_shown),
            (std::vector<std::string>{"CLIENTES|CODIGO|S", "CLIENTES|NOMBRE|N", "FACTURAS|CODIGO|S",
                                      "FACTURAS|NOMBRE|S"}));
  click(other_x, 2);
  // This must be read before Rows is called again, because Rows would move the table off the row
  // that the click has reached.
  EXPECT_EQ(ListRowText(reports::kVCampos, "CAMPO"), "NOMBRE");
  click(mark_x, 0);
  EXPECT_EQ(Rows(reports::kVCampos, fields_shown),
            (std::vector<std::string>{"CLIENTES|CODIGO|S", "CLIENTES|NOMBRE|N", "FACTURAS|CODIGO|S",
                                      "FACTURAS|NOMBRE|S"}));
  // The two clicks show the change in both directions: CODIGO goes from S to N, and NOMBRE goes
  // back from N to S.
  click(mark_x, 1);
  click(mark_x, 2);
  EXPECT_EQ(Rows(reports::kVCampos, fields_shown),
            (std::vector<std::string>{"CLIENTES|CODIGO|N", "CLIENTES|NOMBRE|S", "FACTURAS|CODIGO|S",
                                      "FACTURAS|NOMBRE|S"}));
  EXPECT_TRUE(Texts().empty());
}

// A model with a box element: the kind decides the fields; refused heights keep the dialog
// open; a changed model being closed asks and is saved on yes.
TEST_F(DictionaryDialogsTest, HeaderModelDialogWithItsElements) {
  Script script;
  script.WaitForDialog(" Cabecera de informes")
      .SetText(101, "a1")
      .SetText(102, "Primera")
      .SetText(103, "300");
  // The height of 300 is refused without a message box, since no text is expected after this
  // dialog. The height is then typed with a decimal comma, and "30,5" is stored as 30.5.
  RefusedOn(script);
  script.SetText(103, "30,5").Press(107);
  script.WaitForDialog(" Elemento de la cabecera");
  // The list counts from zero and the stored kind from one, so position 1 is saved as kind 2.
  // Choosing it disables the text and enables the pen.
  ChooseIn(script, 101, 1);  // "Línea/Cuadro"
  script.Do("read the fields that apply", [&script, this] {
    text_enabled_ = IsWindowEnabled(GetDlgItem(script.Target(), 103)) != FALSE;
    pen_enabled_ = IsWindowEnabled(GetDlgItem(script.Target(), 110)) != FALSE;
  });
  script.SetText(104, "2")
      .SetText(105, "10")
      .SetText(106, "20")
      .SetText(107, "180")
      .SetText(110, "3")
      .Press(IDOK);
  // The element's dialog has closed, so the script must wait for the model's dialog again. The
  // click on 105 is what makes the model active.
  script.WaitForDialog(" Cabecera de informes").Click(105).Press(IDOK);
  script.Start();
  EXPECT_TRUE(EDITCABED(*dict_, true));
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(text_enabled_);
  EXPECT_TRUE(pen_enabled_);
  std::optional<reports::HeaderModel> model = reports::LoadHeaderModel(Aliases(), "A1");
  ASSERT_TRUE(model);
  EXPECT_DOUBLE_EQ(model->height, 30.5);
  EXPECT_TRUE(model->active);
  ASSERT_EQ(model->elements.size(), 1u);
  EXPECT_EQ(model->elements[0].kind, 2);
  EXPECT_EQ(model->elements[0].pen, 3);
  EXPECT_DOUBLE_EQ(model->elements[0].column2, 180);
  EXPECT_TRUE(Texts().empty());

  GoToRow(reports::kVCabeH, "COD", "A1");
  Script unchanged;
  // Closing a model that has not been touched asks nothing and answers false. It is the
  // counterpart of the two changed cases below.
  unchanged.WaitForDialog(" Cabecera de informes").Press(IDCANCEL);
  unchanged.Start();
  EXPECT_FALSE(EDITCABED(*dict_, false));
  EXPECT_TRUE(Texts().empty());

  // Declined: asked once, nothing saved.
  GoToRow(reports::kVCabeH, "COD", "A1");
  Script declined;
  declined.WaitForDialog(" Cabecera de informes").SetText(102, "Otra").Press(IDCANCEL);
  declined.Start();
  // The question comes up when the script presses cancel inside EDITCABED, so the answer must be
  // waiting before that call.
  boxes_.Answer(2);
  EXPECT_FALSE(EDITCABED(*dict_, false));
  EXPECT_TRUE(declined.Finished());
  EXPECT_EQ(Texts().size(), 1u);
  // The declined question has been counted, and moving the start on leaves only the next one for
  // the last comparison.
  before_ = boxes_.shown().size();

  GoToRow(reports::kVCabeH, "COD", "A1");
  Script changed;
  changed.WaitForDialog(" Cabecera de informes").SetText(102, "Cambiada");
  ChooseIn(changed, 106, 0, false);
  // Button 109 removes the element chosen in the list, which leaves the model empty. The model is
  // then closed with cancel, so only the yes to the question saves it, and the call answers true.
  changed.Press(109).Press(IDCANCEL);
  changed.Start();
  boxes_.Answer(1);
  EXPECT_TRUE(EDITCABED(*dict_, false));
  EXPECT_TRUE(changed.Finished());
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "La cabecera ha cambiado, \r\n ¿ Desea guardar los cambios efectuados ?"});
  model = reports::LoadHeaderModel(Aliases(), "A1");
  ASSERT_TRUE(model);
  EXPECT_EQ(model->description, "Cambiada");
  EXPECT_TRUE(model->elements.empty());
}

// The menu entry opens the model list over the report folder without the dictionary window; a
// model added there is in the tables.
TEST_F(DictionaryDialogsTest, CabeceraOpensTheModelList) {
  // The fixture's dictionary is ended first because the menu entry opens the same tables by
  // itself. It is activated again below to read what was saved.
  dict_->End();
  const std::string kept = base::CPATHINFORME();
  // The report folder is a setting of the whole process, read and written through the same
  // function. It is put back once the dialogs have closed.
  base::CPATHINFORME(folder_.Folder() + "INFORMES\\");
  Script script;
  script.WaitForDialog(" Cabeceras de informes").Press(500);
  script.WaitForDialog(" Cabecera de informes")
      .SetText(101, "B")
      .SetText(102, "Segunda")
      .SetText(103, "25")
      .Press(IDOK);
  script.WaitForDialog(" Cabeceras de informes").Press(510);
  script.Start();
  EXPECT_TRUE(CABECERA(false));
  EXPECT_TRUE(script.Finished());
  base::CPATHINFORME(kept);
  dict_->Activate();
  ASSERT_TRUE(dict_->lAbierto);
  EXPECT_EQ(Rows(reports::kVCabeH, {"COD", "DESCRIP", "POSICION"}),
            std::vector<std::string>{"B|Segunda|25"});
}

// The report screens' start-up installs the catalogue actions; through them the tree adds a
// category and refuses to delete one with subcategories.
TEST_F(DictionaryDialogsTest, CatalogueActionsServeTheReportTree) {
  dict_->End();
  // Installing null answers the pointer that was there, which is kept to be put back below. It
  // also leaves the place empty, so the actions found afterwards come from
  // InstallReportScreenPorts.
  ReportCatalogueActions* catalogue = kit::Seam<ReportCatalogueActions>::Install(nullptr);
  reports::ReportRunPorts* ports = kit::Seam<reports::ReportRunPorts>::Install(nullptr);
  InstallReportScreenPorts();
  EXPECT_NE(dynamic_cast<DictionaryCatalogueActions*>(&CurrentCatalogueActions()), nullptr);
  EXPECT_TRUE(xb::Functions().Contains("CABECERA"));
  {
    // The report object lives in a scope of its own, so it is ended and gone before the earlier
    // actions and ports are put back.
    reports::TInforme informe(folder_.Folder() + "INFORMES", true, true);
    informe.Activate();
    ASSERT_TRUE(informe.lAbierto);
    Script script;
    script.WaitForDialog(" Categorías").SetText(101, "ven").SetText(102, "Ventas").Press(IDOK);
    script.Start();
    EXPECT_TRUE(CurrentCatalogueActions().AddCategory(informe));
    EXPECT_TRUE(script.Finished());
    // The subcategory is saved directly into the report object's tables, so that the category has
    // something beneath it when its deletion is tried.
    ASSERT_EQ(reports::SaveCatalogueEntry([&informe](int slot) { return informe.Alias(slot); },
                                          reports::CatalogueKind::kSubCategory,
                                          {"CLI", "", "VEN", "", "", ""}, false),
              "");
    // The same call fails here and succeeds below, and the only thing changed in between is the
    // deletion of the subcategory. The refusal asks nothing, so no answer is set for it.
    EXPECT_FALSE(CurrentCatalogueActions().DeleteCategory(informe, "VEN"));
    boxes_.Answer(1);
    EXPECT_TRUE(CurrentCatalogueActions().DeleteSubcategory(informe, "VEN", "CLI"));
    boxes_.Answer(1);
    EXPECT_TRUE(CurrentCatalogueActions().DeleteCategory(informe, "VEN"));
    informe.End();
  }
  kit::Seam<ReportCatalogueActions>::Install(catalogue);
  kit::Seam<reports::ReportRunPorts>::Install(ports);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{
                "Es imposible borrar la categoría por tener subcategorías asociadas",
                "¿ Desea eliminar esta subcategoría ?", "¿ Desea eliminar esta categoría ?"}));
}

// The marked files of a folder are imported with the meter; one already described is reported
// and the next one taken; a folder without tables says so.
TEST_F(DictionaryDialogsTest, MarkedTablesOfAFolderAreImported) {
  const std::string other = folder_.Folder() + "OTROS\\";
  ASSERT_TRUE(xb::MakeFolder(other).ok());
  // The folder is still empty, so no dialog opens and no script is needed: the call shows its
  // message and answers 0.
  EXPECT_EQ(ImportTablesFrom(*dict_, other, false), 0);
  for (const char* name : {"AGENTES", "CLIENTES", "ZONAS"})
    ASSERT_TRUE(xb::DbfTable::Create(other + name + ".DBF", {{"CODIGO", 'C', 4}}));
  Script script;
  script.WaitForDialog(" Importar tablas").Do("read the label", [&script, this] {
    char text[256] = {};
    GetDlgItemTextA(script.Target(), 103, text, sizeof text);
    label_ = text;
  });
  script.Do("mark all",
            [&script] { SendDlgItemMessageA(script.Target(), 101, LB_SETSEL, TRUE, -1); });
  script.Press(IDOK);
  script.Start();
  // Three files are marked, but CLIENTES is already in the dictionary from the set-up. AGENTES and
  // ZONAS are counted, which also shows that the refusal in the middle does not end the import.
  EXPECT_EQ(ImportTablesFrom(*dict_, other, false), 2);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(label_, "Seleccione ficheros a importar. Directorio" + other);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{
                "No se han encontrado bases de datos en el directorio " + other,
                "Ya existe una tabla con el nombre CLIENTES.\n\rDeberá eliminar la tabla antes de "
                "añadir otra con el mismo nombre"}));
  EXPECT_EQ(reports::DescribedTableNames(Aliases()),
            (std::vector<std::string>{"AGENTES", "CLIENTES", "FACTURAS", "ZONAS"}));
}

// The plain browse of an open table answers the record chosen.
TEST_F(DictionaryDialogsTest, PlainBrowseAnswersTheRowChosen) {
  Script script;
  script.WaitForDialog(" Tablas");
  ChooseIn(script, 101, 1, false);
  script.Press(IDOK);
  script.Start();
  const std::optional<uint32_t> chosen = TI_BROWSE(dict_->Alias(reports::kVTablas), "Tablas");
  EXPECT_TRUE(script.Finished());
  ASSERT_TRUE(chosen);
  // The answer is a record number and not a position in the list, so the table can be moved
  // straight to it. Field 1 is the first one, because fields count from one.
  Area(reports::kVTablas).GoTo(*chosen);
  EXPECT_EQ(xb::AllTrim(Area(reports::kVTablas).FieldGet(1).TextOr()), "FACTURAS");
}

// The object's data are listed with types and values; a picked text is shown.
TEST_F(DictionaryDialogsTest, InspectorShowsTheObjectsData) {
  std::string first;
  Script script;
  script.WaitForDialog(" Inspector").Do("read the first line", [&script, &first] {
    char text[512] = {};
    // The third line, at position 2, is expected to be cTitle: name, type and value parted by
    // tabs. The position depends on the order in which the object lists its data.
    SendDlgItemMessageA(script.Target(), 101, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
    first = text;
  });
  ChooseIn(script, 101, 2, false);
  // Accept shows the picked value in a box that has the name as its title and leaves the inspector
  // open, so cancel is needed to close it.
  script.Press(IDOK).Press(IDCANCEL);
  script.Start();
  TI_OBJECTINSPECTOR(*dict_);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(first, "cTitle\tC\tDiccionario");
  ASSERT_EQ(Texts(), std::vector<std::string>{"Diccionario"});
  EXPECT_EQ(boxes_.shown().back().title, std::optional<std::string>("cTitle"));
}

// A table's paths are listed; deleting a relation after its question takes its paths along.
TEST_F(DictionaryDialogsTest, PathsAreListedAndGoWithTheirRelation) {
  // The two relations form a chain from FACTURAS through CLIENTES to AGENTES. It gives FACTURAS
  // one direct and one indirect destination, and both are expected in the list.
  reports::RelationRow ab{"FACTURAS", "CODIGO", "CLIENTES", "CODIGO", "", "", 0, false};
  reports::RelationRow bc{"CLIENTES", "CODIGO", "AGENTES", "", "", "", 0, false};
  const std::string relations = dict_->Alias(reports::kVRelacion);
  const std::string paths = dict_->Alias(reports::kVRelTab);
  ASSERT_GE(reports::SaveRelation(relations, paths, ab, false, true), 0);
  ASSERT_GE(reports::SaveRelation(relations, paths, bc, false, true), 0);
  std::vector<std::string> listed;
  Script script;
  script.WaitForDialog(" Relaciones indirectas").Do("read the paths", [&script, &listed] {
    const int count =
        static_cast<int>(SendDlgItemMessageA(script.Target(), 101, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[128] = {};
      SendDlgItemMessageA(script.Target(), 101, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      listed.push_back(text);
    }
  });
  script.Press(IDCANCEL);
  script.Start();
  CheckInd(*dict_, "facturas");
  EXPECT_TRUE(script.Finished());
  // The order of the list is not part of the test, so the lines are sorted before they are
  // compared.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"FACTURAS\tAGENTES", "FACTURAS\tCLIENTES"}));

  GoToRow(reports::kVRelacion, "TABORIGEN", "CLIENTES");
  // The two answers are used in turn: the first call is told no and deletes nothing, and the
  // second is told yes.
  boxes_.Answer(2).Answer(1);
  EXPECT_FALSE(DelRelacion(*dict_));
  EXPECT_TRUE(DelRelacion(*dict_));
  EXPECT_EQ(Rows(reports::kVRelacion, {"TABORIGEN"}), std::vector<std::string>{"FACTURAS"});
  // The path from FACTURAS to AGENTES ran through the deleted relation, so it goes as well. Only
  // the direct path, which does not need that relation, is left.
  EXPECT_EQ(Rows(reports::kVRelTab, {"TABORIGEN", "TABDESTINO"}),
            std::vector<std::string>{"FACTURAS|CLIENTES"});
}

}  // namespace
}  // namespace reports_ui
