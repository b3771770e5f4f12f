// What the report designer's screen tests share: the report data functions registered, the report
// object opened over a test folder, the delivered copies made, a report with columns written into
// the folder's dictionary tables; the fixture with every dictionary table made and indexed, rows
// added by field name, the live rows of one report read back, and the steps that reach the
// controls of the report dialog's pages by id.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "base/process_state.h"
#include "base/table_access.h"
#include "kit/testing/script.h"
#include "report_screens_test_support.h"
#include "reports/dictionary_reindex.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/testing/designer_rows_text.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/work_area.h"

namespace reports_ui::testing {

using kit::testing::Script;

// Registers the report data functions once for the process.
void RegisterDesignerFunctions();

// The report object of the folder with its dictionary open; nullptr when it did not open.
std::unique_ptr<reports::TInforme> OpenDesigner(const std::string& folder);

// DInfo1..DInfo8 created in the folder in their formats, with their tags.
void MakeDeliveredCopies(const std::string& folder);

// Appends one row (fields by name) to a dictionary table of the folder.
using DesignRowAdder = std::function<void(
    std::string_view table, const std::vector<std::pair<std::string, xb::Value>>& fields)>;

// One column of a test report: title, type, printed, formula (a formula makes it calculated).
using TestColumn = std::tuple<std::string, std::string, bool, std::string>;

// The report R1 ("Uno", titled "Clientes por saldo", one line per record, the user 05 may change
// it) over the visible table CLIENTES ("Clientes"), with the columns Colum1, Colum2... on line 1,
// 10 wide, 11 apart.
void AddColumnReport(const DesignRowAdder& add_row, const std::vector<TestColumn>& columns);

// The control of that id anywhere under the window (the report dialog's pages are child dialogs).
inline HWND ControlUnder(HWND root, int id) {
  struct Search {
    int id;
    HWND found = nullptr;
  } search{id};
  EnumChildWindows(
      root,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetDlgCtrlID(child) != s->id) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline void SetUnder(Script& script, int id, const std::string& text) {
  script.Do("set " + std::to_string(id), [&script, id, text] {
    SetWindowTextA(ControlUnder(script.Target(), id), text.c_str());
  });
}

class DesignerScreensTest : public ReportScreensTest {
 protected:
  DesignerScreensTest() {
    RegisterDesignerFunctions();
    for (const reports::DictTable& table : reports::DictionaryTables())
      EXPECT_TRUE(xb::DbfTable::Create(reports::TablePath(Folder(), table.name), table.fields))
          << table.name;
    EXPECT_TRUE(reports::DICTREINDEX(Folder(), true));
    base::CCODUSER("05");
  }
  ~DesignerScreensTest() override {
    informe_.reset();
    base::CCODUSER("00");
  }
  std::string Folder() const { return folder_.Folder(); }

  void AddRow(std::string_view table, const Row& fields) const {
    ASSERT_TRUE(base::LNETUSE(reports::TablePath(Folder(), table),
                              {.exclusive = true, .alias = "NuevaFila"}));
    xb::WorkArea& area = xb::Areas().Current();
    ASSERT_TRUE(area.AppendBlank());
    for (const auto& [name, value] : fields)
      ASSERT_TRUE(area.FieldPut(area.FieldPos(name), value)) << name;
    area.Close();
  }
  void Open() {
    informe_ = OpenDesigner(Folder());
    ASSERT_TRUE(informe_);
  }
  std::vector<std::string> Rows(int slot, std::string_view code,
                                const std::vector<std::string>& fields) const {
    return reports::testing::DesignRows(informe_->Alias(slot), code, fields);
  }

  // The report R1 ("Uno", category CAT1) the user 05 may change.
  void AddEditableReport() const {
    AddRow("Informes", {{"INFORME", xb::Value("R1")},
                        {"CATEGORIA", xb::Value("CAT1")},
                        {"TABLAMAST", xb::Value("CLIENTES")},
                        {"DESCRIPC", xb::Value("Uno")},
                        {"INFMASTER", xb::Value("R1")},
                        {"LINEASR", xb::Value(1)},
                        {"ACCESO1", xb::Value("052")}});
    AddRow("Categor", {{"CATEGORIA", xb::Value("CAT1")}, {"INFDOC", xb::Value("I")}});
  }

  // The report R1 ("Uno") over the clients, the user 05 may change: the column Nombre and the
  // calculated column Doble (Colum1*2); the clients' field Saldo offered.
  void AddTwoColumnReport() const {
    AddRow("Campos", {{"TABLA", xb::Value("CLIENTES")},
                      {"CAMPO", xb::Value("SALDO")},
                      {"TIPO", xb::Value("N")},
                      {"LONGITUD", xb::Value(12)},
                      {"DECIMAL", xb::Value(2)},
                      {"DESCRIPC", xb::Value("Saldo")},
                      {"VISIBLE", xb::Value("S")},
                      {"ANCHOMAX", xb::Value(12)}});
    AddColumnReport([this](std::string_view table, const Row& fields) { AddRow(table, fields); },
                    {{"Nombre", "C", true, ""}, {"Doble", "N", true, "Colum1*2"}});
  }

  bool SeekReportForTest(std::string_view code) const {
    xb::WorkArea& informes = *xb::AreaOf(informe_->Alias(reports::kVInformes));
    xb::OrderSetFocus(informes, 1);
    return informes.Seek(xb::Value(reports::CodeKey(code)));
  }

  std::unique_ptr<reports::TInforme> informe_;
};

// A button of a page of the report dialog pressed: the command posted to the page.
inline void PressUnder(Script& script, int id) {
  script.Do("press " + std::to_string(id), [&script, id] {
    HWND button = ControlUnder(script.Target(), id);
    PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  });
}

// The text of a control of a page of the report dialog, read into `text`.
inline void ReadUnder(Script& script, int id, std::string& text) {
  script.Do("read " + std::to_string(id), [&script, id, &text] {
    char read[300] = {};
    GetWindowTextA(ControlUnder(script.Target(), id), read, sizeof read);
    text = read;
  });
}

}  // namespace reports_ui::testing
