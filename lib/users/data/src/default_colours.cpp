// The default ColorW record.
#include "default_colours.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "base/process_state.h"
#include "users/user_look.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Creates the colours record a user starts with, mixing fixed values with the system's current
// colours and the program's dialog font. The system colours are read once and stored as numbers,
// so a later change of the Windows theme does not alter a record already made. The values are
// gathered first, then one record is appended, filled and unlocked, and it stays current so that
// the caller can load it at once.
double SystemColour(int index) { return static_cast<double>(GetSysColor(index)); }

}  // namespace

bool AppendDefaultColours(xb::WorkArea& colours, std::string_view user) {
  const std::vector<std::pair<const char*, xb::Value>> fields{
      {"CCODIGO", xb::Value(user)},
      {"DESKTOP", xb::Value(12632256)},
      {"ENABLE1", xb::Value(SystemColour(COLOR_WINDOWTEXT))},
      {"ENABLE2", xb::Value(16777215)},
      {"DISABLE1", xb::Value(SystemColour(COLOR_GRAYTEXT))},
      {"DISABLE2", xb::Value(SystemColour(COLOR_BTNFACE))},
      {"SAY", xb::Value(SystemColour(COLOR_WINDOWTEXT))},
      {"TITULO", xb::Value(1)},
      {"LINEA", xb::Value(1)},
      {"STOTAL", xb::Value(1)},
      {"TOTAL", xb::Value(1)},
      {"CFACENAME", xb::Value(base::CFONTNAME())},
      {"NWIDTH", xb::Value(0)},
      {"NHEIGHT", xb::Value(base::NFONTHSIZE())},
      {"LBOLD", xb::Value(false)},
      {"LITALIC", xb::Value(false)},
      {"LINESTYLE", xb::Value(5)},
      {"COLORBRW", xb::Value(false)},
      {"NCLRLINE", xb::Value(6842472)},
      {"NCLRFOREHD", xb::Value(0)},
      {"NCLRBACKHD", xb::Value(13292503)},
      {"NCLRTEXT", xb::Value(0)},
      {"NCLRPANE", xb::Value(16777215)},
      {"NCLRTROW1", xb::Value(0)},
      {"NCLRPROW1", xb::Value(16777215)},
      {"NCLRTROW2", xb::Value(0)},
      {"NCLRPROW2", xb::Value(15396845)},
      {"LALTERCLR", xb::Value(true)},
      {"NHLINE", xb::Value(5)},
      {"NCLRPFOCUS", xb::Value(8750724)},
      {"NCLRTFOCUS", xb::Value(16777215)},
      {"LCLASSLOOK", xb::Value(LCLASSIC())}};
  if (!colours.AppendBlank()) return false;
  bool written = true;
  for (const auto& [name, value] : fields) {
    // Position 0 means the table has no such field, which is passed over and does not count as a
    // failure. The put stands before the && so that a refused field does not keep the later ones
    // from being written.
    if (const int pos = colours.FieldPos(name)) written = colours.FieldPut(pos, value) && written;
  }
  colours.Unlock();
  return written;
}

}  // namespace users
