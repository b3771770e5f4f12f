// The button bar of the users window.
#include "users_ui/users_window_bar.h"

namespace users_ui {

// Builds the bar in ascending id order: the fixed buttons 1 to 6, then the optional 7 and 8, then
// the tail from 9 to 16, which skips 12 and 13. Limited access mostly changes a flag, not the
// list: with (false, true) 13 buttons come back, and of these only zoom, locate, font and close
// carry true in the first flag.
std::vector<UsersBarButton> UsersBarButtons(bool full_access, bool config_exists) {
  using A = UsersBarAction;
  const bool full = full_access;
  std::vector<UsersBarButton> buttons{
      {1, "PBmpAdd1", "(A)ñadir usuario", "&Añadir", A::kAdd, full, false},
      {2, "PBmpMod1", "(M)odificar usuario", "&Modificar", A::kModify, full, false},
      {3, "PBmpDel1", "(E)liminar usuario", "&Eliminar", A::kDelete, full, false},
      {4, "PBmpZoo1", "(Z)oom, visualizar datos del usuario", "&Zoom", A::kZoom, true, false},
      {5, "Semverde", "Libe(R)ar, visualizar datos del usuario", "Libe&rar", A::kRelease, full,
       false},
      {6, "PBmpFin1", "(L)ocalizar usuario", "&Localizar", A::kLocate, true, false}};
  // Present whenever the configuration exists, even without full access; the flag then carries
  // false.
  if (config_exists) {
    buttons.push_back({7, "PBmpCon1", "(C)onfigurar", "&Configurar", A::kConfigure, full, false});
  }
  // Unlike the others, this button is left out altogether without full access.
  if (full_access) {
    buttons.push_back({8, "TI_Informe", "Inf(o)rme de Accesos", "Inf&orme de Accesos",
                       A::kIncidentReport, full, false});
  }
  // Kept apart so that the optional buttons land before it.
  const std::vector<UsersBarButton> rest{
      {9, "PBmpMap1", "(P) Mapas de acceso", "Ma&pas", A::kMaps, full, true},
      {10, "TI_Informe", "(I) Mapa de acceso para informes", "&Informes", A::kReportMap, full,
       false},
      {11, "TI_Informe", "(D) Mapas de acceso para listados", "Lista&dos", A::kListingMap, full,
       true},
      {14, "GUsuario", "(G)rupos de usuarios", "&Grupos", A::kGroups, full, true},
      {15, "PBmpFon1", "(F)uente, seleccionar fuente de trabajo", "&Fuente", A::kFont, true, true},
      {16, "PBmpEnd1", "(S)alir y cerrar ventana de usuarios", "&Salir", A::kClose, true, true}};
  buttons.insert(buttons.end(), rest.begin(), rest.end());
  return buttons;
}

}  // namespace users_ui
