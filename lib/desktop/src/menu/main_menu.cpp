/*
 * Builds the program's main menu from a table, one row at a time, and answers questions about the
 * access to its options. OMENUINIT and RELOADMENU prepare the slots and the shared state, then a
 * MenuBuild walks the records in order, adding items to the menu builder's open level and storing
 * each entry under a numbered slot. The slots hold names, access marks, images and action texts,
 * while the items run parallel to them in this file's state. LCHKMENU later checks an option by
 * name and tells the user when it is refused.
 */
#include "desktop/main_menu.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/code_blocks.h"
#include "base/migration_marker.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "desktop/menu_rights.h"
#include "desktop/users_permissions.h"
#include "desktop/window_menu_link.h"
#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "users/login_state.h"
#include "window/twindow.h"
#include "window/window_persistence.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace desktop {
namespace {

// The entry at index pos - 1 of items belongs to the slot at the same index of MenuSlots. It is
// null where a slot has no item, as for a row that closes a popup.
struct MainMenuState {
  std::shared_ptr<menus::TMenu> menu;
  std::vector<std::shared_ptr<menus::TMenuItem>> items;
  std::vector<std::string> top_prompts;
};

MainMenuState& MenuState() {
  static MainMenuState state;
  return state;
}

// Stores an entry in every slot at `pos` (growing the slots as needed).
void StoreMenuEntry(int pos, const std::shared_ptr<menus::TMenuItem>& item, std::string name,
                    char access, std::optional<std::string> image,
                    std::optional<std::string> action) {
  // If no slot can be had at this position the entry is not recorded, though its item is already
  // in the menu.
  if (!EnsureSlot(pos)) return;
  auto& slot = MenuSlots()[pos - 1];
  slot.name = std::move(name);
  slot.access = access;
  // An absent image or action leaves the slot's present text alone, whereas an empty string
  // overwrites it.
  if (image) slot.image = std::move(*image);
  if (action) slot.action = std::move(*action);
  auto& items = MenuState().items;
  // The slots may just have grown, so items must follow before it is indexed.
  if (items.size() < MenuSlots().size()) items.resize(MenuSlots().size());
  items[pos - 1] = item;
  if (item) {
    // The slot reads the item's state at the moment of asking, not a copy from the build. The
    // closures also share ownership, so the item lives as long as the slot refers to it.
    slot.item = SlotItemState{[item] { return item->lChecked; }, [item] { return item->lActive; }};
  } else {
    slot.item.reset();
  }
}

menus::MenuAction RunCommand(WindowCommand command) {
  // The link is fetched when the option is chosen, so the menu can be built before the window side
  // is connected.
  return [command](menus::TMenuItem&) { WindowLink().Run(command); };
}

// An action that calls a function of another part by name.
menus::MenuAction CallByName(std::string name, std::vector<xb::Value> args = {}) {
  // The name is looked up at the click, so the function need not be registered when the menu is
  // built.
  return [name = std::move(name), args = std::move(args)](menus::TMenuItem&) {
    xb::Functions().Call(name, std::span<const xb::Value>(args));
  };
}

// An action that talks to the hosted desktop program: nothing when none is hosted.
menus::MenuAction DashboardAction(std::string text) {
  // The text is compiled once, during the build, but the presence of the desktop program is tested
  // at each click, since it may come or go in between.
  return [block = base::STRTOCB(text)](menus::TMenuItem&) {
    if (!base::HookSupplied("ODASHBOARD")) return;
    if (base::CallHook("ODASHBOARD").IsNil()) return;
    block->Eval();
  };
}

menus::MenuAction CompiledAction(const std::string& text) {
  // An empty text gives an empty action, not a block that evaluates nothing.
  if (text.empty()) return {};
  return [block = base::STRTOCB(text)](menus::TMenuItem&) { block->Eval(); };
}

// The image arguments of a row's DISK: a bitmap file when it exists, else a resource name.
void SetMenuImage(menus::MenuItemArgs& args, const std::string& disk) {
  if (disk.empty()) return;
  // The file is looked for during the build. A bitmap that appears later is not noticed until the
  // menu is built again.
  if (xb::FileExists(disk)) {
    args.cBmpFile = disk;
  } else {
    args.cResName = disk;
  }
}

// One entry of the window menu: what the user sees, the action with its help number, and the name
// under which the entry is stored in its slot.
struct BuiltIn {
  const char* prompt;
  const char* message;
  menus::MenuAction action;
  int help_id;
  const char* name;
};

// Serves for a single build, because its level counters and the next built-in slot start from
// their initial values and are not reset.
class MenuBuild {
 public:
  explicit MenuBuild(const MenuRequest& request) : request_(request) {}

  std::shared_ptr<menus::TMenu> Run() {
    auto bar = menus::MENUBEGIN();
    const bool built = ReadTable();
    while (menus::MenuLevels() > 1) menus::MENUEND();  // an unbalanced table leaves levels open
    // Closes the bar itself, the one level that the loop above leaves open.
    menus::MENUEND();
    SetBuildFailed(!built);
    // open_levels_ is the number of opening rows less the closing ones, so three openings and two
    // closings report 1. The menu is returned all the same.
    if (built && open_levels_ != 0) {
      kit::ShowBox(kit::BoxKind::Stop,
                   "Se han quedado abiertos: " + std::to_string(open_levels_) + " menus",
                   "Error en construcción de Menus");
    }
    return bar;
  }

 private:
  bool ReadTable() {
    std::string path = base::CPATHSTART() + request_.table;
    if (!xb::FileExists(path + ".Dbf")) {
      // If the requested table does not exist, the one named "Menu" is used; without either the
      // build counts as failed.
      path = base::CPATHSTART() + "Menu";
      if (!xb::FileExists(path + ".Dbf")) return false;
    }
    if (!PermissionString()) return false;
    // Opening the menu table changes the current work area, and the guard is there to keep the
    // caller's.
    const xb::AreaGuard keep;
    // Order 0 reads the records in their natural sequence. Row depends on it, because popups open
    // and close by the position of their rows.
    if (!base::LNETUSE(path, {.seconds = 3, .alias = "MenuTree", .order = 0})) return false;
    xb::WorkArea& table = xb::Areas().Current();
    // Record r uses slot r + 1, so the built-in entries must start after both the last record's
    // slot and the permission string. With 400 records and a shorter string, the table reaches
    // slot 401 and the first built-in entry takes 402.
    builtin_next_ = std::max<int>(kPermissionLength, static_cast<int>(table.RecCount()) + 1) + 1;
    table.GoTop();
    while (!table.Eof()) {
      Row(table);
      table.Skip(1);
    }
    table.Close();
    return true;
  }

  static std::string Text(xb::WorkArea& table, const char* field) {
    const int pos = table.FieldPos(field);
    // A field missing from the table reads as empty, and Number and Logical likewise give 0 and
    // false, so a table without some columns still loads.
    if (pos <= 0) return {};
    const xb::Value value = table.FieldGet(pos);
    return value.IsText() ? xb::AllTrim(value.AsText()) : std::string();
  }
  static int Number(xb::WorkArea& table, const char* field) {
    const int pos = table.FieldPos(field);
    return pos <= 0 ? 0 : static_cast<int>(table.FieldGet(pos).NumberOr(0));
  }
  static bool Logical(xb::WorkArea& table, const char* field) {
    const int pos = table.FieldPos(field);
    if (pos <= 0) return false;
    const xb::Value value = table.FieldGet(pos);
    return value.IsTrue();
  }

  // Turns one record into menu entries by its TIPOMENU: 0 opens a popup, 1 is an option, 2 an item
  // without text, 3 closes a popup, 4 places the window menu and 5 the help menu. Other values are
  // ignored.
  void Row(xb::WorkArea& table) {
    const int row = static_cast<int>(table.RecNo());
    // Records count from 1, so the first row lands in slot 2 and no table row uses slot 1.
    const int pos = row + 1;
    const std::string name = Text(table, "NAME");
    const std::string prompt = Text(table, "ITEM");
    const std::string disk = Text(table, "DISK");
    const std::string message = Text(table, "MSG");
    const std::string action = Text(table, "ACTION");
    const int type = Number(table, "TIPOMENU");
    const RowRights rights = RowAccess(row, true);
    switch (type) {
      case 0: {
        menus::MenuItemArgs args{
            .cPrompt = prompt, .cMsg = message, .lActive = true, .bAction = CompiledAction(action)};
        SetMenuImage(args, disk);
        // The item goes in before MENUBEGIN, because the new level hangs from the item added last.
        auto item = menus::MENUADDITEM(args);
        StoreMenuEntry(pos, item, name, rights.access, disk, std::string());
        menus::MENUBEGIN();
        // Only popups that sit directly on the bar are listed as top-level prompts.
        if (depth_ == 0) MenuState().top_prompts.push_back(prompt);
        ++open_levels_;
        ++depth_;
        break;
      }
      case 1: {
        // The option is active when the user's rights allow it and INHABILITA is not true; either
        // one alone can disable it.
        menus::MenuItemArgs args{.cPrompt = prompt,
                                 .cMsg = message,
                                 .lChecked = Logical(table, "MARK"),
                                 .lActive = rights.enabled && !Logical(table, "INHABILITA"),
                                 .bAction = CompiledAction(action),
                                 .nVKState = Number(table, "ACELERA1"),
                                 .nHelpId = Number(table, "NHELP")};
        // Set only when the table gives a key, so that other options keep the default of the
        // arguments.
        if (const int key = Number(table, "ACELERA2"); key != 0) args.nVirtKey = key;
        SetMenuImage(args, disk);
        auto item = menus::MENUADDITEM(args);
        StoreMenuEntry(pos, item, name, rights.access, disk, action);
        break;
      }
      case 2: {
        auto item = menus::MENUADDITEM({});
        // Such an item gets a slot only if it has a name and that name is not yet known.
        if (!name.empty() && ExactPosition(name) == 0) {
          StoreMenuEntry(pos, item, name, rights.access, std::string(), std::nullopt);
        }
        break;
      }
      case 3:
        if (depth_ > 0) menus::MENUEND();  // with no popup open there is nothing to close
        --open_levels_;
        --depth_;
        if (!name.empty() && ExactPosition(name) == 0) {
          // There is no item to store for a closing row, and the slot's image and action texts
          // stay as they are.
          StoreMenuEntry(pos, nullptr, name, rights.access, std::nullopt, std::nullopt);
        }
        break;
      case 4:
        MenuState().top_prompts.push_back("&Ventana");
        if (request_.mdi) AddWindowMenu();
        break;
      case 5:
        if (!request_.help) break;
        MenuState().top_prompts.push_back("A&yuda");
        // An access mark of '0' disables the help entries that depend on this row's rights; the
        // menu itself still appears.
        AddHelpMenu(rights.access != '0');
        break;
      default:
        break;
    }
  }

  // Adds an item to the open level and gives it the next slot after the table's. Slots are handed
  // out in calling order, so inserting a built-in entry moves the numbers of those after it.
  std::shared_ptr<menus::TMenuItem> AddBuiltIn(menus::MenuItemArgs args, const std::string& name,
                                               char access) {
    auto item = menus::MENUADDITEM(args);
    StoreMenuEntry(builtin_next_++, item, name, access, args.cResName, std::nullopt);
    return item;
  }

  // With the 07 look the commands act on the tabs, and without it on classic MDI windows, which
  // adds cascade, next window and icon commands. Every entry gets access '2', whatever the table
  // row says.
  void AddWindowMenu() {
    const bool look07 = base::LLOOK07();
    AddBuiltIn({.cPrompt = "&Ventana", .cMsg = look07 ? "Ventanas" : "Ventanas MDI"},
               "Ventanas MDI", '2');
    menus::MENUBEGIN();
    std::vector<BuiltIn> entries;
    if (look07) {
      entries = {
          {"Mosaico vertical", "Organizar las ventanas verticalmente",
           RunCommand(WindowCommand::kMosaicVertical), 910000000, "Mosaico Vertical"},
          {"Mosaico horizontal", "Organizar las ventanas horizontalmente",
           RunCommand(WindowCommand::kMosaicHorizontal), 920000000, "Mosaico Horizontal"},
          {"Maximizar", "Maximizar las ventanas", RunCommand(WindowCommand::kMaximize), 920000000,
           "Mosaico Horizontal"},
          {"Cerrar todas", "Cerrar todas las ventanas abiertas",
           RunCommand(WindowCommand::kCloseAllTabs), 970000000, "Cerrar todas"},
      };
    } else {
      entries = {
          {"Mosaico vertical", "Organizar las ventanas verticalmente",
           RunCommand(WindowCommand::kTile), 910000000, "Mosaico Vertical"},
          {"Mosaico horizontal", "Organizar las ventanas horizontalmente",
           RunCommand(WindowCommand::kTileHorizontal), 920000000, "Mosaico Horizontal"},
          {"Cascada", "Organizar las ventanas en cascada", RunCommand(WindowCommand::kCascade),
           930000000, "Cascada"},
          {"Siguiente ventana", "Mostrar la siguiente ventana",
           RunCommand(WindowCommand::kNextWindow), 940000000, "Siguiente Ventana"},
          {"Ordenar iconos", "Ordenar las ventanas minimizadas",
           RunCommand(WindowCommand::kArrangeIcons), 950000000, "Ordenar Iconos"},
          {"Minimizar todas", "Minimizar las ventanas abiertas",
           RunCommand(WindowCommand::kIconizeAll), 960000000, "Minimizar todas"},
          {"Cerrar todas", "Cerrar todas las ventanas abiertas",
           [](menus::TMenuItem& item) { WLCLOSEALLLISTINGWINDOWS(item.oMenu); }, 970000000,
           "Cerrar todas"},
      };
    }
    // The actions are moved out of the list, so it must not be used again after this loop.
    for (auto& entry : entries) {
      AddBuiltIn({.cPrompt = entry.prompt,
                  .cMsg = entry.message,
                  .bAction = std::move(entry.action),
                  .nHelpId = entry.help_id},
                 entry.name, '2');
    }
    menus::MENUEND();
  }

  // Entries stored with row follow the right of the table's help row, both in their access mark
  // and, for most, in being active. Those stored with '2' stay open to every user.
  void AddHelpMenu(bool row_allowed) {
    const char row = row_allowed ? '2' : '0';
    AddBuiltIn({.cPrompt = "A&yuda", .cMsg = "Para obtener ayuda, pulse F1"}, "Ayuda", '2');
    menus::MENUBEGIN();
    AddBuiltIn({.cPrompt = "Contenido...",
                .cMsg = "Muestra los contenidos de la ayuda",
                .bAction = CallByName("HELPINDEX"),
                .nHelpId = 999000017},
               "Ayuda.Contenido", '2');
    AddBuiltIn({.cPrompt = "Buscar...",
                .cMsg = "Localizar un tema de ayuda específico",
                .bAction = CallByName("HELPSEARCH"),
                .nHelpId = 999000018},
               "Ayuda.Buscar", '2');
    menus::MENUADDITEM({});
    AddBuiltIn({.cPrompt = "Documentación adicional",
                .cMsg = "Documentación de última hora no impresa",
                .bAction = CallByName("DOCADICIONAL"),
                .cResName = "DocAdic",
                .nHelpId = 999000016},
               "Ayuda.DocumentacionAdicional", '2');
    menus::MENUADDITEM({});
    AddBuiltIn(
        {.cPrompt = "Exclusivo Clientes", .cMsg = "Exclusivo clientes", .cResName = "SOLUCION"},
        "ExclusivoClientes", '2');
    // Opens a second level under the item just added; the next MENUEND closes that level and
    // returns to the help menu.
    menus::MENUBEGIN();
    AddBuiltIn({.cPrompt = "Visitar",
                .lActive = row_allowed,
                .bAction = DashboardAction("oDashBoard():SendGoToExclusivoClientesNotification()"),
                .cResName = "VisitarCentro"},
               "ExclusivoClientes.Visitar", row);
    AddBuiltIn({.cPrompt = "Datos de acceso...",
                .lActive = row_allowed,
                .bAction = CompiledAction("ShowDataDialog()"),
                .cResName = "DatosDeCentro"},
               "ExclusivoClientes.DatosAcceso", row);
    menus::MENUEND();
    AddBuiltIn({.cPrompt = "Qelb Responde",
                .lActive = row_allowed,
                .bAction = DashboardAction("oDashBoard():SendGoToQelbRespondeNotification()"),
                .cResName = "QELBRES"},
               "QelbResponde", row);
    AddBuiltIn({.cPrompt = "Qelb Sugerencias",
                .lActive = row_allowed,
                .bAction = DashboardAction("oDashBoard():SendGoToQelbSugerenciasNotification()"),
                .cResName = "QELBSUGE"},
               "QelbSugerencias", row);
    menus::MENUADDITEM({});
    AddBuiltIn({.cPrompt = "Aviso de copias de seguridad",
                .cMsg = "Aviso de copias de seguridad",
                .bAction = CompiledAction("DlgCopias()")},
               "AvisoCopiasSeguridad", row);
    menus::MENUADDITEM({});
    AddBuiltIn({.cPrompt = "Puesta en marcha",
                .bAction = CallByName("PUESTAENMARCHA", {xb::Value(true)}),
                .cResName = "PuestaEnMarcha"},
               "PuestaEnMarcha", '2');
    // Tested during the build, so the entry stays until the menu is rebuilt. When it is present,
    // the entry after it takes a slot one higher.
    if (!base::LACTUALIZADO()) {
      menus::MENUADDITEM({});
      AddBuiltIn({.cPrompt = "Proceso de actualización",
                  .bAction = CallByName("LANZAACTUALIZACION"),
                  .cResName = "LanzaActualizacion"},
                 "LanzaActualizacion", '2');
    }
    AddBuiltIn({.cPrompt = "Acerca de...",
                .cMsg = "Muestra información acerca del programa, número de versión y copyright",
                .bAction = CallByName("ACERCADE"),
                .cResName = "Acerca",
                .nHelpId = 999000015},
               "AcercaDe", '2');
    menus::MENUEND();
  }

  MenuRequest request_;
  int open_levels_ = 0;
  int depth_ = 0;
  // A starting value that ReadTable replaces once it knows the number of records.
  int builtin_next_ = kPermissionLength + 1;
};

std::shared_ptr<menus::TMenu> BuildMainMenu(const MenuRequest& request, bool keep_texts) {
  QZ_NACCESO(request.set);
  ResetSlots(keep_texts);
  auto& state = MenuState();
  // Must follow the reset of the slots and precede the build, which fills this list as it goes.
  state.items.assign(MenuSlots().size(), nullptr);
  if (!keep_texts) state.top_prompts.clear();
  state.menu = MenuBuild(request).Run();
  return state.menu;
}

}  // namespace

std::shared_ptr<menus::TMenu> OMENUINIT(const MenuRequest& request) {
  return BuildMainMenu(request, false);
}

// Builds the new menu while the old one is still attached, then ends the old one and puts the new
// one in the main window.
std::shared_ptr<menus::TMenu> RELOADMENU(const MenuRequest& request) {
  auto menu = BuildMainMenu(request, true);
  // A program without a main window (the update programs) has only the rebuilt slots.
  if (!base::HookSupplied(base::kHookMainWindow)) return menu;
  if (auto main = window::WindowOf(base::OWND())) {
    if (main->oMenu) main->oMenu->End();
    main->oMenu = menu;
    if (menu) {
      menu->oWnd = main.get();
      // SetMenu needs a window that exists. Before that, the menu is just kept in oMenu.
      if (main->hWnd) SetMenu(main->hWnd, menu->hMenu());
    }
    kit::SYSREFRESH();
    main->Refresh();
  }
  return menu;
}

std::shared_ptr<menus::TMenu> OGETMENU() { return MenuState().menu; }

// Positions count from 1. Null means either a position out of range or a slot that has no item.
std::shared_ptr<menus::TMenuItem> MenuItemAt(int pos) {
  const auto& items = MenuState().items;
  if (pos < 1 || pos > static_cast<int>(items.size())) return nullptr;
  return items[pos - 1];
}

const std::vector<std::string>& TopLevelPrompts() { return MenuState().top_prompts; }

// True only when the option may run now. The slot found is written to pos before the result is
// examined, so the caller gets it after a refusal too.
bool LCHKMENU(std::string_view option, int* pos, window::TWindow* wnd) {
  int found = 0;
  const OptionCheck check = CheckOption(option, &found);
  if (pos) *pos = found;
  switch (check) {
    case OptionCheck::kAllowed:
      return true;
    case OptionCheck::kOpen:
      // For an option that is already open, the caller's new window is ended without a message; a
      // denied or unknown option shows one and leaves the window alone.
      if (wnd) wnd->End();
      return false;
    case OptionCheck::kDenied:
      kit::ShowBox(kit::BoxKind::Info,
                   "Opción no accesible para el usuario " + users::CUSUARIO() + ".\n\r" +
                       "Consulte su mapa de accesos",
                   "Atención");
      return false;
    case OptionCheck::kUnknown:
      kit::ShowBox(kit::BoxKind::Alert,
                   "No se ha localizado la opción " + xb::AllTrim(option) +
                       " en las opciones válidas de menú.",
                   " Atención");
      return false;
  }
  return false;
}

// For options that must run alone: true when no other option is open, otherwise the user is told
// to close them first.
bool LFREEMENU() {
  if (NoOptionOpen()) return true;
  kit::ShowBox(kit::BoxKind::Stop,
               "Esta opción es de trabajo único en el programa.\n\r"
               "Cierre todas las opciones y vuelva a ejecutar",
               "Opción exclusiva, acceso denegado");
  return false;
}

void WLCLOSEALLLISTINGWINDOWS(menus::TMenu*) {
  // The user's right to this option is checked first, and a refusal leaves all windows open.
  if (!LCHKMENU("Cerrar todas")) return;
  WindowLink().Run(WindowCommand::kEndListingWindows);
  // Lets the listing windows finish closing before the command that closes the rest.
  kit::SYSREFRESH();
  WindowLink().Run(WindowCommand::kCloseAll);
}

// Gives the items without an access key one from the marks, in order: the third becomes "&3.-
// Clientes" and the tenth starts with "&A". The sequence starts again in every submenu, and after
// 35 items prompts stay as they are.
void RENUMERAACCESOSMENU(menus::TMenu& menu) {
  static constexpr std::string_view kMarks = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  size_t next = 0;
  for (const auto& item : menu.aItems) {
    if (!item || item->lSeparator) continue;
    // A prompt that already has a "&" keeps it and uses up no mark, so numbering the same menu
    // twice does not add a second prefix.
    if (item->cPrompt.find('&') == std::string::npos && next < kMarks.size()) {
      item->SetPrompt("&" + std::string(1, kMarks[next++]) + ".- " + item->cPrompt);
    }
    if (item->oSubMenu) RENUMERAACCESOSMENU(*item->oSubMenu);
  }
}

}  // namespace desktop
