// DbfTable: field bytes to values and back, memos through the memo file.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "checks.h"
#include "dbf_byte_copy.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_bytes.h"
#include "dbf_error.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_table.h"

namespace xb {
namespace {

// The view shares the record's bytes and copies nothing, so it is good only while that buffer
// lives and stays unchanged.
std::string_view TextOf(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string TypeName(const Value& v) { return std::string(1, v.TypeLetter()); }

// The bytes of field `f` in `record`.
template <typename Byte>
std::span<Byte> FieldBytes(std::span<Byte> record, const DbfField& f) {
  // The sum is taken in 64 bits so that a large offset and length cannot wrap round to a small
  // number and pass the check.
  Invariant("DbfTable", "a field lies within the record it is read from or put in",
            [&] { return uint64_t{f.offset} + f.length <= record.size(); });
  return record.subspan(f.offset, f.length);
}

}  // namespace

Value DbfTable::BlankValue(size_t index) const {
  const DbfField& f = header_.fields[index];
  // The memo test weighs the length as well as the letter, so it has to come before the switch,
  // which sees the letter alone.
  if (IsMemoFieldType(f.type, f.length)) return Value::Memo("");
  switch (f.type) {
    case 'N':
    case 'F':
      // Widths and decimals here match those GetValue gives the same type, so a blank and a stored
      // number have the same shape; change them together.
      return Value::Number(0, static_cast<int>(f.length), f.decimals);
    case 'I':
      return Value::Number(0, 10, 0);
    case 'B':
      return Value::Number(0, 20, f.decimals);
    case 'Y':
      return Value::Number(0, 20, 4);
    case 'D':
    case 'T':
      return Value(Date());
    case 'L':
      return Value(false);
    default:
      return Value(std::string(f.length, ' '));
  }
}

// Block 0 stands for no memo and gives an empty one with success; a pointer that does not parse,
// or one with no memo file to follow it into, raises Corruption and also leaves the memo empty.
bool DbfTable::GetMemo(std::span<const uint8_t> record, size_t index, MemoData* memo) {
  const DbfField& f = header_.fields[index];
  const auto block = ParseDbfMemoBlock(FieldBytes(record, f));
  if (!block) {
    *memo = {};
    return Fail(GenCode::Corruption, "memo pointer of field " + f.name + " is not a number");
  }
  if (*block != 0 && !memo_) {
    *memo = {};
    return Fail(GenCode::Corruption, "field " + f.name + " points into a missing memo file");
  }
  return *block == 0 ? (*memo = {}, true) : memo_->Read(*block, memo);
}

Value DbfTable::GetValue(std::span<const uint8_t> record, size_t index) {
  const DbfField& f = header_.fields[index];
  const std::span<const uint8_t> bytes = FieldBytes(record, f);
  if (IsMemoFieldType(f.type, f.length)) {
    MemoData memo;
    // The result is not looked at: a bad pointer has already raised its error in GetMemo, and the
    // value then comes out as an empty memo. A caller who must tell the two apart calls GetMemo.
    GetMemo(record, index, &memo);
    return Value::Memo(std::move(memo.bytes));
  }
  switch (f.type) {
    case 'N':
    case 'F':
      return Value::Number(ParseDbfNumber(TextOf(bytes)), static_cast<int>(f.length), f.decimals);
    case 'D':
      return Value(SToD(TextOf(bytes)));
    case 'L':
      // A byte that does not parse as a logical reads as false.
      return Value(ParseDbfLogical(static_cast<char>(bytes[0])).value_or(false));
    case 'I':
      // When the binary forms here and below do not parse, the break leads to the last line, so
      // the caller gets the raw bytes as text instead of a number or date.
      if (auto v = ParseDbfInteger(bytes)) return Value::Number(*v, 10, 0);
      break;
    case 'B':
      if (auto v = ParseDbfDouble(bytes)) return Value::Number(*v, 20, f.decimals);
      break;
    case 'Y':
      if (auto v = ParseDbfCurrency(bytes)) return Value::Number(*v, 20, 4);
      break;
    case 'T':
      // Only the day is kept; the time of day stored with it is dropped.
      if (auto v = ParseDbfDateTime(bytes)) return Value(Date::FromDayNumber(v->julian_day));
      break;
    default:
      break;
  }
  return Value(std::string(TextOf(bytes)));  // C and every type we only carry as bytes
}

// The memo goes to the memo file's object first and its block number then goes into the caller's
// buffer, so a failed write leaves the old pointer in place. The record still has to go through
// WriteRecord or AppendRecord.
bool DbfTable::PutMemo(std::span<uint8_t> record, size_t index, const MemoData& memo) {
  if (!CheckWritable("FIELDPUT")) return false;
  const DbfField& f = header_.fields[index];
  const std::span<uint8_t> bytes = FieldBytes(record, f);
  if (!memo_) return Fail(GenCode::Write, "the table has no memo file");
  uint32_t block = 0;
  if (!memo_->Write(memo, &block)) return false;
  FormatDbfMemoBlock(block, bytes);
  changed_ = true;
  return true;
}

// Apart from memos, this changes only the caller's record buffer. Values are not converted: one of
// the wrong type raises DataType.
bool DbfTable::PutValue(std::span<uint8_t> record, size_t index, const Value& value) {
  if (!CheckWritable("FIELDPUT")) return false;
  const DbfField& f = header_.fields[index];
  const std::span<uint8_t> bytes = FieldBytes(record, f);
  char* text = reinterpret_cast<char*>(bytes.data());
  const auto wrong_type = [&] {
    return Fail(GenCode::DataType, "field " + f.name + " (" + f.type +
                                       ") cannot take a value of type " + TypeName(value));
  };
  if (IsMemoFieldType(f.type, f.length)) {
    if (!value.IsText()) return wrong_type();
    return PutMemo(record, index, {value.AsText(), kFptTypeText});
  }
  switch (f.type) {
    case 'C': {
      if (!value.IsText()) return wrong_type();
      const std::string& s = value.AsText();
      // Longer text is cut without an error and shorter text is padded: in a field of 4, "abcdef"
      // becomes "abcd" and "ab" gets two spaces.
      const size_t n = std::min(s.size(), bytes.size());
      CopyBytes(text, s.data(), n);
      FillBytes(text + n, ' ', bytes.size() - n);
      return true;
    }
    case 'N':
    case 'F':
      if (!value.IsNumber()) return wrong_type();
      if (!FormatDbfNumber(value.AsNumber(), f.decimals, std::span(text, bytes.size()))) {
        return Fail(GenCode::DataWidth,
                    "field " + f.name + " cannot hold " + std::to_string(value.AsNumber()));
      }
      return true;
    case 'D': {
      if (!value.IsDate()) return wrong_type();
      if (bytes.size() >= 8) {
        WriteDToS(value.AsDate(), text);
      } else {
        char s[8];
        WriteDToS(value.AsDate(), s);
        std::copy_n(s, bytes.size(), text);  // a field shorter than a date: its first bytes
      }
      return true;
    }
    case 'L':
      if (!value.IsLogical()) return wrong_type();
      text[0] = value.AsLogical() ? 'T' : 'F';
      return true;
    case 'I': {
      if (!value.IsNumber() || bytes.size() != 4) return wrong_type();
      const double v = std::round(value.AsNumber());
      // Written as a negated range so that NaN, which fails every comparison, is refused too.
      // Rounding comes first: 2147483647.4 fits, 2147483647.5 does not.
      if (!(v >= -2147483648.0 && v <= 2147483647.0)) {
        return Fail(GenCode::DataWidth, "field " + f.name + " cannot hold the value");
      }
      // The cast goes through int32_t because converting a negative double straight to unsigned is
      // undefined; -1 is stored as four FF bytes.
      WriteLe32(bytes.data(), static_cast<uint32_t>(static_cast<int32_t>(v)));
      return true;
    }
    case 'B': {
      if (!value.IsNumber() || bytes.size() != 8) return wrong_type();
      const double v = value.AsNumber();
      std::memcpy(bytes.data(), &v, 8);  // every build target is little-endian
      return true;
    }
    case 'T':
      if (!value.IsDate() || bytes.size() != 8) return wrong_type();
      // The day number fills the first four bytes and the time is set to zero, so any time the
      // field held is lost.
      WriteLe32(bytes.data(), static_cast<uint32_t>(value.AsDate().DayNumber()));
      WriteLe32(bytes.data() + 4, 0);
      return true;
    default:
      return Fail(GenCode::DataType, "field " + f.name + " of type " + f.type + " is read only");
  }
}

}  // namespace xb
