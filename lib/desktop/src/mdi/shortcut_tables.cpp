/*
 * Keeps a user's shortcuts and option menus in DBF tables and loads them into the controls of the
 * left panel. ReadShortcuts copies a template table to a per-user table on first use, can write a
 * new order into it, and returns entries whose select action calls LOADVMENU. LOADACCESOS puts the
 * visible entries on the bar, and LOADVMENU turns the option rows of one code into menu items. The
 * table names, both controls and the panel title sit in one shared state: names remembered by one
 * load are the defaults of the next, and the controls must be set before a load can fill them.
 */
#include "desktop/shortcut_tables.h"

#include <algorithm>
#include <utility>

#include "base/code_blocks.h"
#include "base/named_fields.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "controls/tcolors.h"
#include "controls/tvitem.h"
#include "desktop/main_layout.h"
#include "desktop/menu_rights.h"
#include "kit/message_boxes.h"
#include "menus/toutlookbar.h"
#include "menus/tvmenu.h"
#include "window/twindow.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace desktop {
namespace {

constexpr const char* kNoShortcutTable = "No existe la tabla de opciones de menu";
// MakeUserTable copies these by name, so a field that either table lacks is passed over.
constexpr const char* kCopiedFields[] = {"CODOPT", "IMGGREAT", "IMGSMALL", "NHELP",
                                         "ACTION", "LVISIBLE", "ORDEN",    "OPTION"};

// Table names are held without folder or extension; CPATHSTART() and ".dbf" are added at each use.
struct ShortcutState {
  std::string shortcut_table;
  std::string menu_table;
  std::shared_ptr<menus::TOutlookBar> bar;
  std::shared_ptr<menus::TVMenu> vmenu;
  std::string title;
};

ShortcutState& Shortcuts() {
  static ShortcutState state;
  return state;
}

// An empty result means the table has no such field, which differs from a stored false. The
// callers fall back to false, so a missing LVISIBLE hides a shortcut while a missing INHABILITA
// disables nothing.
std::optional<bool> RowLogical(xb::WorkArea& table, const char* field) {
  const int pos = table.FieldPos(field);
  if (pos <= 0) return std::nullopt;
  const xb::Value value = table.FieldGet(pos);
  return value.IsTrue();
}

// Opens the table shared in a new area under the alias; the area, or nullptr when it failed.
xb::WorkArea* OpenShared(const std::string& path, const char* alias) {
  if (!base::_DBUSEAREA(true, path, alias, true)) return nullptr;
  // The open has just made the new area current, so this must directly follow it; another open in
  // between would yield the wrong table.
  return &xb::Areas().Current();
}

// Writes the fields of the current record under its lock; false when it cannot be locked.
bool WriteLocked(xb::WorkArea& table, std::initializer_list<std::pair<const char*, xb::Value>> f) {
  // The lock call takes no table, so the one passed in has to be the current area; callers open it
  // just before.
  if (!base::LNETRECLOCK()) return false;
  for (const auto& [name, value] : f) {
    if (const int pos = table.FieldPos(name); pos > 0) table.FieldPut(pos, value);
  }
  table.Unlock();
  return true;
}

// Makes the user's table from the template: its structure and a copy of its rows.
bool MakeUserTable(const std::string& templatePath, const std::string& userPath) {
  // The template goes first because its structure defines the new file. Opening the target then
  // changes the current area, so the copy loop addresses both tables through their pointers.
  xb::WorkArea* source = OpenShared(templatePath, "VAccesos");
  if (!source) {
    kit::ShowBox(kit::BoxKind::Stop, "No se pudo abrir el fichero " + templatePath, "Atención");
    return false;
  }
  const auto specs = source->Struct();
  if (!xb::DbfTable::Create(userPath + ".dbf", specs)) {
    source->Close();
    kit::ShowBox(kit::BoxKind::Stop, "No se pudo acceder al fichero " + userPath);
    return false;
  }
  xb::WorkArea* target = OpenShared(userPath, "AccesUsr");
  if (!target) {
    source->Close();
    kit::ShowBox(kit::BoxKind::Stop, "No se pudo acceder al fichero " + userPath);
    return false;
  }
  source->GoTop();
  // Rows are appended in the template's record order. GETORIGINALORDEN depends on that, as later
  // reordering changes ORDEN values and leaves the records where they are.
  while (!source->Eof()) {
    if (!target->AppendBlank()) break;
    for (const char* field : kCopiedFields) {
      const int from = source->FieldPos(field), to = target->FieldPos(field);
      if (from > 0 && to > 0) target->FieldPut(to, source->FieldGet(from));
    }
    source->Skip(1);
  }
  target->Unlock();
  target->Close();
  source->Close();
  return true;
}

// The text is compiled once, here, and the block lives in the returned closure, so a call just
// evaluates it. Empty text becomes ".t.", which gives rows without an action something harmless to
// run.
std::function<void()> CompiledText(const std::string& text) {
  return [block = base::STRTOCB(text.empty() ? ".t." : text)] { block->Eval(); };
}

void SetPanelTitle(const std::string& cTitle) {
  // The title is stored even while no panel exists, so one created later can still read it through
  // LeftPanelTitle.
  Shortcuts().title = cTitle;
  if (window::TWindow* panel = OPANELLEFT(); panel && panel->hWnd) panel->Refresh();
}

// The shortcut table path; "" after the missing-table message.
std::string ExistingShortcutTable(const std::string& cTable) {
  const std::string name = cTable.empty() ? Shortcuts().shortcut_table : cTable;
  const std::string path = base::CPATHSTART() + name;
  // The empty name is tested separately because the path would otherwise consist of the folder
  // alone.
  if (name.empty() || !xb::FileExists(path + ".dbf")) {
    kit::ShowBox(kit::BoxKind::Stop, kNoShortcutTable);
    return {};
  }
  return path;
}

// Carries ORDEN beside the shortcut so that AGETMENUACCESOS can sort by it before dropping it.
struct ShortcutRowData {
  menus::Shortcut shortcut;
  int nOrden = 0;
};

// Returns rows in record order. An empty optional means the table was missing or would not open,
// and the user has been told; an empty vector means a table without rows.
std::optional<std::vector<ShortcutRowData>> ShortcutRowsOf(const std::string& cTable) {
  const std::string path = ExistingShortcutTable(cTable);
  if (path.empty()) return std::nullopt;
  const xb::AreaGuard keep;
  xb::WorkArea* table = OpenShared(path, "VAccesos");
  if (!table) {
    kit::ShowBox(kit::BoxKind::Stop, "No se pudo abrir el fichero " + path, "Atención");
    return std::nullopt;
  }
  std::vector<ShortcutRowData> rows;
  table->GoTop();
  while (!table->Eof()) {
    rows.push_back(
        {{base::FieldText(*table, "OPTION"), RowLogical(*table, "LVISIBLE").value_or(false),
          base::FieldTrimmed(*table, "IMGSMALL")},
         base::FieldInt(*table, "ORDEN")});
    table->Skip(1);
  }
  table->Close();
  return rows;
}

}  // namespace

std::string ShortcutTableName() { return Shortcuts().shortcut_table; }
std::string OptionMenuTableName() { return Shortcuts().menu_table; }

std::string PanelTitleOf(const std::string& cCaption) {
  const std::string text = xb::AllTrim(cCaption);
  // Without this return, substr(1) on an empty string would throw.
  if (text.empty()) return text;
  // "VENTAS DIARIAS" becomes "Ventas diarias". The first character keeps its case, and blanks
  // right after it are lost: "A BC" gives "Abc".
  return text.substr(0, 1) + xb::AllTrim(xb::Lower(text.substr(1)));
}

// Empty names stand for the remembered ones. The result is empty when the template is missing or a
// table cannot be created or opened; otherwise it holds hidden rows too, leaving the caller to
// filter on lVisible.
std::optional<std::vector<ShortcutEntry>> ReadShortcuts(
    const std::string& cTable, const std::string& cMenuTable,
    const std::vector<menus::Shortcut>* aOrder) {
  const std::string templateName = cTable.empty() ? Shortcuts().shortcut_table : cTable;
  const std::string templatePath = base::CPATHSTART() + templateName;
  if (templateName.empty() || !xb::FileExists(templatePath + ".dbf")) {
    kit::ShowBox(kit::BoxKind::Stop, kNoShortcutTable);
    return std::nullopt;
  }
  const xb::AreaGuard keep;
  const std::string userName = "MenOpt" + base::CCODUSER();
  const std::string userPath = base::CPATHSTART() + userName;
  // The copy is made once per user. Rows added to the template afterwards do not reach a user
  // table that already exists.
  if (!xb::FileExists(userPath + ".dbf") && !MakeUserTable(templatePath, userPath)) {
    return std::nullopt;
  }
  const std::string menuTable = cMenuTable.empty() ? Shortcuts().menu_table : cMenuTable;
  // From here the default name is the user's table. A later call with an empty cTable therefore
  // finds that table as its own template, and no copy is made.
  Shortcuts().shortcut_table = userName;
  Shortcuts().menu_table = menuTable;
  xb::WorkArea* table = OpenShared(userPath, "VAccesos");
  if (!table) {
    kit::ShowBox(kit::BoxKind::Stop, "No se pudo abrir el fichero " + userPath, "Atención");
    return std::nullopt;
  }
  if (aOrder) {
    // Each wanted caption is matched against the trimmed OPTION and the first matching row gets
    // its 1-based place, so the third caption is stored as ORDEN 3. Captions without a row are
    // skipped, and rows absent from the list keep their old ORDEN and visibility.
    for (size_t k = 0; k < aOrder->size(); ++k) {
      const menus::Shortcut& wanted = (*aOrder)[k];
      table->GoTop();
      while (!table->Eof() && base::FieldTrimmed(*table, "OPTION") != wanted.cCaption)
        table->Skip(1);
      if (table->Eof()) continue;
      WriteLocked(*table, {{"ORDEN", xb::Value(static_cast<double>(k + 1))},
                           {"LVISIBLE", xb::Value(wanted.lVisible)}});
    }
  }
  std::vector<ShortcutEntry> entries;
  table->GoTop();
  while (!table->Eof()) {
    ShortcutEntry entry;
    entry.cOption = base::FieldText(*table, "OPTION");
    entry.cImgGreat = base::FieldTrimmed(*table, "IMGGREAT");
    entry.cImgSmall = base::FieldTrimmed(*table, "IMGSMALL");
    entry.bAction = CompiledText(base::FieldTrimmed(*table, "ACTION"));
    // Code, menu name and caption are captured by value because the entry outlives both the open
    // table and this call.
    entry.bSelect = [code = base::FieldTrimmed(*table, "CODOPT"), menuTable,
                     caption = PanelTitleOf(entry.cOption)] {
      LOADVMENU(code, menuTable);
      SetPanelTitle(caption);
    };
    entry.lVisible = RowLogical(*table, "LVISIBLE").value_or(false);
    entry.nOrden = base::FieldInt(*table, "ORDEN");
    entries.push_back(std::move(entry));
    table->Skip(1);
  }
  table->Close();
  // Stable, so rows sharing an ORDEN stay in record order: values 2, 1, 1 come out as second,
  // third, first.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.nOrden < b.nOrden; });
  return entries;
}

// Takes the rows whose CODOPT starts with cCodOpt: "01" picks "01" and "0103", and an empty code
// picks all rows. A table that is missing or fails to open gives an empty list without a message.
std::vector<OptionRow> ReadOptionRows(const std::string& cCodOpt, const std::string& cMenuTable) {
  std::string path = base::CPATHSTART() + cMenuTable;
  if (cMenuTable.empty() || !xb::FileExists(path + ".dbf")) path = base::CPATHSTART() + "MenuAct";
  // What is remembered is the name as passed, even when MenuAct is read in its place.
  Shortcuts().menu_table = cMenuTable;
  std::vector<OptionRow> rows;
  if (!xb::FileExists(path + ".dbf")) return rows;
  const xb::AreaGuard keep;
  if (!base::_DBUSEAREA(true, path, "VMenu", true, true)) return rows;
  xb::WorkArea& table = xb::Areas().Current();
  table.GoTop();
  while (!table.Eof()) {
    if (base::FieldTrimmed(table, "CODOPT").starts_with(cCodOpt)) {
      OptionRow row;
      // The clamp keeps the cast within the enum: a stored 7 is read as 3, and -1 as 0.
      row.nType = static_cast<OptionRowType>(std::clamp(base::FieldInt(table, "TIPOITEM"), 0, 3));
      row.cItem = base::FieldTrimmed(table, "ITEM");
      row.cImage = base::FieldTrimmed(table, "IMAGEN");
      row.bAction = CompiledText(base::FieldTrimmed(table, "ACTION"));
      const std::string acceso = base::FieldTrimmed(table, "ACCESO"),
                        name = base::FieldTrimmed(table, "NAME");
      const std::string key = !acceso.empty() ? acceso : name;
      // INHABILITA wins over any right. An option with just a NAME asks for its right at each call
      // and is enabled by anything but "0". Other rows need level "2", or no key at all. So level
      // "1" enables an option known by NAME but disables one that has ACCESO.
      if (RowLogical(table, "INHABILITA").value_or(false)) {
        row.bEnabled = [] { return false; };
      } else if (row.nType == OptionRowType::kOption && acceso.empty() && !name.empty()) {
        row.bEnabled = [name] { return CACCESOMENU(name) != "0"; };
      } else {
        // Evaluated once while reading, so a change of rights shows up in these rows after the
        // next load.
        const bool full = key.empty() || CACCESOMENU(key) == "2";
        row.bEnabled = [full] { return full; };
      }
      rows.push_back(std::move(row));
    }
    table.Skip(1);
  }
  table.Close();
  return rows;
}

void LOADVMENU(const std::string& cCodOpt, const std::string& cMenuTable) {
  // Runs before the control is checked, so the menu table name is remembered even when no menu
  // control is set.
  std::vector<OptionRow> rows = ReadOptionRows(cCodOpt, cMenuTable);
  menus::TVMenu* vmenu = OVMENU();
  if (!vmenu) return;
  const auto colours = controls::OCOLOR();
  controls::VItemList items;
  for (OptionRow& row : rows) {
    controls::VItemArgs args;
    args.cCaption = row.cItem;
    switch (row.nType) {
      case OptionRowType::kGroup:
        args.lGroup = true;
        args.lNoHilite = true;
        if (colours) args.nClrPane = colours->nClrGroup();
        break;
      case OptionRowType::kOption:
        args.cImage = row.cImage;
        args.nLString = row.cImage.empty() ? 42 : 20;
        if (!row.cImage.empty()) args.nLeftImg = 16;
        // The row's closures take no arguments and the control passes its item, hence the
        // wrappers. They copy the closures because rows ends with this function.
        args.bAction = [action = row.bAction](controls::TVItem&) { action(); };
        args.bWhen = [enabled = row.bEnabled](controls::TVItem&) { return enabled(); };
        break;
      case OptionRowType::kSeparator:
        args.nHeight = 1;
        args.nLString = 20;
        if (colours) args.nClrPane = colours->nClrSep();
        break;
      case OptionRowType::kSpacer:
        args.nHeight = 5;
        args.nLString = 20;
        break;
    }
    controls::TVItem::New(&items, args);
  }
  vmenu->SetItems(items);
}

// Returns false when the look or panel is absent or the tables cannot be read. Without a bar it
// still returns true, since ReadShortcuts has by then updated the table and the remembered names.
bool LOADACCESOS(const std::string& cTable, const std::string& cMenuTable,
                 const std::vector<menus::Shortcut>* aOrder) {
  if (!base::LLOOK07() || !OPANELLEFT()) return false;
  const auto entries = ReadShortcuts(cTable, cMenuTable, aOrder);
  if (!entries) return false;
  menus::TOutlookBar* bar = OACCESOS();
  if (!bar) return true;
  // The bar is emptied here just for a new order. On other paths the entries are added to what it
  // holds, so a caller that reloads must reset it first, as HIDESHOWACCESO does.
  if (aOrder) bar->Reset();
  for (const ShortcutEntry& entry : *entries) {
    if (!entry.lVisible) continue;
    bar->AddItem(
        entry.cOption, entry.cImgGreat, entry.cImgSmall,
        [action = entry.bAction](int) { action(); }, [select = entry.bSelect](int) { select(); });
  }
  bar->AdjustToVisibles();
  bar->Refresh();
  bar->SetnOption(1);
  bar->Click();
  // Read after the option is set, so the title follows the bar's own text.
  SetPanelTitle(PanelTitleOf(bar->GetText()));
  return true;
}

// Stores the flag in the remembered table, then rebuilds the whole bar from it. A caption that
// matches no row changes nothing in the table, but the bar is still reloaded and the result is
// true.
bool HIDESHOWACCESO(const std::string& cOption, bool lVisible) {
  if (!base::LLOOK07()) return false;
  const std::string path = ExistingShortcutTable("");
  if (path.empty()) return false;
  {
    // This block closes the table and ends the guard before LOADACCESOS opens the same file again.
    const xb::AreaGuard keep;
    xb::WorkArea* table = OpenShared(path, "VAccesos");
    if (!table) return false;
    table->GoTop();
    while (!table->Eof() && base::FieldTrimmed(*table, "OPTION") != cOption) table->Skip(1);
    if (!table->Eof()) WriteLocked(*table, {{"LVISIBLE", xb::Value(lVisible)}});
    table->Close();
  }
  if (menus::TOutlookBar* bar = OACCESOS()) bar->Reset();
  LOADACCESOS();
  return true;
}

// Relies on record order, so ORDEN is ignored, and marks all shortcuts visible. Nothing is written
// until the list comes back through LOADACCESOS as aOrder.
std::optional<std::vector<menus::Shortcut>> GETORIGINALORDEN() {
  auto rows = ShortcutRowsOf("");
  if (!rows) return std::nullopt;
  std::vector<menus::Shortcut> list;
  for (auto& row : *rows) {
    row.shortcut.lVisible = true;
    list.push_back(std::move(row.shortcut));
  }
  return list;
}

std::optional<std::vector<menus::Shortcut>> AGETMENUACCESOS(const std::string& cTable) {
  auto rows = ShortcutRowsOf(cTable);
  if (!rows) return std::nullopt;
  std::stable_sort(rows->begin(), rows->end(),
                   [](const auto& a, const auto& b) { return a.nOrden < b.nOrden; });
  std::vector<menus::Shortcut> list;
  for (auto& row : *rows) list.push_back(std::move(row.shortcut));
  return list;
}

// The pointer is borrowed from the shared state; do not keep it across SETACCESOS or
// ResetShortcutTables, which drop that reference.
menus::TOutlookBar* OACCESOS() { return Shortcuts().bar.get(); }
void SETACCESOS(std::shared_ptr<menus::TOutlookBar> oBar) { Shortcuts().bar = std::move(oBar); }
menus::TVMenu* OVMENU() { return Shortcuts().vmenu.get(); }
void SETVMENU(std::shared_ptr<menus::TVMenu> oMenu) { Shortcuts().vmenu = std::move(oMenu); }
std::string LeftPanelTitle() { return Shortcuts().title; }

namespace {

// Adapts the functions above to the store interface. A failed read becomes an empty list, so its
// users cannot tell it from a table without rows.
class TableStore final : public menus::ShortcutStore {
 public:
  std::vector<menus::Shortcut> AGetMenuAccesos() override {
    return AGETMENUACCESOS().value_or(std::vector<menus::Shortcut>{});
  }
  void HideShowAcceso(const std::string& cCaption, bool lVisible) override {
    HIDESHOWACCESO(cCaption, lVisible);
  }
  std::vector<menus::Shortcut> GetOriginalOrden() override {
    return GETORIGINALORDEN().value_or(std::vector<menus::Shortcut>{});
  }
  void LoadAccesos(const std::vector<menus::Shortcut>& aOrder) override {
    LOADACCESOS("", "", &aOrder);
  }
  menus::TOutlookBar* OAccesos() override { return OACCESOS(); }
};

}  // namespace

menus::ShortcutStore& TableShortcutStore() {
  static TableStore store;
  return store;
}

// Forgets names, controls and title together, so the next load needs explicit table names and both
// controls set again.
void ResetShortcutTables() { Shortcuts() = ShortcutState{}; }

}  // namespace desktop
