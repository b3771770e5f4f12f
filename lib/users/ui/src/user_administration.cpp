// The users window's steps that ask and refuse.
#include "users_ui/user_administration.h"

#include "administration_parts.h"
#include "base/delete_record.h"
#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "users/colour_record.h"
#include "users/group_records.h"
#include "users/password_scrambler.h"
#include "users_ui/user_dialogs.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Asks, refuses and carries out the steps of administering users and groups. SAVUSER and DELUSER
// check first, explain some refusals in a box and then change the user's record before the colours
// and configuration that go with it. MayMapAccess and the two Set functions serve the access maps,
// and the two Offer functions carry a group's settings to its members after a yes. They work on
// the areas' current records, so the caller must stand on the right one.
bool StoresNoPassword(xb::WorkArea& users) {
  const std::optional<std::string> none = users::NoPassword();
  return none && base::FieldText(users, "CCLAVE") == *none;
}

}  // namespace

bool MSGMODIFYUSER() {
  return kit::AskBox(
      kit::BoxKind::YesNo,
      "Se ha cambiado la asignación de grupo para este usuario. ¿desea conservar sus "
      "permisos y configuración actuales?",
      "Atención");
}

int USUARIOSINPASS() {
  kit::ShowBox(kit::BoxKind::Info, "Es necesario definir una contraseña válida para el usuario.",
               "Información");
  return 0;
}

bool DIASAVISONOVALIDOS() {
  kit::ShowBox(kit::BoxKind::Alert, "El valor introducido debe ser menor al periodo de validez.",
               "Valor no válido");
  return false;
}

bool MSGACTUALIZARPERMISOS() {
  return kit::AskBox(kit::BoxKind::YesNo,
                     "Se ha cambiado la configuración del Grupo de Usuarios. ¿desea reflejar estos "
                     "cambios en los usuarios pertenecientes a este grupo?",
                     "Atención");
}

// Mode 1 adds a user and other modes modify the current one. False means that nothing was added or
// modified, and the user dialog then stays open.
bool SAVUSER(const UsersView& view, const users::UserValues& values, int mode, int permission_set) {
  if (!view.users || !view.groups) return false;
  if (!users::RequirePasswordKey("Alta o modificación de usuario")) return false;
  const bool defined = values.password && !xb::AllTrim(*values.password).empty();
  // A new user needs a password. A modified one may go without a new password if the record
  // already holds one, so an untouched password field is no obstacle.
  if (!defined && (mode == 1 || StoresNoPassword(*view.users))) {
    kit::ShowBox(kit::BoxKind::Alert, "Es necesario definir una contraseña válida para el usuario",
                 "Atención");
    return false;
  }
  if (mode != 1) {
    // MSGMODIFYUSER is handed over as the question about keeping the user's rights after a change
    // of group.
    return users::ModifyUser(*view.users, *view.groups, values, permission_set, &MSGMODIFYUSER);
  }
  if (!users::AddUser(*view.users, *view.groups, values)) return false;
  // Colours and configuration are filed under the new code, so they follow only once the user is
  // added. Their failure does not change the result.
  if (view.colours && view.fonts && view.colours->Used()) {
    users::SAVECOLORS(*view.colours, *view.fonts, {}, true, values.code);
  }
  if (view.config && users::SAVECONFIG(*view.config, values.code)) CONFIGUSER(view, 1);
  return true;
}

bool DELUSER(const UsersView& view, std::string_view acting) {
  if (!view.users || view.users->Eof()) return false;
  xb::WorkArea& users = *view.users;
  // Read before the deletion, because the clean-up below still needs the code.
  const std::string code = xb::AllTrim(base::FieldText(users, "CCODIGO"));
  if (const auto refusal = users::RefuseUserDeletion(acting, code)) {
    const auto [text, title] = users::RefusalMessage(*refusal);
    kit::ShowBox(kit::BoxKind::Stop, text, title);
    return false;
  }
  {
    // The lock and delete calls name no area and work on the selected one, so the users area is
    // selected for this block.
    SelectedForAdministration selected(users);
    if (!base::LNETRECLOCK(1)) return false;
    if (!base::LDELRECORD(nullptr, true)) {
      users.Unlock();
      return false;
    }
    users.Unlock();
  }
  // Reached only after the record is deleted; a failed lock or deletion leaves the user's files,
  // colours and configuration in place.
  users::EraseUserFiles(code);
  if (view.colours && view.colours->Used()) users::DELCOLORES(*view.colours, code);
  if (view.config) users::DELCONFIG(*view.config, code);
  return true;
}

// Kind 1 is a user and kind 2 a group; the box is shown here, so callers just stop on false.
bool MayMapAccess(int kind, std::string_view code) {
  const std::string trimmed = xb::AllTrim(code);
  if (kind == 1 && trimmed == users::kSupervisorCode) {
    kit::ShowBox(kit::BoxKind::Stop, "El Supervisor no es configurable", "Acceso denegado");
    return false;
  }
  if (kind == 2 && users::IsAdministratorsGroup(trimmed)) {
    kit::ShowBox(kit::BoxKind::Stop, "El grupo Administradores no es configurable",
                 "Acceso denegado");
    return false;
  }
  return true;
}

bool SetItemAccess(xb::WorkArea& area, int permission_set, users::MenuTreeItem& item, char level) {
  // A branch has no access of its own, so selecting one changes nothing.
  if (item.branch) return false;
  if (!users::WriteAccessAt(area, users::AccessField(permission_set), static_cast<int>(item.recno),
                            level)) {
    return false;
  }
  // Set only after the field is written, so that the tree does not show a level the record lacks.
  item.access = level;
  return true;
}

bool SetEveryAccess(xb::WorkArea& area, int permission_set, std::vector<users::MenuTreeItem>& tree,
                    char level) {
  if (!users::WriteEveryAccess(area, users::AccessField(permission_set), level)) return false;
  for (users::MenuTreeItem& item : tree) {
    if (!item.branch) item.access = level;
  }
  return true;
}

int OfferGroupMapToMembers(const UsersView& view, int permission_set) {
  if (!view.users || !view.groups) return 0;
  // A no gives 0, the same as missing tables.
  if (!kit::AskBox(kit::BoxKind::YesNo,
                   "Ha cambiado el mapa de accesos de un grupo de usuarios.\n\r¿ Desea reflejar "
                   "estos cambios en el mapa de accesos de los usuarios pertenecientes a este "
                   "grupo ?",
                   " Información")) {
    return 0;
  }
  // Asks for one permission set with `everything` off, while OfferGroupToMembers leaves the
  // options at their defaults.
  return users::CarryGroupToMembers(*view.users, *view.groups,
                                    {.everything = false, .permission_set = permission_set});
}

int OfferGroupToMembers(const UsersView& view) {
  if (!view.users || !view.groups || !MSGACTUALIZARPERMISOS()) return 0;
  return users::CarryGroupToMembers(*view.users, *view.groups, {});
}

namespace {

// Carries the search through the callback's LPARAM; `texts` is borrowed and must outlive the
// enumeration.
struct TextSearch {
  const std::vector<std::string>* texts;
  std::vector<HWND> found;
};

// EnumChildWindows callback: notes every child whose text is one of the search's texts.
BOOL CALLBACK CollectChildrenWithText(HWND child, LPARAM data) {
  auto* s = reinterpret_cast<TextSearch*>(data);
  // Holds 511 characters and the closing zero; a longer text is cut and compared as cut.
  char text[512] = {};
  GetWindowTextA(child, text, sizeof text);
  const std::string_view shown(text);
  for (const std::string& wanted : *s->texts) {
    // Empty texts are skipped, or they would match the children that have no text.
    if (!wanted.empty() && shown == wanted) {
      s->found.push_back(child);
      break;
    }
  }
  return TRUE;
}

}  // namespace

// Matches the whole text with case, and reaches nested children too, since EnumChildWindows goes
// down through them. Hiding waits until the enumeration is over.
int HIDECTRLS(HWND dialog, const std::vector<std::string>& texts) {
  TextSearch search{&texts, {}};
  EnumChildWindows(dialog, CollectChildrenWithText, reinterpret_cast<LPARAM>(&search));
  for (HWND child : search.found) ShowWindow(child, SW_HIDE);
  return 0;
}

void RegisterUserAdministrationFunctions(xb::FunctionRegistry& registry) {
  registry.Add("MSGMODIFYUSER", &MSGMODIFYUSER);
  registry.Add("USUARIOSINPASS", &USUARIOSINPASS);
  registry.Add("DIASAVISONOVALIDOS", &DIASAVISONOVALIDOS);
  registry.Add("MSGACTUALIZARPERMISOS", &MSGACTUALIZARPERMISOS);
}

}  // namespace users_ui
