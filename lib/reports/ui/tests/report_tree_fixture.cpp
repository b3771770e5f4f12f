#include <commctrl.h>

#include "base/process_state.h"
#include "base/table_access.h"
#include "desktop/menu_rights.h"
#include "report_tree_test_support.h"
#include "reports/dict_qz.h"
#include "reports/dictionary_tables.h"

namespace reports_ui::testing {
namespace {

// The buffer starts zeroed, so an item that cannot be read gives an empty text; longer texts are
// cut to fit its 256 bytes.
std::string TreeItemText(HWND tree, HTREEITEM item) {
  char text[256] = {};
  TVITEMA info{};
  info.mask = TVIF_TEXT;
  info.hItem = item;
  info.pszText = text;
  info.cchTextMax = sizeof text;
  TreeView_GetItem(tree, &info);
  return text;
}

// Walks the siblings and goes down into each before the next, so the list has the order of a fully
// expanded tree. Each level adds two blanks: a category "Ventas" is followed by "  Clientes" for
// its child.
void CollectTreeTexts(HWND tree, HTREEITEM item, const std::string& indent,
                      std::vector<std::string>& into) {
  for (; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
    into.push_back(indent + TreeItemText(tree, item));
    CollectTreeTexts(tree, TreeView_GetChild(tree, item), indent + "  ", into);
  }
}

// Searches in the same order and compares the text without indentation. If a text occurs twice,
// the upper one is found.
HTREEITEM FindTreeText(HWND tree, HTREEITEM item, const std::string& text) {
  for (; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
    if (TreeItemText(tree, item) == text) return item;
    if (HTREEITEM found = FindTreeText(tree, TreeView_GetChild(tree, item), text)) return found;
  }
  return nullptr;
}

}  // namespace

// Notes the run first, then plays the caller's side of the tree protocol. With keep_running the
// tree stays disabled as during a long run, and the stored pointer lets the test give it back
// later. Without a tree only the note is made.
void RecordingRuns::RunFromTree(reports::TInforme&, std::string_view code, RunningTree* running) {
  runs.emplace_back(code);
  tree = running;
  if (running == nullptr) return;
  running->DisableForRun();
  if (!keep_running) running->RestoreAfterRun();
}

bool RecordingRuns::RunDirect(reports::TInforme&, std::string_view code, int view,
                              std::string_view alias, std::string_view title) {
  // Joins the arguments in one string, such as "INF,2,CLI,Title", so a test compares a whole call
  // at once.
  direct.push_back(std::string(code) + "," + std::to_string(view) + "," + std::string(alias) + "," +
                   std::string(title));
  return true;
}

// Records the menu instead of showing it, so nothing waits for a click. Greyed items get a
// trailing "-", so a test sees the enabled state along with the text.
int ScriptedMenus::Choose(HMENU menu, HWND) {
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    items.push_back(std::string(text) + ((state & MF_GRAYED) != 0 ? "-" : ""));
  }
  shown.push_back(items);
  // With no answer queued the result is 0, as when a menu is closed without a choice. Otherwise
  // each call uses up one answer.
  if (answers.empty()) return 0;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

// Uses EXPECT because the fatal checks of the test library cannot be used in a constructor.
ReportTreeTest::ReportTreeTest() {
  for (const reports::DictTable& table : reports::DictionaryTables()) {
    EXPECT_TRUE(xb::DbfTable::Create(reports::TablePath(Folder(), table.name), table.fields))
        << table.name;
  }
  base::CCODUSER("00");
  reports::TDictQZ::lDebug = false;
}

// Puts the process-wide values back so that the next test does not inherit them.
ReportTreeTest::~ReportTreeTest() {
  reports::TDictQZ::lDebug = false;
  desktop::ResetSlots(false);
}

// Opens the table exclusively under a fixed alias and closes it again, which frees both the file
// and the alias for the next call. A failed check returns before the close.
void ReportTreeTest::AddRow(std::string_view table, const Fields& fields) const {
  const std::string dbf = reports::TablePath(Folder(), table);
  ASSERT_TRUE(base::LNETUSE(dbf, {.exclusive = true, .alias = "FilaNueva"})) << dbf;
  xb::WorkArea& area = xb::Areas().Current();
  ASSERT_TRUE(area.AppendBlank());
  for (const auto& [name, value] : fields) {
    const int pos = area.FieldPos(name);
    ASSERT_NE(pos, 0) << name;
    ASSERT_TRUE(area.FieldPut(pos, value)) << name;
  }
  area.Close();
}

void ReportTreeTest::AddCategory(const std::string& code, const std::string& description,
                                 const std::string& visible) const {
  AddRow("Categor", {{"CATEGORIA", xb::Value(code)},
                     {"DESCRIPC", xb::Value(description)},
                     {"INFDOC", xb::Value("I")},
                     {"PRODUCTOS", xb::Value(visible)}});
}

void ReportTreeTest::AddSubcategory(const std::string& category, const std::string& code,
                                    const std::string& description,
                                    const std::string& visible) const {
  AddRow("SubCat", {{"CATEGORIA", xb::Value(category)},
                    {"SUBCAT", xb::Value(code)},
                    {"DESCRIPC", xb::Value(description)},
                    {"PRODUCTOS", xb::Value(visible)}});
}

void ReportTreeTest::AddReport(const std::string& code, const std::string& category,
                               const std::string& subcategory, const std::string& description,
                               const Fields& more) const {
  Fields fields = {{"INFORME", xb::Value(code)},       {"CATEGORIA", xb::Value(category)},
                   {"SUBCAT", xb::Value(subcategory)}, {"DESCRIPC", xb::Value(description)},
                   {"INFMASTER", xb::Value(code)},     {"TABLAMAST", xb::Value("CLIENTES")}};
  // Extra fields come last and AddRow writes in order, so one that repeats a field above replaces
  // its value.
  fields.insert(fields.end(), more.begin(), more.end());
  AddRow("Informes", fields);
}

// Clears the slots first, so the one made here is the only one set. Slot 1 is found at index 0.
void ReportTreeTest::MenuAccess(char access) {
  desktop::ResetSlots(false);
  ASSERT_TRUE(desktop::EnsureSlot(1));
  desktop::MenuSlots()[0].name = "Informes";
  desktop::MenuSlots()[0].access = access;
}

std::vector<std::string> ReportTreeTest::TreeTexts(HWND tree) {
  std::vector<std::string> texts;
  CollectTreeTexts(tree, TreeView_GetRoot(tree), "", texts);
  return texts;
}

// The result tells whether the text was found, not whether the control accepted the selection.
bool ReportTreeTest::SelectText(HWND tree, const std::string& text) {
  HTREEITEM item = FindTreeText(tree, TreeView_GetRoot(tree), text);
  if (item == nullptr) return false;
  TreeView_SelectItem(tree, item);
  return true;
}

}  // namespace reports_ui::testing
