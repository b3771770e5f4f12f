// The explorer bar's tables: the panel catalogue "dashbrd" and the chosen arrangement "confdsh"
// of the start folder, and the loading of a panel from its catalogue entry.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "base/code_blocks.h"
#include "base/process_state.h"
#include "base/product_info.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "desktop/explorer_bar.h"
#include "desktop/menu_rights.h"
#include "dashboard/propagating_errors.h"
#include "window/tdialog.h"
#include "window/window_persistence.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/error.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace desktop {
namespace {

constexpr const char* kExplorerFavourites = "Favoritos de usuario";
// Load puts this key in panel 1. LoadPanel builds the information page for it when the catalogue
// has no row with that key.
constexpr const char* kExplorerInfoKey = "99999";

// One flag for the whole process, set by Load and read through LISLOADINGPANEL.
bool& ExplorerLoadingFlag() {
  static bool loading = false;
  return loading;
}

std::string ExplorerLower(std::string_view text) {
  // Both sides of a title comparison pass through here, so padding and letter case do not matter.
  return xb::CollationTable::Current().Lower(xb::AllTrim(text));
}

// Opens a table of the start folder shared for up to 3 seconds under the alias; the catalogue's
// index is erased first so that it is built again.
bool OpenExplorerTable(const std::string& cName, const std::string& cAlias, bool lEraseIndex) {
  const std::string path = base::CPATHSTART() + cName;
  // The result is not checked: with no index file there is nothing to erase, and the table is
  // opened either way.
  if (lEraseIndex) DeleteFileA((path + ".cdx").c_str());
  return base::LNETUSE(path, {.seconds = 3, .alias = cAlias});
}

// The text of a field value as the tables hold keys: trimmed text, a number as its digits.
std::string ExplorerValueText(const xb::Value& value) {
  if (value.IsText()) return xb::AllTrim(value.AsText());
  if (value.IsNumber()) {
    char digits[32];
    // Numbers are padded to five digits so that they equal keys held as text: 12 becomes "00012".
    // Longer numbers keep all their digits.
    std::snprintf(digits, sizeof digits, "%05.0f", value.AsNumber());
    return digits;
  }
  return "";
}

bool ExplorerKeyIsDigits(const std::string& cKey) {
  // An empty key fails. The characters are taken as unsigned because isdigit is undefined for
  // negative values.
  return !cKey.empty() &&
         std::all_of(cKey.begin(), cKey.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The catalogue row of a key.
struct ExplorerRow {
  std::string action, title;
  bool editable = false;
};

std::optional<ExplorerRow> FindExplorerRow(const std::string& cKey) {
  const xb::AreaGuard keep;
  if (!OpenExplorerTable("dashbrd", "cOpciones", true)) return std::nullopt;
  auto& table = xb::Areas().Current();
  const int item = table.FieldPos("ITEM"), msg = table.FieldPos("MSG"),
            action = table.FieldPos("ACTION"), editable = table.FieldPos("EDITABLE");
  std::optional<ExplorerRow> row;
  // A field position of 0 means the column is missing. Without these three no row is looked for,
  // whereas a missing EDITABLE merely makes the row not editable.
  if (item && msg && action) {
    for (table.GoTop(); !table.Eof(); table.Skip()) {
      // The first row with the key wins; later duplicates are not reached.
      if (ExplorerValueText(table.FieldGet(item)) != cKey) continue;
      const xb::Value flag = editable ? table.FieldGet(editable) : xb::Value();
      row = ExplorerRow{xb::AllTrim(table.FieldGet(action).AsText()),
                        xb::AllTrim(table.FieldGet(msg).AsText()), flag.IsTrue()};
      break;
    }
  }
  // The row holds copies of the texts, so the table can be closed before it is returned.
  table.Close();
  return row;
}

// The version and revision the information page names: from the product record the year
// (2004 + its offset) and the release in two digits, else "2010" and "01".
struct ExplorerVersion {
  std::string cVersion = "2010";
  std::string cRevision = "01";
};

ExplorerVersion ExplorerVersionTexts() {
  ExplorerVersion version;
  if (const std::optional<base::ProductRecord> record = base::ProductRecordNow()) {
    char year[16], release[16];
    // An offset of 6 with release 3 gives "2010" and "03".
    std::snprintf(year, sizeof year, "%4d", 2004 + record->nAnno);
    std::snprintf(release, sizeof release, "%02d", record->nRelease);
    version.cVersion = year;
    version.cRevision = release;
  }
  return version;
}

}  // namespace

// True while Load fills the whole bar, so code run by a panel's expression can ask for it.
// Reloading one panel through its button does not set it.
bool LISLOADINGPANEL() { return ExplorerLoadingFlag(); }

// ---- Default ----

void TExplorerBar::Default() {
  {
    // This block closes the catalogue before Load starts, because loading a panel opens it again
    // and erases its index first.
    const xb::AreaGuard keep;
    if (OpenExplorerTable("dashbrd", "cOpciones", true)) {
      auto& table = xb::Areas().Current();
      const int item = table.FieldPos("ITEM"), msg = table.FieldPos("MSG"),
                action = table.FieldPos("ACTION");
      if (item && msg && action) {
        bool present = false;
        std::string last;
        for (table.GoTop(); !table.Eof(); table.Skip()) {
          const std::string title = ExplorerLower(table.FieldGet(msg).AsText());
          // A row with the short title is renamed in place under a record lock, and so keeps its
          // key and action.
          if (title == "favoritos" && base::LNETRECLOCK(3)) {
            table.FieldPut(msg, xb::Value(std::string(kExplorerFavourites)));
            table.Unlock();
            present = true;
          } else if (title == ExplorerLower(kExplorerFavourites)) {
            present = true;
          }
          // After the loop this is the key of the last row in table order, not necessarily the
          // highest; it stays empty for an empty table.
          last = ExplorerValueText(table.FieldGet(item));
        }
        if (!present && base::LNETRECADD(3)) {
          char next[16];
          // The new key follows the last one: "00041" is read as 41 and gives "00042", and an
          // empty table gives "00001". Base 10 is stated so that leading zeros do not make the
          // number octal.
          std::snprintf(next, sizeof next, "%05ld", std::strtol(last.c_str(), nullptr, 10) + 1);
          table.FieldPut(item, xb::Value(std::string(next)));
          table.FieldPut(msg, xb::Value(std::string(kExplorerFavourites)));
          // The empty brackets are where LoadPanel inserts its arguments: with key 00042 the code
          // run is Favoritos(.T.,.F.,00042).
          table.FieldPut(action, xb::Value(std::string("Favoritos()")));
          table.Unlock();
        }
        table.Commit();
      }
      table.Close();
    }
  }
  if (!lSimulacion) Load();
}

// ---- Load ----

void TExplorerBar::Load() {
  // The earlier value is put back at the end, so a Load started within another does not clear the
  // flag too soon.
  const bool wasLoading = ExplorerLoadingFlag();
  ExplorerLoadingFlag() = true;
  std::vector<xb::Value> values;
  {
    // The settings are copied out and the table is closed before the panels are loaded, since each
    // of those opens the catalogue.
    const xb::AreaGuard keep;
    if (OpenExplorerTable("confdsh", "cConfig", false)) {
      auto& table = xb::Areas().Current();
      table.GoTop();
      if (!table.Eof() && table.table()) {
        const int count = static_cast<int>(table.table()->FieldCount());
        for (int i = 1; i <= count; ++i) values.push_back(table.FieldGet(i));
      }
      table.Close();
    }
  }
  // Clearing destroys the panels, so the numbers that refer to them are reset with it. nCurPanels
  // must start at 0 because AddPanel counts it up.
  aItems.clear();
  nMaximizado = 0;
  nPanelActive = 0;
  nCurPanels = 0;
  // Four panels are made whatever the style; those beyond the style's count stay without content
  // and are parked by LayOut.
  for (int i = 0; i < 4; ++i) AddPanel();
  // Without a readable confdsh only the information page shows.
  int style = values.empty() || !values[0].IsNumber() ? 1 : static_cast<int>(values[0].AsNumber());
  // A style outside 1 to 8 falls back to 1, as a missing or non-numeric one does.
  if (style < 1 || style > 8) style = 1;
  nDashStyle = style;
  nCurPanels = ExplorerPanelCount(style);
  // Columns count from 1; one beyond the end of the record gives an empty key.
  const auto key = [&values](size_t n) {
    return n <= values.size() ? ExplorerValueText(values[n - 1]) : std::string();
  };
  LoadPanel(1, kExplorerInfoKey);
  // Column 1 holds the style and panel 1 has a fixed key, so panel 2 takes its key from column 3,
  // panel 3 from column 4 and so on.
  for (int panel = 2; panel <= nCurPanels; ++panel) LoadPanel(panel, key(panel + 1));
  LayOut();
  Refresh(false);
  ExplorerLoadingFlag() = wasLoading;
}

// ---- LoadPanel ----

void TExplorerBar::ShowURL(const std::string& cUrl) {
  kit::Seam<ExplorerWebLink>::Get().ShowPage(*this, cUrl);
}

void TExplorerBar::LoadPanel(int nPanel, const std::string& cKey, bool lConfig) {
  // Without this right the method returns before it touches the panel, so a panel just made by
  // Load stays empty.
  if (CACCESOMENU("ReloadDsh") != "2") return;
  if (nPanel < 1 || nPanel > static_cast<int>(aItems.size())) return;
  // The reference is used to the end of the method, so nothing run in between, the panel's own
  // expression included, may remove the panel.
  TPanelBar& panel = *aItems[nPanel - 1];
  auto& web = kit::Seam<ExplorerWebLink>::Get();
  const std::string key = xb::AllTrim(cKey);

  // The values of the information page.
  const ExplorerVersion version = ExplorerVersionTexts();
  const std::string product =
      base::HookSupplied(base::kHookProduct)
          ? DashboardProductName(xb::AllTrim(base::CallHook(base::kHookProduct).AsText()))
          : std::string();
  char drive[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, drive);
  // The offline page is looked for on the drive of the current directory, or on C when that
  // directory cannot be read.
  const std::string offline =
      std::string(1, drive[0] ? drive[0] : 'C') + ":\\velmora\\qzpanel\\noconex.html";
  const auto webChild = [&](const std::string& cUrl) {
    std::string flags;
    // The tests run from cheapest to slowest: an empty address, the connection state, then a real
    // request that may wait for its timeout. If one fails, the offline page is shown instead.
    const bool online = !cUrl.empty() && LINTERNETCONNECTION(flags) && web.OpenUrl(cUrl);
    return web.ShowPage(*this, online ? cUrl : offline);
  };

  // The previous child ends, a dialog's valid clause set to accept first.
  if (panel.oChild) {
    panel.oChild->bValid = nullptr;
    // A child whose window is already gone has no handle and only needs to be released.
    if (panel.oChild->hWnd) DestroyWindow(panel.oChild->hWnd);
    panel.oChild.reset();
  }

  std::shared_ptr<window::TWindow> child;
  std::string title;
  bool configurable = false;
  // The catalogue comes first: a row with the information key would take the place of the built-in
  // page.
  if (const std::optional<ExplorerRow> row = FindExplorerRow(key)) {
    title = row->title;
    configurable = row->editable;
    const std::string lower = ExplorerLower(row->action);
    if (lower.find(".htm") != std::string::npos || lower.find("http:") != std::string::npos ||
        lower.find("res:") != std::string::npos) {
      // The lower-case copy serves the test alone; the address is passed on as written, since
      // letter case can matter in it.
      child = webChild(row->action);
    } else {
      std::string text = row->action;
      bool failed = false;
      if (const size_t open = text.find('('); open != std::string::npos) {
        // The key goes in as a number: only a key of digits is inserted into the code.
        failed = !ExplorerKeyIsDigits(key);
        std::string arguments = std::string(".T.,") + (lConfig ? ".T.," : ".F.,") + key;
        const size_t next = text.find_first_not_of(' ', open + 1);
        // A comma is added only when the action has arguments of its own: with key 00012,
        // Ventas(5) becomes Ventas(.T.,.F.,00012,5), while Ventas() gets no trailing comma. An
        // action without brackets is run as it stands.
        if (next != std::string::npos && text[next] != ')') arguments += ",";
        text.insert(open + 1, arguments);
      }
      xb::Value result;
      if (!failed) {
        try {
          // The trap lasts for this block only, so that an error in the expression arrives here as
          // an exception and ends in the empty panel.
          const PropagatingErrors trap;
          result = base::STRTOCB(text)->Eval();
        } catch (const xb::ErrorException&) {
          failed = true;
        } catch (const std::exception&) {
          failed = true;
        }
      }
      if (failed) {
        // The hook is optional. The child stays null on this path, and the empty panel below takes
        // its place.
        if (base::HookSupplied("LSETDIRECTOAFICHERO")) {
          base::CallHook("LSETDIRECTOAFICHERO", {xb::Value(false)});
        }
      } else {
        child = window::WindowOf(result);
      }
    }
  } else if (key == kExplorerInfoKey) {
    title = "Información";
    const std::string host = DashboardHost();
    // Without a host the address is empty, which makes webChild show the offline page.
    const std::string url =
        host.empty() ? std::string()
                     : "http:\\\\" + host + "/dashboard/default.asp?producto=" + product +
                           "&linea=EL&version=" + version.cVersion +
                           "&revision=" + version.cRevision + "&tec=Vexo&zona=1";
    child = webChild(url);
  }

  // A dialog the expression made but did not show is activated non-modally.
  const auto dialog = std::dynamic_pointer_cast<window::TDialog>(child);
  if (dialog && !dialog->hWnd) dialog->Activate({.lModal = false});
  // Unknown keys, failed expressions and children without a window all end here, so the code below
  // has a child to work with.
  if (!child || !child->hWnd) {
    title = "Panel no disponible";
    child = PANELVACIO();
  }
  if (child->hWnd) {
    // Replacing the whole style removes caption, border and WS_VISIBLE, so the window stays hidden
    // until it is placed. WS_CHILD must be set before SetParent makes it a child of the bar.
    SetWindowLongPtrA(child->hWnd, GWL_STYLE, WS_CHILD);
    SetParent(child->hWnd, hWnd);
  }
  // A child without a client window gets a blank one; the empty panel already has its own.
  if (child->oClient.expired()) CLIENTEVACIO(*child);

  panel.cTitle = title;
  panel.cClave = key;
  panel.nPanel = nPanel;
  panel.oChild = child;
  // Both callbacks load the same panel again; they differ in lConfig, which reaches the expression
  // as its second argument, .F. for reloading and .T. for configuring.
  panel.bBtnAction = [this](int n, const std::string& k) { LoadPanel(n, k, false); };
  panel.bConfig = [this](int n, const std::string& k, bool) { LoadPanel(n, k, true); };
  panel.lConfigurable = configurable;
  // The rectangle stays the same; moving after oChild is set gives the new child its place.
  panel.Move(panel.aRect);
  // While another panel is maximized, the new child is left hidden.
  const bool shown = nMaximizado == 0 || nMaximizado == nPanel;
  // The comparison matters when a dialog failed to get a window: child is then the empty panel,
  // which takes the ordinary path below.
  if (dialog && child == dialog) {
    // Its own start ran when it was activated; it shows like any child.
    ShowWindow(dialog->hWnd, shown ? SW_SHOWNA : SW_HIDE);
    return;
  }
  if (child->bInit) child->bInit(*child);
  if (shown && child->hWnd) ShowWindow(child->hWnd, SW_SHOWNA);
}

}  // namespace desktop
