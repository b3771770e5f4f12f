// The listing launcher.
#include "users_ui/listing_launcher.h"

#include <windows.h>

#include <algorithm>
#include <any>
#include <cctype>

#include "access_map_parts.h"
#include "base/code_blocks.h"
#include "base/kept_position.h"
#include "base/process_state.h"
#include "base/text_lists.h"
#include "base/views.h"
#include "controls/tqztreeview.h"
#include "kit/font.h"
#include "kit/message_boxes.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "menus/tmenu.h"
#include "outside_calls.h"
#include "reports/report_access.h"
#include "reports/report_options.h"
#include "stock/timage_list.h"
#include "users_ui/layout_dialogs.h"
#include "users_ui/layout_wrappers.h"
#include "window/links.h"
#include "window/tdialog.h"
#include "window/window_table.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Shows the listings as a tree and runs the selected one. ARBOLDELISTADOS opens the table and the
// dialog, BuildLauncherTree fills the tree and a list of codes, and the button, the double click
// and the keys go through EXECLISTADO, which checks the selected code against that list and
// evaluates the record's FUNCION. The dialog's state sits in one shared object, which a static
// pointer keeps alive in preview mode after the call has returned. The closing work is done once,
// in bValid.
constexpr int kLauncherDialog = 20147;
constexpr int kLauncherTree = 100;
constexpr int kLauncherRun = 410, kLauncherExit = 411;
constexpr int kLauncherHidden[] = {412, 413, 414, 415, 416, 417, 418, 400, 91, 92, 93, 94};
// Marks a subcategory node. It is not a listing's code, so EXECLISTADO does not find it among the
// codes and runs nothing.
constexpr const char* kSubcategoryCargo = "\n\r";

std::string CargoText(const controls::TTVItemQZ& item) {
  // The pointer form of any_cast gives null for an empty or differently typed Cargo, where the
  // other form would throw; category nodes, which get no Cargo, thus read as empty text.
  const auto* text = std::any_cast<std::string>(&item.Cargo);
  return text ? *text : std::string();
}

// EnumChildWindows callback: stops at a child of the class "TWINOWN" or "TGRAPH", noting it.
BOOL CALLBACK FindListingWindow(HWND child, LPARAM data) {
  char name[64] = {};
  GetClassNameA(child, name, sizeof name);
  std::string upper(name);
  // The cast matters, since toupper is undefined for a negative char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "TWINOWN" || upper == "TGRAPH") {
    *reinterpret_cast<bool*>(data) = true;
    return FALSE;
  }
  return TRUE;
}

// Whether the window holds a descendant of the class "TWINOWN" or "TGRAPH".
bool HoldsListingWindow(HWND parent) {
  bool found = false;
  // The enumeration also reaches children of children. The answer travels through found, whose
  // address is valid because the call returns only when the walk is over.
  EnumChildWindows(parent, FindListingWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Carries the question in and the answer out through the callback's single LPARAM.
struct ToolWindowSearch {
  HWND main;
  bool found;
};

// EnumWindows callback: stops at a visible tool window owned by the search's main window.
BOOL CALLBACK FindToolWindow(HWND wnd, LPARAM data) {
  auto* s = reinterpret_cast<ToolWindowSearch*>(data);
  // The owner is compared, not the parent: floating tool windows are top-level windows, which
  // EnumWindows lists.
  if (GetWindow(wnd, GW_OWNER) == s->main && IsWindowVisible(wnd) &&
      (GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0) {
    s->found = true;
    return FALSE;
  }
  return TRUE;
}

// Whether a visible tool window is owned by the main window.
bool MainHoldsToolWindows(HWND main) {
  ToolWindowSearch search{main, false};
  EnumWindows(FindToolWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

// The answer tells whether the table has any row, not whether a node was added: rows that are all
// refused give true and an empty tree.
bool BuildLauncherTree(controls::TQZTreeView& view, xb::WorkArea& listings,
                       std::vector<std::string>& codes) {
  if (!listings.Used()) return false;
  const int selected = xb::Areas().CurrentArea();
  xb::Areas().Select(listings.number());
  xb::OrderSetFocus(listings, "Niveles");
  listings.GoTop();
  const bool any = !listings.Eof();
  std::shared_ptr<controls::TTVItemQZ> category_node, subcategory_node;
  std::string category, subcategory;
  bool first = true;
  for (; !listings.Eof(); listings.Skip(1)) {
    if (!MapExpressionHolds(base::FieldTrimmed(listings, "VISIBLE"))) continue;
    const std::string code = base::TRADUCE(base::FieldTrimmed(listings, "CODIGO"));
    const std::string level1 = base::FieldTrimmed(listings, "NIVEL1");
    const std::string level2 = base::FieldTrimmed(listings, "NIVEL2");
    // The category is noted even when access to it is refused, so the question is asked once per
    // category and not once per row. The first flag makes an empty NIVEL1 on the first row count
    // as a new category.
    if (first || !SameMapText(level1, category)) {
      first = false;
      category = level1;
      subcategory.clear();
      subcategory_node.reset();
      category_node.reset();
      if (YesUnlessRefused("TENGOACCESOACATEGORIALISTADO", {xb::Value(level1)})) {
        category_node = view.Add(base::TRADUCE(level1), 0, 1);
        // The row's code goes in here and again with its leaf. The repeats do no harm, as the list
        // only serves to tell whether a code is known.
        codes.push_back(code);
      }
    }
    if (!category_node) continue;  // a row whose category was not added adds nothing
    // A row without a subcategory hangs directly from its category, so the one before it is
    // forgotten.
    if (level2.empty()) {
      subcategory.clear();
      subcategory_node.reset();
    } else if (!SameMapText(level2, subcategory)) {
      // Noted before access is asked, so that the rows of a refused subcategory can be told from
      // rows that have none.
      subcategory = level2;
      subcategory_node.reset();
      if (YesUnlessRefused("TENGOACCESOASUBCATEGORIALISTADO", {xb::Value(level2)})) {
        subcategory_node = category_node->Add(base::TRADUCE(level2), 0, 1);
        subcategory_node->Cargo = std::string(kSubcategoryCargo);
        codes.push_back(code);
      }
    }
    if (!YesUnlessRefused("TENGOACCESOALISTADO", {xb::Value(code)})) continue;
    controls::TTVItemQZ& holder =
        !subcategory.empty() && subcategory_node ? *subcategory_node : *category_node;
    // With a refused subcategory, holder has fallen back on the category; leaving here keeps the
    // leaf from being added there.
    if (!subcategory.empty() && !subcategory_node) continue;  // its subcategory was not shown
    const auto leaf = holder.Add(base::TRADUCE(base::FieldTrimmed(listings, "TITULO")), 2);
    leaf->Cargo = code;
    codes.push_back(code);
  }
  xb::Areas().Select(selected);
  return any;
}

// True means that the launcher may close, not that a listing ran: a missing record, a refused
// permission or an empty FUNCION also give true. False is for a listing still on screen or a
// selection that is no listing.
bool EXECLISTADO(controls::TQZTreeView& view, const std::vector<std::string>& codes,
                 xb::WorkArea& listings, bool preview, bool check_open) {
  if (preview && check_open && LHAYLISTADOSENPANTALLA()) {
    kit::ShowBox(kit::BoxKind::Alert,
                 "Cierre el listado en pantalla o el gráfico antes de continuar",
                 std::string("Atención"));
    return false;
  }
  const std::shared_ptr<controls::TTVItemQZ> item = view.GetSelected();
  const std::string code = item ? CargoText(*item) : std::string();
  const bool known =
      !code.empty() && std::any_of(codes.begin(), codes.end(),
                                   [&](const std::string& c) { return SameMapText(c, code); });
  if (!known) {
    view.Refresh();
    return false;
  }
  // This object and the next live to the end of the function, through the Eval below, and are
  // destroyed in reverse order.
  const xb::AreaGuard selected(listings.number());
  const base::KeptPosition kept(listings);
  // Seek needs the order by code, while the tree was built on "Niveles".
  xb::OrderSetFocus(listings, "Codigo");
  if (listings.Seek(xb::Value(xb::AllTrim(code)))) {
    // Only the alias is passed, so the record found by Seek must still be the current one.
    if (reports::CACCESOLISTADO(listings.alias())) {
      const std::string function = base::FieldTrimmed(listings, "FUNCION");
      if (function.empty()) {
        M("Empty");
      } else if (const xb::CompiledBlockPtr block = base::STRTOCB(function)) {
        block->Eval();
      }
    } else {
      kit::ShowBox(kit::BoxKind::Stop, "No dispone de permisos para ejecutar este listado.",
                   std::string(" Atención"));
    }
  }
  return true;
}

// Looks first for tool windows owned by the main window, then inside each MDI child. False without
// the LLOOK10 look, a main window or an MDI client.
bool LHAYLISTADOSENPANTALLA() {
  if (!menus::LLOOK10()) return false;
  const std::shared_ptr<window::TWindow> main = window::WNDMAIN();
  if (!main || main->hWnd == nullptr) return false;
  if (MainHoldsToolWindows(main->hWnd)) return true;
  window::TWindow* client = window::Linked<window::DesktopLink>().MdiClient(*main);
  if (client == nullptr || client->hWnd == nullptr) return false;
  for (HWND child = GetWindow(client->hWnd, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (HoldsListingWindow(child)) return true;
  }
  return false;
}

void M(const std::string& text, const std::string& title) {
  kit::ShowBox(kit::BoxKind::Info, text,
               title.empty() ? std::nullopt : std::optional<std::string>(title));
}

// True on every path, so the answer does not tell whether a listing ran or the dialog was even
// shown.
bool ARBOLDELISTADOS(const LauncherArgs& args) {
  const int help = args.cTable == "Listados" ? 990909090 : 700022223;
  if (!YesUnlessRefused("LCHKMENU", {xb::Value(args.cOption)})) return true;
  base::VIEWBEGIN();
  std::string alias;
  base::VIEWADD(args.cTable, alias, {.chained = true, .folder = base::CPATHSTART()});
  const int view_number = base::NOPENVIEW();
  // Leaves before the option is marked, so there is nothing to undo.
  if (view_number == 0) return true;
  xb::WorkArea& listings = xb::OpenAreaOf(alias);
  xb::OrderSetFocus(listings, 1);
  // From here on the option stays marked until bValid takes the mark away, so later paths must go
  // through it.
  kit::Seam<OptionMark>::Get().Mark(args.cOption, true);

  // What lives while the dialog is open (a preview-mode dialog outlives this call).
  struct Launcher {
    std::shared_ptr<window::TDialog> dialog;
    std::shared_ptr<controls::TQZTreeView> tree;
    std::shared_ptr<stock::TImageList> images;
    std::vector<std::shared_ptr<menus::TBtnBmp>> buttons;
    std::vector<std::string> codes;
    int view = 0;
    bool closed = false;
  };
  auto state = std::make_shared<Launcher>();
  state->view = view_number;
  const std::shared_ptr<window::TWindow> main = window::WNDMAIN();
  state->dialog =
      window::TDialog::New({.cCaption = args.cTitle,
                            .cResName = kLauncherDialog,
                            .oWnd = main.get(),
                            .oFont = kit::TFont::New({.cFaceName = base::CFONTNAME(),
                                                      .nWidth = base::NFONTVSIZE(),
                                                      .nHeight = base::NFONTHSIZE() + 2}),
                            .nHelpId = help});
  // The handlers get plain pointers: a shared one would make the dialog hold the object that holds
  // the dialog, and neither would be freed.
  window::TDialog* raw = state->dialog.get();
  Launcher* launcher = state.get();
  // Copied because a preview dialog goes on after this call, when args may be gone.
  const bool preview = args.lPreview, check_open = args.lCheckOpen;
  auto run = [launcher, &listings, preview, check_open] {
    return EXECLISTADO(*launcher->tree, launcher->codes, listings, preview, check_open);
  };
  state->buttons.push_back(menus::TBtnBmp::ReDefine(kLauncherRun, {.cResName1 = "TI_RunInforme",
                                                                   .bAction =
                                                                       [run, raw](menus::TBtnBmp&) {
                                                                         // The launcher closes after a run, but stays open
                                                                         // when EXECLISTADO answers false, so another item
                                                                         // can be chosen.
                                                                         if (run()) raw->End(IDOK);
                                                                       },
                                                                   .oWnd = raw,
                                                                   .cPrompt = "Ejecutar",
                                                                   .cToolTip = "Ejecutar"}));
  state->buttons.push_back(menus::TBtnBmp::ReDefine(
      kLauncherExit, {.cResName1 = "PBMPEND1",
                      .bAction = [raw](menus::TBtnBmp&) { raw->End(IDCANCEL); },
                      .oWnd = raw,
                      .cPrompt = "Salir",
                      .cToolTip = "Salir"}));
  state->tree = controls::TQZTreeView::ReDefine(kLauncherTree, raw);
  state->tree->bLDblClick = [run, raw](int, int, WPARAM) {
    if (run()) raw->End(IDOK);
  };
  // J and Enter run the listing and leave the dialog open, unlike the button and the double click;
  // S leaves. True tells that the key was used.
  state->tree->bKeyChar = [run, raw](int key, LPARAM) {
    const int upper = std::toupper(key);
    if (upper == 'J' || key == VK_RETURN) {
      run();
      return true;
    }
    if (upper == 'S') {
      raw->End(IDCANCEL);
      return true;
    }
    return false;
  };
  // Closing, once: the graph origin cleared, the mark removed, the view closed, the pictures
  // ended when asked. A preview-mode launcher is kept alive here until then.
  static std::shared_ptr<Launcher> open_preview;
  if (preview) open_preview = state;
  // The handler is stored in the dialog that state owns, so it holds state weakly to avoid a
  // cycle.
  const std::weak_ptr<Launcher> weak = state;
  raw->bValid = [weak, option = args.cOption, end_objects = args.lEndObjects](window::TWindow&) {
    const std::shared_ptr<Launcher> closing = weak.lock();
    // bValid can be called a second time, by the last step of ARBOLDELISTADOS, and must then do
    // nothing.
    if (!closing || closing->closed) return true;
    // Set before the other steps, so a call made during the closing finds it already under way.
    closing->closed = true;
    reports::TI_LGRAFICOFROMDICT(true);
    kit::Seam<OptionMark>::Get().Mark(option, false);
    base::RESTOREVIEW(closing->view);
    if (end_objects && closing->images) closing->images->End();
    // Lets go of the preview launcher; closing still holds it until the handler ends.
    if (open_preview == closing) open_preview.reset();
    return true;
  };
  // Modal unless in preview mode, where Activate returns with the dialog still open.
  state->dialog->Activate(
      {.lModal = !preview, .bInit = [launcher, &listings, raw](window::TDialog& d) {
         for (int id : kLauncherHidden) {
           if (HWND control = GetDlgItem(d.hWnd, id)) ShowWindow(control, SW_HIDE);
         }
         launcher->images = stock::TImageList::New(16, 13);
         // The order gives the picture numbers used by BuildLauncherTree: 0 closed and 1 open for
         // categories and subcategories, 2 for a listing. White is masked out.
         for (const char* name : {"TRI_CERRADO", "TRI_ABIERTO", "TRI_INFORME"}) {
           if (launcher->images) launcher->images->AddMaskedResource(name, RGB(255, 255, 255));
         }
         if (launcher->images) launcher->tree->SetImageList(launcher->images);
         if (!BuildLauncherTree(*launcher->tree, listings, launcher->codes)) {
           kit::ShowBox(kit::BoxKind::Stop, "No existen listados.", std::string("Atención"));
           // The close is posted, not carried out here, so the init handler can finish first.
           PostMessageA(raw->hWnd, WM_CLOSE, 0, 0);
         }
         reports::TI_LGRAFICOFROMDICT(false, HandleValue(d.hWnd));
         launcher->tree->SetFocus();
         // A Windows init handler that sets the focus itself answers false, so that the default
         // focus is not put in its place.
         return false;
       }});
  if (!preview && raw->bValid) raw->bValid(*raw);  // a modal dialog that closed otherwise
  return true;
}

// Makes these functions callable by name. Add takes a function as it is; Register is used where
// arguments may be missing or of another type and must be sorted out first.
void RegisterLayoutFunctions(xb::FunctionRegistry& registry) {
  registry.Add("ENTORNO", &ENTORNO);
  registry.Add("LHAYLISTADOSENPANTALLA", &LHAYLISTADOSENPANTALLA);
  registry.Add("NMDITOP", &NMDITOP);
  registry.Add("NMDILEFT", &NMDILEFT);
  registry.Add("NMDIBOTTOM", &NMDIBOTTOM);
  registry.Add("NMDIRIGHT", &NMDIRIGHT);
  registry.Register("M", [](std::span<const xb::Value> args) {
    auto text = [&](size_t n) {
      // A missing or non-text argument becomes empty text, so M can be called with no title or
      // nothing at all.
      return n < args.size() && args[n].IsText() ? std::string(args[n].AsText()) : std::string();
    };
    M(text(0), text(1));
    return xb::Value();
  });
  registry.Register("ARBOLDELISTADOS", [](std::span<const xb::Value> args) {
    LauncherArgs launcher;
    // Leaves the default of LauncherArgs alone when the argument is missing or not logical. With
    // only the first and third given, lPreview and cOption are set and cTable keeps its default.
    auto flag = [&](size_t n, bool& into) {
      if (n < args.size() && args[n].IsLogical()) into = args[n].AsLogical();
    };
    auto text = [&](size_t n, std::string& into) {
      if (n < args.size() && args[n].IsText()) into = std::string(args[n].AsText());
    };
    flag(0, launcher.lPreview);
    text(1, launcher.cTable);
    text(2, launcher.cOption);
    text(3, launcher.cTitle);
    flag(4, launcher.lEndObjects);
    flag(5, launcher.lCheckOpen);
    return xb::Value(ARBOLDELISTADOS(launcher));
  });
}

}  // namespace users_ui
