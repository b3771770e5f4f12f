// The process-wide settings store.
#include "xbase/settings.h"

#include <utility>

#include "xbase/collation.h"

namespace xb::settings {
namespace {

// Holds the process-wide settings in a single Store, built on first use, and offers them both as
// typed functions and by name. Setters hand back the value they replace, so a caller can put it
// back. The table kEntries wraps the same getter and setter pairs as functions on Value; Get, Set,
// Names and Restorer work through it, so a setting missing from the table is neither found by name
// nor restored. The deleted flag lives outside the Store, and nothing here takes a lock.
struct Store {
  bool exclusive = true;
  bool exact = false;
  bool soft_seek = false;
  std::string date_format = "mm/dd/yy";
  int epoch = 1900;
  int decimals = 2;
  bool fixed = false;
  std::string default_folder;
  std::string path;
  bool confirm = false;
  bool escape = true;
  bool intensity = true;
  bool scoreboard = true;
  bool wrap = false;
  // This name and the collation below describe one choice and must agree; SetCollationName changes
  // them together.
  std::string collation_name = "EN";
  Collation collation = Collation::Bytes;
};

Store& TheStore() {
  static Store store;
  return store;
}

template <class T, class U>
T Exchange(T& slot, U&& value) {
  return std::exchange(slot, std::forward<U>(value));
}

bool IsYear(char c) { return c == 'y' || c == 'Y'; }

// The first run of year letters in the format: {position, length}; length 0 when there is none.
std::pair<size_t, size_t> YearRun(const std::string& format) {
  size_t start = 0;
  while (start < format.size() && !IsYear(format[start])) ++start;
  size_t end = start;
  while (end < format.size() && IsYear(format[end])) ++end;
  // "mm/dd/yy" gives {6, 2} and "dd.mm.yyyy" gives {6, 4}; without a year letter the start is the
  // format's size.
  return {start, end - start};
}

// Setting and collation names are ASCII.
std::string UpperAscii(std::string_view text) {
  return CollationTable::Of(Collation::Bytes).Upper(text);
}

}  // namespace

bool detail::deleted = false;

bool SetDeleted(bool on) { return Exchange(detail::deleted, on); }
bool Exclusive() { return TheStore().exclusive; }
bool SetExclusive(bool on) { return Exchange(TheStore().exclusive, on); }
bool Exact() { return TheStore().exact; }
bool SetExact(bool on) { return Exchange(TheStore().exact, on); }
bool SoftSeek() { return TheStore().soft_seek; }
bool SetSoftSeek(bool on) { return Exchange(TheStore().soft_seek, on); }

// Refers to the stored string, so it changes with the next SetDateFormat or SetCentury; copy it to
// keep the old format.
const std::string& DateFormat() { return TheStore().date_format; }
std::string SetDateFormat(std::string_view format) {
  return Exchange(TheStore().date_format, std::string(format));
}

bool Century() { return YearRun(TheStore().date_format).second >= 4; }

// There is no century flag: the state is read from the date format and changed by rewriting its
// year run. Turning it on with "mm/dd/yy" replaces 2 characters at position 6 by 4, giving
// "mm/dd/yyyy", and returns false.
bool SetCentury(bool on) {
  std::string& format = TheStore().date_format;
  const auto [start, length] = YearRun(format);
  const bool old = length >= 4;
  // A format without a year is left alone. So is one already in the wanted state: a run of three
  // letters counts as off and stays three letters when off is asked for.
  if (length == 0 || old == on) return old;
  // Repeating the first letter keeps its case, so "YY" grows to "YYYY".
  const char letter = format[start];
  format.replace(start, length, on ? 4 : 2, letter);
  return old;
}

int Epoch() { return TheStore().epoch; }
int SetEpoch(int year) { return Exchange(TheStore().epoch, year); }
int Decimals() { return TheStore().decimals; }
int SetDecimals(int decimals) { return Exchange(TheStore().decimals, decimals < 0 ? 0 : decimals); }
bool Fixed() { return TheStore().fixed; }
bool SetFixed(bool on) { return Exchange(TheStore().fixed, on); }

const std::string& DefaultFolder() { return TheStore().default_folder; }
std::string SetDefaultFolder(std::string_view folder) {
  return Exchange(TheStore().default_folder, std::string(folder));
}
const std::string& Path() { return TheStore().path; }
std::string SetPath(std::string_view path) { return Exchange(TheStore().path, std::string(path)); }

bool Confirm() { return TheStore().confirm; }
bool SetConfirm(bool on) { return Exchange(TheStore().confirm, on); }
bool Escape() { return TheStore().escape; }
bool SetEscape(bool on) { return Exchange(TheStore().escape, on); }
bool Intensity() { return TheStore().intensity; }
bool SetIntensity(bool on) { return Exchange(TheStore().intensity, on); }
bool Scoreboard() { return TheStore().scoreboard; }
bool SetScoreboard(bool on) { return Exchange(TheStore().scoreboard, on); }
bool Wrap() { return TheStore().wrap; }
bool SetWrap(bool on) { return Exchange(TheStore().wrap, on); }

const std::string& CollationName() { return TheStore().collation_name; }

// Accepts either case and stores the name in upper case. An unknown name returns nullopt with both
// the name and the collation unchanged.
std::optional<std::string> SetCollationName(std::string_view name) {
  const std::string upper = UpperAscii(name);
  Collation collation;
  if (upper == "ESWIN") {
    collation = Collation::Eswin;
  } else if (upper == "EN") {
    collation = Collation::Bytes;
  } else {
    return std::nullopt;
  }
  Store& store = TheStore();
  store.collation = collation;
  return Exchange(store.collation_name, upper);
}

Collation CurrentCollation() { return TheStore().collation; }

void ResetDefaults() {
  TheStore() = Store();
  // Not a member of Store, so the assignment above does not reach it.
  detail::deleted = false;
}

// ---- By name ----

namespace {

enum class Kind { Logical, Number, Text };

struct Entry {
  std::string_view name;
  Kind kind;
  Value (*get)();
  Value (*set)(const Value&);  // the value has the entry's kind
};

// The getter and setter are template arguments, so the lambdas capture nothing and convert to the
// plain function pointers that Entry holds.
template <bool (*Get)(), bool (*Set)(bool)>
constexpr Entry LogicalEntry(std::string_view name) {
  return {name, Kind::Logical, [] { return Value(Get()); },
          [](const Value& v) { return Value(Set(v.AsLogical())); }};
}

template <int (*Get)(), int (*Set)(int)>
constexpr Entry NumberEntry(std::string_view name) {
  return {
      name, Kind::Number, [] { return Value(Get()); },
      [](const Value& v) {
        const double n = v.AsNumber();
        // Converting a double outside int's range is undefined, so large values are clamped first:
        // 5e9 becomes 1000000000, while 2.7 is cut to 2.
        return Value(Set(n >= 1e9 ? 1000000000 : n <= -1e9 ? -1000000000 : static_cast<int>(n)));
      }};
}

template <const std::string& (*Get)(), std::string (*Set)(std::string_view)>
constexpr Entry TextEntry(std::string_view name) {
  return {name, Kind::Text, [] { return Value(Get()); },
          [](const Value& v) { return Value(Set(v.AsText())); }};
}

Value GetCollation() { return Value(CollationName()); }
// An unknown collation name gives an empty Value, a known one the previous name.
Value SetCollation(const Value& v) {
  std::optional<std::string> old = SetCollationName(v.AsText());
  return old ? Value(std::move(*old)) : Value();
}

// Names must be in upper case here, because FindEntry raises only the name it is asked for.
// Restorer writes back in this order: with DATEFORMAT restored first, CENTURY finds the format
// already in its saved state and changes nothing.
const Entry kEntries[] = {
    LogicalEntry<Deleted, SetDeleted>("DELETED"),
    LogicalEntry<Exclusive, SetExclusive>("EXCLUSIVE"),
    LogicalEntry<Exact, SetExact>("EXACT"),
    LogicalEntry<SoftSeek, SetSoftSeek>("SOFTSEEK"),
    TextEntry<DateFormat, SetDateFormat>("DATEFORMAT"),
    LogicalEntry<Century, SetCentury>("CENTURY"),
    NumberEntry<Epoch, SetEpoch>("EPOCH"),
    NumberEntry<Decimals, SetDecimals>("DECIMALS"),
    LogicalEntry<Fixed, SetFixed>("FIXED"),
    TextEntry<DefaultFolder, SetDefaultFolder>("DEFAULT"),
    TextEntry<Path, SetPath>("PATH"),
    LogicalEntry<Confirm, SetConfirm>("CONFIRM"),
    LogicalEntry<Escape, SetEscape>("ESCAPE"),
    LogicalEntry<Intensity, SetIntensity>("INTENSITY"),
    LogicalEntry<Scoreboard, SetScoreboard>("SCOREBOARD"),
    LogicalEntry<Wrap, SetWrap>("WRAP"),
    Entry{"COLLATION", Kind::Text, GetCollation, SetCollation},
};

const Entry* FindEntry(std::string_view name) {
  const std::string upper = UpperAscii(name);
  for (const Entry& entry : kEntries) {
    if (entry.name == upper) return &entry;
  }
  return nullptr;
}

bool HasKind(const Value& value, Kind kind) {
  switch (kind) {
    case Kind::Logical:
      return value.IsLogical();
    case Kind::Number:
      return value.IsNumber();
    case Kind::Text:
      return value.IsText();
  }
  return false;
}

}  // namespace

// The views point at the string literals in the table, so they stay valid for the whole run.
const std::vector<std::string_view>& Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Entry& entry : kEntries) all.push_back(entry.name);
    return all;
  }();
  return names;
}

Value Get(std::string_view name) {
  const Entry* entry = FindEntry(name);
  return entry ? entry->get() : Value();
}

Value Set(std::string_view name, const Value& value) {
  const Entry* entry = FindEntry(name);
  // No conversion between kinds is tried. A value of the wrong kind changes nothing and gives the
  // same empty Value as an unknown name; the setters rely on this check before they read the
  // value.
  if (entry == nullptr || !HasKind(value, entry->kind)) return Value();
  return entry->set(value);
}

Restorer::Restorer() {
  // saved_ has no names: its positions match those of kEntries.
  for (const Entry& entry : kEntries) saved_.push_back(entry.get());
}

Restorer::~Restorer() {
  size_t i = 0;
  // Calls the setters directly, without the kind check of Set, since each value came from the same
  // entry's getter.
  for (const Entry& entry : kEntries) entry.set(saved_[i++]);
}

}  // namespace xb::settings
