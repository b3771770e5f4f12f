/*
 * Reads a user's access text for one permission set from the Usuarios table. An empty optional
 * means the table could not be opened; an unknown user, set or field gives an empty string
 * instead. PermissionString retries after the first but pads and caches the second as all '0'.
 */
#include "desktop/users_permissions.h"

#include <string>

#include "base/process_state.h"
#include "base/table_access.h"
#include "xbase/area_guard.h"
#include "xbase/work_area.h"

namespace desktop {
namespace {

bool SameUserCode(const xb::Value& stored, const std::string& code) {
  if (!stored.IsText()) return false;
  std::string text = stored.AsText();
  // Removes the blank padding of the stored field, so "01  " equals "01".
  text.erase(text.find_last_not_of(' ') + 1);
  return text == code;
}

}  // namespace

std::optional<std::string> ReadUserPermissions(const std::string& user_code, int set) {
  const xb::AreaGuard keep;
  if (!base::LNETUSE(base::CPATHSTART() + "Usuarios",
                     {.seconds = 3, .alias = "_UsuMenu", .order = 1, .read_only = true})) {
    return std::nullopt;
  }
  xb::WorkArea& table = xb::Areas().Current();
  std::string text;
  // The order's keys may match in part: the record found must carry the very code.
  const int code_pos = table.FieldPos("CCODIGO");
  // The order of the tests matters: Seek has to position the table before FieldGet reads the code.
  // Sets 1 to 4 map to the fields ACCESOS1 to ACCESOS4.
  if (set >= 1 && set <= 4 && !user_code.empty() && code_pos > 0 && table.order() &&
      table.Seek(xb::Value(user_code)) && SameUserCode(table.FieldGet(code_pos), user_code)) {
    const int pos = table.FieldPos("ACCESOS" + std::to_string(set));
    if (pos > 0) {
      const xb::Value value = table.FieldGet(pos);
      if (value.IsText()) text = value.AsText();
    }
  }
  table.Close();
  return text;
}

}  // namespace desktop
