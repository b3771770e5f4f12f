// The listing access map.
#include "users_ui/access_map_dialogs.h"

#include <algorithm>

#include "base/code_blocks.h"
#include "base/process_state.h"
#include "base/views.h"
#include "controls/browse_bitmaps.h"
#include "controls/tlink_list.h"
#include "controls/tsay.h"
#include "controls/twbrowse.h"
#include "kit/font.h"
#include "kit/message_boxes.h"
#include "outside_calls.h"
#include "reports/report_access.h"
#include "stock/tbutton.h"
#include "users_ui/layout_wrappers.h"
#include "users/user_look.h"
#include "window/tdialog.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

constexpr int kListingMapDialog = 20047;
constexpr int kListingMapHelpId = 999000007;
constexpr int kMapList = 100;
constexpr int kMapTitle = 101;
constexpr int kGrantAll = 400, kDenyAll = 401, kGrantOne = 402, kDenyOne = 403;
constexpr int kMapFont = 710, kMapSave = 510, kMapClose = 520, kMapHelp = 540;
constexpr COLORREF kMapNavy = 8388608;

std::string ListingField(xb::WorkArea& area, const char* name) {
  const int pos = area.FieldPos(name);
  return pos ? xb::AllTrim(area.FieldGet(pos).TextOr()) : std::string();
}

bool SameText(std::string_view a, std::string_view b) {
  return xb::Upper(xb::AllTrim(a)) == xb::Upper(xb::AllTrim(b));
}

// An expression of the table: empty is true; otherwise its value must be a logical true.
bool ExpressionHolds(const std::string& text) {
  if (text.empty()) return true;
  const xb::CompiledBlockPtr block = base::STRTOCB(text);
  if (!block) return false;
  const xb::Value value = block->Eval();
  return value.IsLogical() && value.AsLogical();
}

const char* LeafBitmap(bool allowed) { return allowed ? "BmpEnable" : "BmpDisable"; }

bool MapAllows(const std::vector<users::ListingMapEntry>& map, const std::string& code) {
  const auto entry = std::find_if(map.begin(), map.end(),
                                  [&](const users::ListingMapEntry& e) { return SameText(e.code, code); });
  return entry != map.end() && entry->allowed;
}

}  // namespace

AccessTree BuildListingMapTree(xb::WorkArea& listings,
                               const std::vector<users::ListingMapEntry>& map) {
  AccessTree built;
  if (!listings.Used()) return built;
  const int selected = xb::Areas().CurrentArea();
  xb::Areas().Select(listings.number());
  xb::OrderSetFocus(listings, "Niveles");
  built.tree = controls::TREEBEGIN("TI_Abierto", "TI_Cerrado");
  std::string category, subcategory;
  int depth = 0;            // sub-trees begun below the root: 1 the category's, 2 the subcategory's
  bool has_category = false;
  listings.GoTop();
  while (!listings.Eof()) {
    const std::string code = ListingField(listings, "CODIGO");
    if (YesUnlessRefused("TENGOACCESOALISTADO", {xb::Value(code)}) &&
        ExpressionHolds(ListingField(listings, "VISIBLE"))) {
      const std::string level1 = ListingField(listings, "NIVEL1");
      const std::string level2 = ListingField(listings, "NIVEL2");
      if (!has_category || !SameText(level1, category)) {
        for (; depth > 0; --depth) controls::TREEEND();
        controls::_TREEITEM(level1, "TI_Abierto", "TI_Cerrado");
        category = level1;
        subcategory.clear();
        has_category = true;
      }
      if (!level2.empty() && !SameText(level2, subcategory)) {
        if (depth == 2) {
          controls::TREEEND();
          depth = 1;
        }
        if (depth == 0) {
          controls::TREEBEGIN("TI_Abierto", "TI_Cerrado");
          depth = 1;
        }
        controls::_TREEITEM(level2, "TI_Abierto", "TI_Cerrado");
        subcategory = level2;
      }
      const int wanted = subcategory.empty() ? 1 : 2;
      while (depth < wanted) {
        controls::TREEBEGIN("TI_Abierto", "TI_Cerrado");
        ++depth;
      }
      const auto leaf =
          controls::_TREEITEM(ListingField(listings, "TITULO"), LeafBitmap(MapAllows(map, code)));
      if (leaf) built.codes[leaf.get()] = code;
    }
    listings.Skip(1);
  }
  for (; depth > 0; --depth) controls::TREEEND();
  controls::TREEEND();
  if (!built.tree || !built.tree->oFirst) built.tree.reset();
  xb::Areas().Select(selected);
  return built;
}

bool USRLISTADOS(window::TWindow* caller, std::string_view user_alias, const std::string& table,
                 const std::string& title) {
  std::string user;
  if (const int area = xb::Areas().AreaOfAlias(user_alias)) {
    user = ListingField(xb::Areas().Area(area), "CCODIGO");
  }
  if (user == reports::kSupervisor) {
    kit::ShowBox(kit::BoxKind::Stop, "El Supervisor no es configurable", std::string(" Acceso denegado"));
    return false;
  }
  base::VIEWBEGIN();
  std::string alias;
  base::VIEWADD(table, alias, {.mode = "EXCLUSIVE", .chained = true, .folder = base::CPATHSTART()});
  const int view = base::NOPENVIEW();
  if (view == 0) return true;
  xb::WorkArea& listings = xb::Areas().Area(xb::Areas().AreaOfAlias(alias));
  xb::OrderSetFocus(listings, 1);
  std::vector<users::ListingMapEntry> map = users::ReadListingMap(
      listings, [&](xb::WorkArea&) { return reports::CACCESOLISTADO(alias, {}, false, user); });
  AccessTree built = BuildListingMapTree(listings, map);
  if (!built.tree) {
    kit::ShowBox(kit::BoxKind::Stop, "No existen listados.", std::string(" Atención"));
    base::RESTOREVIEW(view);
    return true;
  }

  auto dialog = window::TDialog::New(
      {.cCaption = title,
       .cResName = kListingMapDialog,
       .oFont = kit::TFont::New({.cFaceName = base::CFONTNAME(),
                                 .nWidth = base::NFONTVSIZE(),
                                 .nHeight = base::NFONTHSIZE()}),
       .nHelpId = kListingMapHelpId});
  window::TDialog* raw = dialog.get();
  controls::BrowseArgs list_args;
  list_args.aHeaders = {"Arbol desglose de listados"};
  std::shared_ptr<controls::TWBrowse> list = CONFBRWREDEFINE(kMapList, raw, list_args);
  list->nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
  list->nClrForeFocus = GetSysColor(COLOR_HIGHLIGHTTEXT);
  list->SetTree(built.tree);
  auto title_font = kit::TFont::New({.cFaceName = "ARIAL", .nWidth = 8, .nHeight = 28, .lBold = true});
  auto title_label = controls::TSay::ReDefine(
      kMapTitle, raw, {.bText = [title] { return xb::Value(title); }, .nClrText = kMapNavy, .oFont = title_font});

  // The selected leaf's code when the map holds it.
  auto selected_code = [&]() -> std::string {
    const auto* const* node = std::any_cast<controls::TTreeItem*>(&list->Cargo);
    if (node == nullptr || *node == nullptr) return {};
    const auto found = built.codes.find(*node);
    return found == built.codes.end() ? std::string() : found->second;
  };
  const xb::Value enabled = controls::XLOADBITMAP(nullptr, xb::Value(LeafBitmap(true)));
  const xb::Value disabled = controls::XLOADBITMAP(nullptr, xb::Value(LeafBitmap(false)));
  auto repaint_leaves = [&] {
    for (const auto& [item, code] : built.codes) {
      auto* leaf = const_cast<controls::TTreeItem*>(item);
      leaf->hBmpOpen = leaf->hBmpClose = MapAllows(map, code) ? enabled : disabled;
    }
    list->Refresh();
  };
  auto set_every = [&](bool allowed) {
    users::SetEveryListing(map, allowed);
    repaint_leaves();
  };
  auto set_one = [&](bool allowed) {
    if (users::SetListing(map, selected_code(), allowed)) repaint_leaves();
  };
  bool save = false;
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  auto bind = [&](int id, std::function<void()> action, bool cancel = false) {
    buttons.push_back(stock::TButton::ReDefine(
        id, raw, {.bAction = [action](stock::TButton&) { action(); }, .lCancel = cancel}));
  };
  bind(kGrantAll, [&] { set_every(true); });
  bind(kDenyAll, [&] { set_every(false); });
  bind(kGrantOne, [&] { set_one(true); });
  bind(kDenyOne, [&] { set_one(false); });
  bind(kMapFont, [&] { SELFON(*list); });
  bind(kMapSave, [&] {
    save = true;
    raw->End(IDOK);
  });
  bind(kMapClose, [&] { raw->End(IDCANCEL); }, true);
  bind(kMapHelp, [&] { SendMessageA(raw->hWnd, WM_KEYDOWN, VK_F1, 0); });
  dialog->Activate({.lCentered = true});

  if (save) users::SaveListingMap(listings, map, user);
  list->cAlias.clear();
  base::RESTOREVIEW(view);
  built.tree->End();
  if (caller != nullptr) {
    caller->Refresh();
    caller->SetFocus();
  }
  return true;
}

}  // namespace users_ui
