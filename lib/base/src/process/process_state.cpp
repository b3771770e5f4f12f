// The process state record, the working date, the user code and the default dialog font.
#include "base/process_state.h"

#include <windows.h>

#include <array>
#include <utility>

#include "get_set.h"
#include "kit/gdi_objects.h"
#include "process_state_internal.h"
#include "xbase/date_functions.h"
#include "xbase/registry.h"

namespace base {
namespace {

struct ProcessState {
  std::string start_folder;
  bool network = false;
  std::string title;
  // Created with the record, so AMENUMODE has three slots to write to from the first call.
  xb::ArrayPtr menu_modes = std::make_shared<xb::Array>(3);
  std::shared_ptr<kit::TCursor> hand;
  std::string exe_folder;
  std::string report_folder;
  std::string branch_folder;
  std::array<bool, 5> destinations{};  // screen, printer, file, HTML, spreadsheet
  std::string user = "00";
  xb::Date working_date;
};

// Built at the first call and shared by the accessors below, whichever thread calls them.
ProcessState& State() {
  static ProcessState state;
  return state;
}

LOGFONTA DefaultGuiFont() {
  LOGFONTA font{};
  HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  if (!stock || GetObjectA(stock, sizeof font, &font) == 0) {
    // A platform without the stock font: the face and height of the classic dialog font.
    lstrcpynA(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    // A negative height asks for the character height, without the internal leading, where a
    // positive one would mean the cell height.
    font.lfHeight = -11;
  }
  return font;
}

}  // namespace

std::string CPATHSTART(std::optional<std::string> folder) {
  return GetSet(State().start_folder, std::move(folder));
}
bool LNETWORK(std::optional<bool> on) { return GetSet(State().network, on); }
std::string CTITLE(std::optional<std::string> title) {
  return GetSet(State().title, std::move(title));
}
std::string CPATHEXE(std::optional<std::string> folder) {
  return GetSet(State().exe_folder, std::move(folder));
}
std::string CPATHINFORME(std::optional<std::string> folder) {
  return GetSet(State().report_folder, std::move(folder));
}
std::string CPATHDBFDELEGACION(std::optional<std::string> folder) {
  return GetSet(State().branch_folder, std::move(folder));
}

// Stores a mode for levels 1 to 3, so level 2 goes to index 1; any other level only reads. The
// answer is the live array and not a copy, so a caller that changes an element changes the state.
xb::ArrayPtr AMENUMODE(std::optional<int> level, const xb::Value& mode) {
  // NIL and the empty text turn the call into a read, so a stored mode cannot be cleared this way;
  // ResetMenuModes does that.
  const bool empty_mode = mode.IsNil() || (mode.IsText() && mode.AsText().empty());
  if (level && *level >= 1 && *level <= 3 && !empty_mode) {
    (*State().menu_modes)[static_cast<size_t>(*level - 1)] = mode;
  }
  return State().menu_modes;
}

// Null until SetHandCursor has stored a cursor, and again after ResetProcessState.
std::shared_ptr<kit::TCursor> OHAND() { return State().hand; }

bool LDEST_PANTALLA() { return State().destinations[0]; }
bool LDEST_IMPRESORA() { return State().destinations[1]; }
bool LDEST_FICHERO() { return State().destinations[2]; }
bool LDEST_HTML() { return State().destinations[3]; }
bool LDEST_EXCEL() { return State().destinations[4]; }
// Turns on all five at once. They start as false, and only ResetProcessState takes them back.
void UPDATEPRINTINGOPTIONS() { State().destinations.fill(true); }

std::string CCODUSER(std::optional<std::string> code) {
  return GetSet(State().user, std::move(code));
}

// Only remembers the number it is given, 0 at the start; it does not itself change the handle
// limit. The error log prints this number.
int NHANDLERS(std::optional<int> count) {
  static int handles = 0;  // kept apart from the state: a reset of the state keeps it
  return GetSet(handles, count);
}

xb::Date DSETDATE(std::optional<xb::Date> date) { return GetSet(State().working_date, date); }

std::string CFONTNAME() { return DefaultGuiFont().lfFaceName; }
// Passes on lfHeight with its sign, so the fallback font answers -11.
int NFONTHSIZE() { return static_cast<int>(DefaultGuiFont().lfHeight); }
int NFONTVSIZE() { return 0; }

// Without n, answers a new array on each call, so a caller may alter it freely. With n, answers
// one text: 1 gives 2004, 12 gives 2015, and 0, 13 or 2.5 give the empty text.
xb::Value AANNOS(std::optional<double> n) {
  static const std::array<const char*, 12> years = {"2004", "2005", "2006", "2007", "2008", "2009",
                                                    "2010", "2011", "2012", "2013", "2014", "2015"};
  if (!n) {
    xb::Value list = xb::Value::NewArray();
    for (const char* year : years) list.AsArray()->push_back(year);
    return list;
  }
  const double index = *n;
  // The range is tested before the cast, since converting a double that does not fit an int is
  // undefined. The last comparison rejects fractions: 2.5 becomes 2, which differs.
  if (index >= 1 && index <= 12 && index == static_cast<double>(static_cast<int>(index))) {
    return years[static_cast<size_t>(index) - 1];
  }
  return "";
}

// The new record brings its own menu array, so an array obtained earlier from AMENUMODE is cut off
// from the state. The user code returns to 00.
void ResetProcessState() { State() = ProcessState{}; }

void SetHandCursor(std::shared_ptr<kit::TCursor> cursor) { State().hand = std::move(cursor); }

void ResetMenuModes() { State().menu_modes = std::make_shared<xb::Array>(3); }

namespace {

// A first argument that is not a number leaves the level unset, which makes the call a read.
// Fractions are cut, so 2.9 means level 2.
xb::Value MenuModeCall(std::span<const xb::Value> args) {
  std::optional<int> level;
  if (!args.empty() && args[0].IsNumber()) level = static_cast<int>(args[0].AsNumber());
  return AMENUMODE(level, args.size() > 1 ? args[1] : xb::Value());
}

// An argument that is not a date is treated as missing: the stored date stays and is answered.
xb::Value DSetDateCall(std::span<const xb::Value> args) {
  std::optional<xb::Date> date;
  if (!args.empty() && args[0].IsDate()) date = args[0].AsDate();
  return DSETDATE(date);
}

// Unlike the accessors, this one raises an argument error when either value is missing or of the
// wrong type. A fractional month count is cut towards zero.
xb::Value DAddMonthsCall(std::span<const xb::Value> args) {
  if (args.size() < 2 || !args[0].IsDate() || !args[1].IsNumber()) {
    return xb::RaiseArgumentError("DADDMONTHS", args);
  }
  return xb::DAddMonths(args[0].AsDate(), static_cast<int64_t>(args[1].AsNumber()));
}

}  // namespace

void RegisterProcessStateFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CPATHSTART", &CPATHSTART);
  registry.Add("LNETWORK", &LNETWORK);
  registry.Add("CTITLE", &CTITLE);
  registry.Add("CPATHEXE", &CPATHEXE);
  registry.Add("CPATHINFORME", &CPATHINFORME);
  registry.Add("CPATHDBFDELEGACION", &CPATHDBFDELEGACION);
  registry.Register("AMENUMODE", &MenuModeCall);
  registry.Add("LDEST_PANTALLA", &LDEST_PANTALLA);
  registry.Add("LDEST_IMPRESORA", &LDEST_IMPRESORA);
  registry.Add("LDEST_FICHERO", &LDEST_FICHERO);
  registry.Add("LDEST_HTML", &LDEST_HTML);
  registry.Add("LDEST_EXCEL", &LDEST_EXCEL);
  registry.Add("UPDATEPRINTINGOPTIONS", &UPDATEPRINTINGOPTIONS);
  registry.Add("CCODUSER", &CCODUSER);
  registry.Register("DSETDATE", &DSetDateCall);
  registry.Add("CFONTNAME", &CFONTNAME);
  registry.Add("NFONTHSIZE", &NFONTHSIZE);
  registry.Add("NFONTVSIZE", &NFONTVSIZE);
  registry.Add("AANNOS", &AANNOS);
  registry.Register("DADDMONTHS", &DAddMonthsCall);
  registry.Add("CMES", &xb::CMes);
}

}  // namespace base
