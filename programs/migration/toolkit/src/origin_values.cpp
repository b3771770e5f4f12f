#include "migration/origin_values.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "migration/field_types.h"
#include "migration/origin_text.h"
#include "migration/text_helpers.h"
#include "xbase/codepage.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_format.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

enum class Kind { kText, kMemo, kNumber, kDate, kLogical, kOther };

Kind KindOf(xb::WorkArea& area, int pos) {
  const char type = area.FieldType(pos);
  if (xb::IsMemoFieldType(type, static_cast<uint32_t>(area.FieldLen(pos)))) return Kind::kMemo;
  switch (type) {
    case 'C':
      return Kind::kText;
    case 'N':
    case 'F':
      return Kind::kNumber;
    case 'D':
      return Kind::kDate;
    case 'L':
      return Kind::kLogical;
    default:
      return Kind::kOther;
  }
}

bool IsText(Kind kind) { return kind == Kind::kText || kind == Kind::kMemo; }

// The bytes without the blanks around them (read for every record: no copy).
std::string_view Trimmed(std::string_view bytes) {
  const size_t first = bytes.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Whether the bytes hold a number as a number field or a text keeps it: [-]digits[.digits]
// between blanks (blanks alone are 0).
bool NumberShaped(std::string_view text) {
  if (text.empty()) return true;
  std::string_view digits = text;
  if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
  const size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? "" : digits.substr(point + 1);
  return (whole.empty() || AllDigits(whole)) && (part.empty() || AllDigits(part)) &&
         !(whole.empty() && part.empty());
}

std::optional<double> NumberIn(std::string_view bytes) {
  const std::string_view text = Trimmed(bytes);
  if (!NumberShaped(text)) return std::nullopt;
  return text.empty() ? 0.0 : xb::Val(text);
}

// "00000000": the blank date as other engines write it.
bool ZeroDate(std::string_view text) { return text == "00000000"; }

// Whether the bytes hold a date as eight digits yyyymmdd of a real day (blanks, or eight zeros:
// the blank date).
bool DateShaped(std::string_view text) {
  if (text.empty() || ZeroDate(text)) return true;
  if (text.size() != 8 || !AllDigits(text)) return false;
  const auto part = [&](size_t at, size_t length) {
    int value = 0;
    for (const char c : text.substr(at, length)) value = value * 10 + (c - '0');
    return value;
  };
  return xb::IsValidDate(part(0, 4), part(4, 2), part(6, 2));
}

std::optional<xb::Date> DateIn(std::string_view bytes) {
  const std::string_view text = Trimmed(bytes);
  if (!DateShaped(text)) return std::nullopt;
  return text.empty() || ZeroDate(text) ? xb::Date() : xb::SToD(text);
}

// A logical as one letter: the table's own letters (T, Y, F, N), and "S" (sí) true; as a word
// "SI" (or "SÍ") and "NO", in any case; a blank (or "?", never set) is false.
std::optional<bool> LogicalIn(std::string_view bytes) {
  const std::string_view text = Trimmed(bytes);
  if (text.empty() || text == "?") return false;
  if (text.size() == 2) {
    const auto either = [](char c, std::string_view letters) {
      return letters.find(c) != std::string_view::npos;
    };
    if (either(text[0], "Ss") && either(text[1], "IiÍí")) return true;
    if (either(text[0], "Nn") && either(text[1], "Oo")) return false;
    return std::nullopt;
  }
  if (text.size() != 1) return std::nullopt;
  if (text[0] == 'S' || text[0] == 's') return true;
  return xb::ParseDbfLogical(text[0]);
}

// Whether the number fits the destination's field, as the field writes it (rounded to its
// decimals).
bool Fits(xb::WorkArea& destination, int to, double number) {
  std::string room(static_cast<size_t>(std::max(destination.FieldLen(to), 0)), ' ');
  return xb::FormatDbfNumber(number, destination.FieldDec(to), room);
}

// Whether a text read as a memo is the memo's block number that its field kept (a memo field
// whose type the origin's header lost): blanks then digits over the ten bytes of a memo pointer.
bool IsBlockNumber(std::string_view bytes) {
  if (bytes.size() != 10) return false;
  const std::string_view text = Trimmed(bytes);
  return AllDigits(text) && text.find_first_not_of('0') != std::string::npos;
}

// The logical the bytes spell; an origin of OEM texts spells "Sí" in its own code page.
std::optional<bool> LogicalOf(xb::WorkArea& origin, std::string_view bytes) {
  if (const std::optional<bool> logical = LogicalIn(bytes)) return logical;
  if (!TextsAreOem(origin)) return std::nullopt;
  return LogicalIn(xb::OemToAnsi(bytes));
}

// The bytes as the user reads them: an origin's OEM texts in the Windows code page.
std::string AsShown(xb::WorkArea& origin, std::string_view bytes) {
  return TextsAreOem(origin) ? xb::OemToAnsi(bytes) : std::string(bytes);
}

[[noreturn]] void NotConverted(xb::WorkArea& origin, int from, std::string_view held,
                               const char* expected) {
  throw FieldOfOtherType{.cause = "el campo " + origin.FieldName(from) + " del registro " +
                                  std::to_string(origin.RecNo()) + " guarda " +
                                  QuotedValue(AsShown(origin, Trimmed(held))) + ", que no es " +
                                  expected};
}

// The number read for the pair, said when it does not fit its destination field.
double Fitting(xb::WorkArea& origin, xb::WorkArea& destination, const OriginRead& read,
               std::string_view held, double number) {
  if (Fits(destination, read.to, number)) return number;
  throw FieldOfOtherType{.cause = "el campo " + origin.FieldName(read.from) + " del registro " +
                                  std::to_string(origin.RecNo()) + " guarda " +
                                  QuotedValue(AsShown(origin, Trimmed(held))) +
                                  ", que no cabe en su campo del destino (" +
                                  std::to_string(destination.FieldLen(read.to)) +
                                  " posiciones con " +
                                  std::to_string(destination.FieldDec(read.to)) + " decimales)"};
}

[[noreturn]] void OtherType(xb::WorkArea& origin, int from, xb::WorkArea& destination, int to) {
  throw FieldOfOtherType{.cause = OtherTypeText(origin.FieldName(from), origin.FieldType(from),
                                                destination.FieldType(to))};
}

// The pair's read, or none when the data core's copy carries it as it is. Numbers into texts
// convert only when `numbers_to_text` (the field map's repair).
std::optional<OriginRead> ReadFor(xb::WorkArea& origin, int from, xb::WorkArea& destination, int to,
                                  bool numbers_to_text) {
  const Kind held = KindOf(origin, from);
  const Kind wanted = KindOf(destination, to);
  const OriginRead read{
      .to = to, .from = from, .converted = held != wanted || held == Kind::kLogical};
  if (held == wanted) {
    if (held == Kind::kNumber || held == Kind::kDate || held == Kind::kLogical) return read;
    return std::nullopt;
  }
  if (IsText(held) && IsText(wanted)) {
    // A text read as a memo may be a memo's block number; a memo read as a text is its text.
    if (held == Kind::kText && origin.FieldLen(from) == 10) return read;
    return std::nullopt;
  }
  const bool exact = (held == Kind::kText && wanted != Kind::kOther) ||
                     (held == Kind::kNumber && wanted == Kind::kDate) ||
                     (held == Kind::kNumber && wanted == Kind::kText && numbers_to_text);
  if (!exact) OtherType(origin, from, destination, to);
  return read;
}

}  // namespace

std::vector<OriginRead> ExactReads(xb::WorkArea& origin, xb::WorkArea& destination) {
  std::vector<OriginRead> reads;
  if (!FieldTypesChecked()) return reads;
  for (int to = 1; to <= destination.FCount(); ++to) {
    const int from = origin.FieldPos(destination.FieldName(to));
    if (from == 0) continue;
    if (const auto read = ReadFor(origin, from, destination, to, false)) reads.push_back(*read);
  }
  return reads;
}

bool ExactRead(xb::WorkArea& origin, int from, xb::WorkArea& destination, int to,
               OriginRead* read) {
  if (!FieldTypesChecked() || from == 0 || to == 0) return false;
  const auto found = ReadFor(origin, from, destination, to, true);
  if (found) *read = *found;
  return found.has_value();
}

xb::Value ExactValue(xb::WorkArea& origin, xb::WorkArea& destination, const OriginRead& read) {
  const Kind held = KindOf(origin, read.from);
  const Kind wanted = KindOf(destination, read.to);
  if (held == Kind::kMemo) return origin.FieldGet(read.from);
  const std::string_view bytes = origin.FieldBytes(read.from);
  switch (held) {
    case Kind::kNumber: {
      const std::optional<double> number = NumberIn(bytes);
      if (!number) NotConverted(origin, read.from, bytes, "un número");
      // A text takes the field's own value (the field map's repair formats it with its width).
      if (wanted == Kind::kText) return origin.FieldGet(read.from);
      if (wanted == Kind::kNumber) {
        return xb::Value(Fitting(origin, destination, read, bytes, *number));
      }
      if (wanted != Kind::kDate) return xb::Value(*number);
      if (*number == 0) return xb::Value(xb::Date());
      const std::optional<xb::Date> day =
          std::floor(*number) == *number && *number > 0 && *number < 1e8
              ? DateIn(std::to_string(static_cast<int64_t>(*number)))
              : std::nullopt;
      if (!day) NotConverted(origin, read.from, bytes, "una fecha");
      return xb::Value(*day);
    }
    case Kind::kDate: {
      const std::optional<xb::Date> day = DateIn(bytes);
      if (!day) NotConverted(origin, read.from, bytes, "una fecha");
      return xb::Value(*day);
    }
    case Kind::kLogical: {
      const std::optional<bool> logical = LogicalOf(origin, bytes);
      if (!logical) NotConverted(origin, read.from, bytes, "un valor lógico");
      return xb::Value(*logical);
    }
    case Kind::kText:
      break;
    default:
      return origin.FieldGet(read.from);
  }
  switch (wanted) {
    case Kind::kMemo:
      if (IsBlockNumber(bytes)) OtherType(origin, read.from, destination, read.to);
      return origin.FieldGet(read.from);
    case Kind::kNumber:
      if (const std::optional<double> number = NumberIn(bytes)) {
        return xb::Value(Fitting(origin, destination, read, bytes, *number));
      }
      NotConverted(origin, read.from, bytes, "un número");
    case Kind::kDate:
      if (const std::optional<xb::Date> day = DateIn(bytes)) return xb::Value(*day);
      NotConverted(origin, read.from, bytes, "una fecha");
    case Kind::kLogical:
      if (const std::optional<bool> logical = LogicalOf(origin, bytes)) {
        return xb::Value(*logical);
      }
      NotConverted(origin, read.from, bytes, "un valor lógico");
    default:
      return origin.FieldGet(read.from);
  }
}

void CheckValue(xb::WorkArea& origin, xb::WorkArea& destination, const OriginRead& read) {
  const std::string_view bytes = origin.FieldBytes(read.from);
  switch (KindOf(origin, read.from)) {
    case Kind::kNumber: {
      const std::optional<double> number = NumberIn(bytes);
      if (!number) NotConverted(origin, read.from, bytes, "un número");
      // A number a copy by position writes as a text is formatted by the copy's own repair.
      if (KindOf(destination, read.to) == Kind::kNumber) {
        Fitting(origin, destination, read, bytes, *number);
      }
      return;
    }
    case Kind::kDate:
      if (!DateShaped(Trimmed(bytes))) NotConverted(origin, read.from, bytes, "una fecha");
      return;
    case Kind::kLogical:
      if (!LogicalOf(origin, bytes)) NotConverted(origin, read.from, bytes, "un valor lógico");
      return;
    default:
      return;
  }
}

std::optional<OriginRead> PositionRead(xb::WorkArea& origin, int from, xb::WorkArea& destination,
                                       int to) {
  if (!FieldTypesChecked() || from == 0 || to == 0) return std::nullopt;
  const Kind held = KindOf(origin, from);
  const Kind wanted = KindOf(destination, to);
  const OriginRead read{
      .to = to, .from = from, .converted = held != wanted || held == Kind::kLogical};
  if (held == wanted) {
    if (held == Kind::kNumber || held == Kind::kDate || held == Kind::kLogical) return read;
    return std::nullopt;
  }
  if (held == Kind::kText && wanted == Kind::kNumber) return read;
  // The copy's own repair writes the number as a text: its bytes are only checked.
  if (held == Kind::kNumber && wanted == Kind::kText) return OriginRead{.to = to, .from = from};
  return std::nullopt;
}

xb::Value OwnValue(xb::WorkArea& origin, int from) {
  const std::string_view bytes = origin.FieldBytes(from);
  const bool checked = FieldTypesChecked();
  switch (KindOf(origin, from)) {
    case Kind::kNumber:
      if (checked && !NumberIn(bytes)) NotConverted(origin, from, bytes, "un número");
      break;
    case Kind::kDate:
      if (!checked) break;
      if (const std::optional<xb::Date> day = DateIn(bytes)) return xb::Value(*day);
      NotConverted(origin, from, bytes, "una fecha");
    case Kind::kLogical:
      if (const std::optional<bool> logical = LogicalOf(origin, bytes)) {
        return xb::Value(*logical);
      }
      if (checked) NotConverted(origin, from, bytes, "un valor lógico");
      break;
    default:
      break;
  }
  return origin.FieldGet(from);
}

ExactRecord::ExactRecord(std::vector<OriginRead> reads)
    : reads_(std::move(reads)), values_(reads_.size()) {
  for (const OriginRead& read : reads_) {
    if (!read.converted) continue;
    if (converted_.size() <= static_cast<size_t>(read.to)) converted_.resize(read.to + 1, false);
    converted_[read.to] = true;
  }
}

void ExactRecord::Read(xb::WorkArea& origin, xb::WorkArea& destination) {
  for (size_t i = 0; i < reads_.size(); ++i) {
    if (reads_[i].converted) {
      values_[i] = ExactValue(origin, destination, reads_[i]);
    } else {
      CheckValue(origin, destination, reads_[i]);
    }
  }
}

bool ExactRecord::Store(xb::WorkArea& destination) const {
  for (size_t i = 0; i < reads_.size(); ++i) {
    if (reads_[i].converted && !destination.FieldPut(reads_[i].to, values_[i])) return false;
  }
  return true;
}

bool ExactRecord::Reads(int to) const {
  return to >= 0 && static_cast<size_t>(to) < converted_.size() && converted_[to];
}

std::unique_ptr<xb::DbfTable> OriginKindTable(const std::string& origin_root,
                                              const std::string& origin_file) {
  if (origin_root.empty()) return nullptr;
  const std::string kind = xb::PathJoin(xb::PathJoin(origin_root, "DBF"), xb::NameOf(origin_file));
  if (xb::Upper(xb::FullPath(kind)) == xb::Upper(xb::FullPath(origin_file))) return nullptr;
  if (!xb::FileExists(kind)) return nullptr;
  return xb::DbfTable::Open(kind, {.shared = true, .read_only = true});
}

std::string MissingFieldCause(const std::string& origin_root, const std::string& origin_file,
                              xb::WorkArea& origin, const std::vector<std::string>& fields) {
  const std::unique_ptr<xb::DbfTable> table = OriginKindTable(origin_root, origin_file);
  if (!table) return {};
  std::string cause;
  for (const std::string& field : fields) {
    if (origin.FieldPos(field) == 0 && table->FieldIndex(field) >= 0) {
      cause = "en el origen le falta el campo " + xb::Upper(field);
      break;
    }
  }
  (void)table->Close();
  return cause;
}

}  // namespace migration
