// The process-wide settings store (SET ...): one value per setting, read by the runtime functions
// and the table engine, changed by the programs at start-up. Every setter answers the old value.
//
// Defaults, as the xBase family starts: DELETED off, EXCLUSIVE on, EXACT off, SOFTSEEK off,
// DATEFORMAT "mm/dd/yy" (American; CENTURY off), EPOCH 1900, DECIMALS 2, FIXED off, DEFAULT "",
// PATH "", CONFIRM off, ESCAPE on, INTENSITY on, SCOREBOARD on, WRAP off, collation "EN" (byte
// order). The programs set their own at start ("ESWIN", "dd-mm-yyyy", epoch 1950 then 1920 ...).
//
// DATEFORMAT and CENTURY are one setting seen two ways: CENTURY tells whether the format's year
// has four digits, and SetCentury rewrites the year of the format ("yy" <-> "yyyy").
//
// The store is not synchronised: the programs change settings on their one GUI thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"

namespace xb {

// The collations that text comparison knows.
enum class Collation {
  Bytes,  // "EN": byte order of code page 1252
  Eswin,  // "ESWIN": the Spanish Windows collation (its order and letters: see collation.h)
};

namespace settings {

namespace detail {
// SET DELETED, apart from the store: every move of a work area reads it.
extern bool deleted;
}  // namespace detail

inline bool Deleted() { return detail::deleted; }
bool SetDeleted(bool on);
bool Exclusive();
bool SetExclusive(bool on);
bool Exact();
bool SetExact(bool on);
bool SoftSeek();
bool SetSoftSeek(bool on);

// The date format: a pattern of "dd", "mm", "yy" or "yyyy" and separators, such as "dd-mm-yyyy".
const std::string& DateFormat();
std::string SetDateFormat(std::string_view format);
// True when the date format's year has four digits.
bool Century();
bool SetCentury(bool on);
// The first year of the hundred years in which a two-digit year falls (1900: "05" is 1905).
int Epoch();
int SetEpoch(int year);

// Decimals Str shows for a computed number that carries none (see Value::kNoDecimals).
int Decimals();
int SetDecimals(int decimals);
// With FIXED on every computed number shows DECIMALS decimals.
bool Fixed();
bool SetFixed(bool on);

// The default folder of tables (SET DEFAULT) and the search path (SET PATH, ";"-separated).
const std::string& DefaultFolder();
std::string SetDefaultFolder(std::string_view folder);
const std::string& Path();
std::string SetPath(std::string_view path);

bool Confirm();
bool SetConfirm(bool on);
bool Escape();
bool SetEscape(bool on);
bool Intensity();
bool SetIntensity(bool on);
bool Scoreboard();
bool SetScoreboard(bool on);
bool Wrap();
bool SetWrap(bool on);

// The collation of text comparison, upper/lower case and index keys, by name ("ESWIN", "EN").
const std::string& CollationName();
// Selects a collation by name (any case); an unknown name changes nothing and answers nullopt,
// else the old name.
std::optional<std::string> SetCollationName(std::string_view name);
// The selected collation (fast: read on every text comparison).
Collation CurrentCollation();

// ---- By name, for stored expressions: names as above in upper case ("EXACT", "DATEFORMAT",
// "COLLATION" ...). Logical settings take and give logicals, EPOCH and DECIMALS numbers, the
// others texts. ----

// The names of every setting, in the order listed above.
const std::vector<std::string_view>& Names();
// The setting's value; NIL for an unknown name.
Value Get(std::string_view name);
// Sets the setting and answers its old value; NIL (nothing changed) for an unknown name or a value
// of the wrong type.
Value Set(std::string_view name, const Value& value);

// Puts every setting back to its default (tests; a fresh start).
void ResetDefaults();

// Restores every setting, as it was when this object was made, when it goes (tests, and code
// that changes settings for one job).
class Restorer {
 public:
  Restorer();
  ~Restorer();
  Restorer(const Restorer&) = delete;
  Restorer& operator=(const Restorer&) = delete;

 private:
  std::vector<Value> saved_;
};

}  // namespace settings
}  // namespace xb
