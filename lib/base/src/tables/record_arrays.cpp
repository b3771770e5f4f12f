// Record arrays, field access by name and the record timestamps.
#include "base/record_arrays.h"

#include <cmath>
#include <vector>

#include "base/data_paths.h"
#include "base/kept_position.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

xb::WorkArea& Current() { return xb::Areas().Current(); }

// Turns a field name or number into a position, with 0 for "no such field", which callers test
// before touching the record. The range is checked before the fraction is dropped: with 10 fields,
// 2.7 gives 2 but 10.5 gives 0.
int FieldPosition(const xb::Value& field) {
  xb::WorkArea& area = Current();
  if (!area.Used()) return 0;
  if (field.IsText()) return area.FieldPos(xb::AllTrim(field.AsText()));
  if (field.IsNumber()) {
    const double n = field.AsNumber();
    return n >= 1 && n <= area.FCount() ? static_cast<int>(n) : 0;
  }
  return 0;
}

// The LUTables.dbf list, read once per process (while it cannot be read it counts as empty).
struct TrackedTables {
  // Set only after a full pass over the list, so a failed open is tried again at the next call.
  bool read = false;
  std::vector<std::string> names;  // trimmed, upper case
};

TrackedTables& Tracked() {
  static TrackedTables tracked;
  return tracked;
}

const std::vector<std::string>& TrackedTableNames() {
  TrackedTables& tracked = Tracked();
  if (tracked.read) return tracked.names;
  // LNETUSE leaves LUTables as the current area; the guard is there to give callers their own area
  // back on every way out.
  const xb::AreaGuard keeper;
  // One second allows a single try in LNETUSE, so a busy list does not hold up the save for long.
  if (!LNETUSE(CPATHSTART() + "LUTables", {.seconds = 1, .alias = "LUTables"})) {
    return tracked.names;
  }
  xb::WorkArea& list = Current();
  const int field = list.FieldPos("CTABLENAME");
  // Without the CTABLENAME field the loop does not run, and the empty list is then kept as read
  // until ForgetLastUpdateTables.
  for (list.GoTop(); field > 0 && !list.Eof(); list.Skip()) {
    tracked.names.push_back(xb::Upper(xb::AllTrim(list.FieldGet(field).TextOr())));
  }
  list.Close();
  tracked.read = true;
  return tracked.names;
}

// Compares the whole file name, extension included, ignoring case and outer blanks. An entry in
// the list therefore needs the extension too when CDBFILENAME returns one.
bool IsTracked(const std::string& file_name) {
  const std::string name = xb::Upper(xb::AllTrim(file_name));
  for (const std::string& tracked : TrackedTableNames()) {
    if (tracked == name) return true;
  }
  return false;
}

// Keeps the newest stamp of this company and user in LastUpd.dbf; anything that cannot be had
// (table, list entry, lock) skips it silently.
void RecordLastUpdate(const std::string& stamp) {
  const std::string start = CPATHSTART();
  // Both files are looked for first, because LNETUSE would show a message box for a missing one.
  if (!xb::FileExists(start + "LastUpd.dbf") || !xb::FileExists(start + "LUTables.dbf")) return;
  // Has to come before LastUpd is opened: CDBFILENAME reads the current area, which is still the
  // table being saved.
  if (!IsTracked(CDBFILENAME())) return;
  const xb::AreaGuard keeper;
  // Zero seconds lifts the time limit in LNETUSE but not its cap of ten tries.
  if (!LNETUSE(start + "LastUpd", {.seconds = 0, .alias = "LastUpd"})) return;
  xb::WorkArea& last = Current();
  const int company_field = last.FieldPos("CEMPRESA");
  const int user_field = last.FieldPos("CUSUARIO");
  const int stamp_field = last.FieldPos("CTIMESTAMP");
  if (company_field > 0 && user_field > 0 && stamp_field > 0) {
    // The seek key is company and user joined, so the company is filled to 5 characters to make
    // the user start at the same place: "12" becomes "12" and three blanks.
    const std::string company = xb::PadR(CCODEMP(), 5);
    const std::string user = CCODUSER();
    // The company and user's record: a seek on the cEmpUsr tag, or a pass over the table when
    // its index is missing.
    bool found = false;
    if (xb::OrderSetFocus(last, std::string_view("cEmpUsr"))) {
      found = last.Seek(company + user);
    } else {
      for (last.GoTop(); !last.Eof(); last.Skip()) {
        if (xb::PadR(last.FieldGet(company_field).TextOr(), 5) == company &&
            xb::AllTrim(last.FieldGet(user_field).TextOr()) == xb::AllTrim(user)) {
          found = true;
          break;
        }
      }
    }
    if (found) {
      // Stamps run from year down to second with fixed widths, so comparing them as text compares
      // them in time. An equal or newer stored stamp is left alone, without asking for the lock.
      const std::string stored(last.FieldGet(stamp_field).TextOr());
      // A lock that cannot be had within a second skips the bookkeeping, without the alert.
      if (stored < stamp && RetryEveryHalfSecond(1, [&last] { return last.RLock(); })) {
        last.FieldPut(stamp_field, stamp);
        last.Unlock();
      }
    } else if (LNETRECADD()) {
      last.FieldPut(company_field, company);
      last.FieldPut(user_field, user);
      last.FieldPut(stamp_field, stamp);
      last.Unlock();
    }
  }
  last.Close();
}

std::string TwoDigits(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

namespace {

// One value per field of the current work area (none when it is not in use).
template <class ValueOf>
xb::ArrayPtr PerField(ValueOf value_of) {
  // Field n lands at index n - 1, the same layout ACAMPOSGRABA writes from, so an array read from
  // one record can be written to another of the same structure.
  auto values = std::make_shared<xb::Array>();
  xb::WorkArea& area = Current();
  if (!area.Used()) return values;
  for (int n = 1; n <= area.FCount(); ++n) values->push_back(value_of(area, n));
  return values;
}

}  // namespace

xb::ArrayPtr ACAMPOSLEE() {
  return PerField([](xb::WorkArea& area, int n) { return area.FieldGet(n); });
}

// Writes by position into the current record, up to the shorter of the array and the field list: 3
// values on a table of 10 fields change the first 3. Locking the record is left to the caller.
bool ACAMPOSGRABA(const xb::Array& values, bool stamp) {
  xb::WorkArea& area = Current();
  const int fields = area.Used() ? area.FCount() : 0;
  for (size_t n = 0; n < values.size() && static_cast<int>(n) < fields; ++n) {
    area.FieldPut(static_cast<int>(n) + 1, values[n]);
  }
  // Stamped after the values, since the array may carry an old user and timestamp copied from
  // another record, which would otherwise overwrite the new ones.
  if (stamp) GRABATIMESTAMP();
  return true;
}

xb::ArrayPtr ACAMPOSBLANK() {
  return PerField([](xb::WorkArea& area, int n) { return area.BlankValue(n); });
}

// A field that cannot be found is ignored without an error; UGETCAMPO answers the same case with
// an empty value.
void UPUTCAMPO(const xb::Value& field, const xb::Value& value) {
  if (const int pos = FieldPosition(field)) Current().FieldPut(pos, value);
}

xb::Value UGETCAMPO(const xb::Value& field) {
  const int pos = FieldPosition(field);
  return pos ? Current().FieldGet(pos) : xb::Value();
}

// Gives the record number first and the order number second, the layout GETSTATUS expects. An
// alias that is not open gives {0, 0}.
xb::ArrayPtr ASETSTATUS(std::string_view alias) {
  xb::WorkArea* area = xb::AreaOf(alias);
  if (!area) return std::make_shared<xb::Array>(xb::Array{0, 0});
  return std::make_shared<xb::Array>(xb::Array{area->RecNo(), xb::OrderNumber(*area)});
}

void GETSTATUS(std::string_view alias, const xb::Array& status) {
  xb::WorkArea* area = xb::AreaOf(alias);
  if (!area || status.size() < 2 || !status[0].IsNumber() || !status[1].IsNumber()) return;
  // The order goes back first and the record last, so the area ends on the saved record with its
  // order in focus.
  xb::OrderSetFocus(*area, static_cast<int>(status[1].AsNumber()));
  area->GoTo(static_cast<uint32_t>(status[0].AsNumber()));
}

// Returns all the values of the record found, not a single field, or blank values when the order
// or the key is not found.
xb::ArrayPtr AGETFIELD(const xb::Value& key, int order, std::string_view alias) {
  const int number = xb::Areas().AreaOfAlias(alias);
  if (!number) return ACAMPOSBLANK();
  // ACAMPOSLEE and ACAMPOSBLANK work on the current area, so the alias is selected first. The
  // result is built before kept and selected are destroyed, in that order, so it holds the found
  // record's values even though the position is then put back.
  const xb::AreaGuard selected(number);
  xb::WorkArea& area = xb::Areas().Area(number);
  const KeptPosition kept(area);
  if (xb::OrderSetFocus(area, order) && area.Seek(key)) return ACAMPOSLEE();
  return ACAMPOSBLANK();
}

// Each stamp field is optional. A table with CUSRTMSTMP but no CTIMESTAMP gets the user's code and
// leaves LastUpd untouched.
void GRABATIMESTAMP() {
  xb::WorkArea& area = Current();
  if (!area.Used()) return;
  if (const int user = area.FieldPos("CUSRTMSTMP")) area.FieldPut(user, CCODUSER());
  if (const int field = area.FieldPos("CTIMESTAMP")) {
    // Taken once, so the record and LastUpd carry exactly the same text.
    const std::string stamp = CTIMESTAMP();
    area.FieldPut(field, stamp);
    RecordLastUpdate(stamp);
  }
}

// Gives "yyyy-mm-ddThh:mm:ss", filling a missing date from DSETDATE and a missing time from the
// clock. The two functions below cut the text by position, so a change of format has to reach them
// as well.
std::string CTIMESTAMP(std::optional<xb::Date> date, std::optional<std::string> time) {
  return xb::DToC(date.value_or(DSETDATE()), "yyyy-mm-dd") + "T" + time.value_or(xb::Time());
}

xb::Date DDATEFROMTIMESTAMP(std::string_view stamp) {
  return xb::CToD(stamp.substr(0, 10), "yyyy-mm-dd", 1900);
}

// The time is the last 8 characters, so a stamp ending in "T14:07:09" gives "14:07:09". A text of
// 8 characters or fewer comes back whole.
std::string CTIMEFROMTIMESTAMP(std::string_view stamp) {
  return std::string(stamp.size() > 8 ? stamp.substr(stamp.size() - 8) : stamp);
}

// Drops fractions and wraps at a day: 3725.9 becomes 3725 and gives "01:02:05", and 90061 becomes
// 3661 and gives "01:01:01". Exactly 86400 passes the test below, but the hour's remainder by 24
// still turns it into "00:00:00".
std::string STOT(double seconds) {
  auto whole = static_cast<int64_t>(std::floor(seconds));
  if (whole > 86400) whole %= 86400;
  return TwoDigits(whole / 3600 % 24) + ":" + TwoDigits(whole / 60 % 60) + ":" +
         TwoDigits(whole % 60);
}

// The name keeps its extension. An unused area, or a path without a backslash, gives an empty
// text.
std::string CDBFILENAME() {
  xb::WorkArea& area = Current();
  if (!area.Used()) return "";
  const std::string& path = area.table()->path();
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : xb::AllTrim(path.substr(slash + 1));
}

// Clears the names and the read mark together, so the next stamp reads LUTables again.
void ForgetLastUpdateTables() { Tracked() = TrackedTables{}; }

namespace {

xb::Value GrabaCall(std::span<const xb::Value> args) {
  if (args.empty() || !args[0].IsArray()) return xb::RaiseArgumentError("ACAMPOSGRABA", args);
  // Stamping is the default: only an explicit logical false turns it off, and a missing argument
  // or one of another type still stamps.
  const bool stamp = !(args.size() > 1 && args[1].IsLogical() && !args[1].AsLogical());
  return ACAMPOSGRABA(*args[0].AsArray(), stamp);
}

}  // namespace

void RegisterRecordArrayFunctions(xb::FunctionRegistry& registry) {
  registry.Add("ACAMPOSLEE", &ACAMPOSLEE);
  registry.Register("ACAMPOSGRABA", &GrabaCall);
  registry.Add("ACAMPOSBLANK", &ACAMPOSBLANK);
  registry.Register("UPUTCAMPO", [](std::span<const xb::Value> args) {
    // A missing field argument becomes an empty value, which FieldPosition maps to 0, so the call
    // does nothing.
    UPUTCAMPO(args.size() > 0 ? args[0] : xb::Value(), args.size() > 1 ? args[1] : xb::Value());
    return xb::Value();
  });
  registry.Register("UGETCAMPO", [](std::span<const xb::Value> args) {
    return UGETCAMPO(args.empty() ? xb::Value() : args[0]);
  });
  registry.Register("AGETFIELD", [](std::span<const xb::Value> args) {
    if (args.size() < 3 || !args[1].IsNumber() || !args[2].IsText()) {
      return xb::RaiseArgumentError("AGETFIELD", args);
    }
    return xb::Value(AGETFIELD(args[0], static_cast<int>(args[1].AsNumber()), args[2].AsText()));
  });
  registry.Register("ASETSTATUS", [](std::span<const xb::Value> args) {
    if (args.empty() || !args[0].IsText()) return xb::RaiseArgumentError("ASETSTATUS", args);
    return xb::Value(ASETSTATUS(args[0].AsText()));
  });
  registry.Register("GETSTATUS", [](std::span<const xb::Value> args) {
    if (args.size() < 2 || !args[0].IsText() || !args[1].IsArray()) {
      return xb::RaiseArgumentError("GETSTATUS", args);
    }
    GETSTATUS(args[0].AsText(), *args[1].AsArray());
    return xb::Value();
  });
  registry.Add("GRABATIMESTAMP", &GRABATIMESTAMP);
  registry.Add("CTIMESTAMP", &CTIMESTAMP);
  registry.Add("DDATEFROMTIMESTAMP", &DDATEFROMTIMESTAMP);
  registry.Add("CTIMEFROMTIMESTAMP", &CTIMEFROMTIMESTAMP);
  registry.Add("STOT", &STOT);
  registry.Add("CDBFILENAME", &CDBFILENAME);
}

}  // namespace base
