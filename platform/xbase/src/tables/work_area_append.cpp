// WorkArea: APPEND FROM another table by field name, and copying a record between areas.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "dbf_byte_copy.h"
#include "xbase/date_functions.h"
#include "xbase/collation.h"
#include "dbf_error.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/number_functions.h"
#include "xbase/settings.h"
#include "xbase/work_area.h"

namespace xb {
namespace {

// The bytes of source records APPEND FROM reads in one call.
constexpr size_t kAppendRunBytes = 64 * 1024;

// The value a source field gives the target table's field `index` when the types differ: N<->C
// by Str/Val, D<->C by DTOS/STOD, text and memo alike; anything else the target's blank.
Value Converted(const Value& v, const DbfTable& target, size_t index) {
  const DbfField& field = target.Field(index);
  const char t = field.type;
  const bool target_text = t == 'C' || IsMemoFieldType(t, field.length);
  if (target_text && v.IsText()) return v;
  if ((t == 'N' || t == 'F') && v.IsNumber()) return v;
  if (t == 'D' && v.IsDate()) return v;
  if (t == 'L' && v.IsLogical()) return v;
  if (target_text && v.IsNumber()) return Value(Str(v));
  if (target_text && v.IsDate()) return Value(DToS(v.AsDate()));
  if ((t == 'N' || t == 'F') && v.IsText()) return Value(Val(v.AsText()));
  if (t == 'D' && v.IsText()) return Value(SToD(v.AsText()));
  return target.BlankValue(index);
}

bool IsNumberType(char type) { return type == 'N' || type == 'F'; }

// What the bytes of a number field hold, as a copy sees them.
enum class NumberBytes {
  kWritten,  // the text the field's own format gives the value they parse to
  kBlank,    // blanks only (a field never written): they read as 0
  kOther,    // anything else: read as a value, converted, stored
};

// Written: [-]digits[.decimals] on the right, blanks on the left, no leading zero, no negative
// zero, with at most 15 significant digits, which a double holds exactly.
NumberBytes NumberBytesOf(std::span<const uint8_t> bytes, int decimals) {
  size_t i = 0;
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  if (i == bytes.size()) return NumberBytes::kBlank;
  const bool negative = bytes[i] == '-';
  if (negative) ++i;
  const size_t integer_start = i;
  while (i < bytes.size() && IsAsciiDigit(static_cast<char>(bytes[i]))) ++i;
  const size_t integer_digits = i - integer_start;
  if (integer_digits == 0 || (integer_digits > 1 && bytes[integer_start] == '0')) {
    return NumberBytes::kOther;
  }
  size_t fraction_digits = 0;
  if (decimals > 0) {
    if (i == bytes.size() || bytes[i] != '.') return NumberBytes::kOther;
    ++i;
    while (i < bytes.size() && IsAsciiDigit(static_cast<char>(bytes[i]))) ++i, ++fraction_digits;
    if (fraction_digits != static_cast<size_t>(decimals)) return NumberBytes::kOther;
  }
  if (i != bytes.size()) return NumberBytes::kOther;
  // Significant digits: from the first one that is not zero to the end.
  size_t significant = 0;
  for (size_t k = integer_start; k < bytes.size(); ++k) {
    if (bytes[k] == '.') continue;
    if (significant > 0 || bytes[k] != '0') ++significant;
  }
  if (significant == 0) return negative ? NumberBytes::kOther : NumberBytes::kWritten;
  return significant <= 15 ? NumberBytes::kWritten : NumberBytes::kOther;
}

}  // namespace

bool WorkArea::AppendFrom(std::string_view path, const AppendFromOptions& options) {
  if (!table_ || !FlushRecord()) return false;
  std::unique_ptr<DbfTable> source = DbfTable::Open(path, {.shared = true, .read_only = true});
  if (!source) return false;
  source->ReadMemosForward();  // the source's memos come in record order, as its records

  // Field map: for each target field, the source field of the same name (or none).
  struct Pair {
    size_t target;
    size_t source;
    bool memo_copy;  // both memos: copied with their type (text or binary)
    bool same;       // same type, length and decimals: bytes copied as they are
  };
  std::vector<Pair> pairs;
  for (size_t i = 0; i < table_->FieldCount(); ++i) {
    const DbfField& tf = table_->Field(i);
    const int s = source->FieldIndex(tf.name);
    if (s < 0) continue;
    const DbfField& sf = source->Field(static_cast<size_t>(s));
    const bool tm = IsMemoFieldType(tf.type, tf.length);
    const bool sm = IsMemoFieldType(sf.type, sf.length);
    pairs.push_back(
        {i, static_cast<size_t>(s), tm && sm,
         !tm && !sm && tf.type == sf.type && tf.length == sf.length && tf.decimals == sf.decimals});
  }

  // The fields copied as bytes (and the delete flag), neighbours in both records merged into one
  // run: tables of the same structure copy a record's fields in one call.
  struct Run {
    size_t from;
    size_t to;
    size_t length;
  };
  std::vector<Run> runs{{0, 0, 1}};  // a deleted record stays deleted
  for (const Pair& p : pairs) {
    if (!p.same) continue;
    const DbfField& sf = source->Field(p.source);
    const DbfField& tf = table_->Field(p.target);
    Run& last = runs.back();
    if (last.from + last.length == sf.offset && last.to + last.length == tf.offset) {
      last.length += sf.length;
    } else {
      runs.push_back({sf.offset, tf.offset, sf.length});
    }
  }

  // The bytes no run fills are blanked for each record (the blank record the fields left
  // out, converted or empty memos keep): nothing when the two tables have the same fields.
  struct Gap {
    size_t at;
    size_t length;
  };
  std::vector<Gap> gaps;
  {
    std::vector<bool> covered(table_->RecordLength(), false);
    for (const Run& bytes : runs) {
      std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(bytes.to), bytes.length, true);
    }
    for (size_t at = 0; at < covered.size(); ++at) {
      if (covered[at]) continue;
      if (!gaps.empty() && gaps.back().at + gaps.back().length == at) {
        ++gaps.back().length;
      } else {
        gaps.push_back({at, 1});
      }
    }
  }

  const bool skip_deleted = settings::Deleted();
  // The source's records are read in runs of about 64 KB (one file call a run, not one a record).
  const size_t in_length = source->RecordLength();
  const uint32_t run = static_cast<uint32_t>(std::max<size_t>(1, kAppendRunBytes / in_length));
  std::vector<uint8_t> records;
  std::vector<uint8_t> out(table_->RecordLength());
  const uint32_t total = source->RecordCount();
  uint32_t appended = 0;
  uint32_t run_first = 0;
  uint32_t run_count = 0;
  bool ok = true;
  for (uint32_t r = 1; r <= total && ok; ++r) {
    if (r >= run_first + run_count) {
      run_first = r;
      run_count = std::min(run, total - r + 1);
      records.resize(static_cast<size_t>(run_count) * in_length);
      if (!source->ReadRecords(run_first, run_count, records)) {
        ok = false;
        break;
      }
    }
    const std::span<uint8_t> in(records.data() + static_cast<size_t>(r - run_first) * in_length,
                                in_length);
    if (skip_deleted && in[0] == '*') continue;
    for (const Gap& gap : gaps) FillBytes(out.data() + gap.at, ' ', gap.length);
    for (const Run& bytes : runs)
      CopyBytes(out.data() + bytes.to, in.data() + bytes.from, bytes.length);
    for (const Pair& p : pairs) {
      if (p.same) continue;
      if (p.memo_copy) {
        MemoData memo;
        if (source->GetMemo(in, p.source, &memo) && !memo.bytes.empty()) {
          ok = table_->PutMemo(out, p.target, memo) && ok;
        }
      } else {
        const Value v = source->GetValue(in, p.source);
        table_->PutValue(out, p.target, Converted(v, *table_, p.target));
      }
    }
    if (!ok) break;
    const uint32_t recno = table_->AppendRecord(out);
    if (recno == 0) {
      ok = false;
      break;
    }
    if (order_) order_->RecordWritten(recno, {}, out);
    ++appended;
    if (options.progress) options.progress(r, appended);
  }
  source->Close();
  GoBottom();
  return ok;
}

// How each field of a copy is carried.
enum class CopyKind {
  kText,     // C into C: the bytes, cut or padded with blanks to the target's width
  kNumber,   // N/F into N/F of the same width and decimals: the bytes when they read back as they
             // are
  kDate,     // D into D: the date's eight digits when they make a real day, else blanks
  kLogical,  // L into L: T or F, as the byte reads
  kValue,    // anything else: read as a value, converted, stored
};

struct WorkArea::CopyPlan {
  uint64_t target_opening = 0;
  uint64_t source_opening = 0;
  bool by_name = false;
  struct Pair {
    int pos;   // target field (from 1)
    int from;  // source field (from 1)
    CopyKind kind;
    const DbfField* target;
    const DbfField* source;
    // kNumber: the target's bytes of 0, which a blank source number copies ("" when the
    // target's format cannot write 0).
    std::string zero;
  };
  std::vector<Pair> pairs;
};

namespace {

CopyKind KindOfCopy(const DbfField& target, const DbfField& source) {
  if (IsMemoFieldType(target.type, target.length) || IsMemoFieldType(source.type, source.length)) {
    return CopyKind::kValue;
  }
  if (target.type == 'C' && source.type == 'C') return CopyKind::kText;
  if (IsNumberType(target.type) && IsNumberType(source.type) && target.length == source.length &&
      target.decimals == source.decimals) {
    return CopyKind::kNumber;
  }
  if (target.type == 'D' && source.type == 'D') return CopyKind::kDate;
  if (target.type == 'L' && source.type == 'L') return CopyKind::kLogical;
  return CopyKind::kValue;
}

// The date bytes STOD reads (the first eight) when they make a real day; nullptr otherwise.
const uint8_t* RealDay(std::span<const uint8_t> bytes) {
  if (bytes.size() < 8) return nullptr;
  int32_t parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  size_t at = 0;
  for (int part = 0; part < 3; ++part) {
    for (int digit = 0; digit < widths[part]; ++digit, ++at) {
      if (!IsAsciiDigit(static_cast<char>(bytes[at]))) return nullptr;
      parts[part] = parts[part] * 10 + (bytes[at] - '0');
    }
  }
  return IsValidDate(parts[0], parts[1], parts[2]) ? bytes.data() : nullptr;
}

}  // namespace

bool WorkArea::CopyRecordFieldByField(WorkArea& source, bool by_name) {
  if (!source.Used()) return false;
  for (int pos = 1; pos <= FCount(); ++pos) {
    const int from = by_name ? source.FieldPos(FieldName(pos)) : pos;
    if (from < 1 || from > source.FCount()) continue;
    const Value v = source.FieldGet(from);
    if (!FieldPut(pos, Converted(v, *table_, static_cast<size_t>(pos - 1)))) return false;
  }
  return true;
}

bool WorkArea::CopyRecordFrom(WorkArea& source, bool by_name) {
  if (!source.Used()) return false;
  if (!table_ || &source == this) return CopyRecordFieldByField(source, by_name);
  CopyPlan* plan = copy_plan_.get();
  if (plan == nullptr || plan->target_opening != opening_ ||
      plan->source_opening != source.opening_ || plan->by_name != by_name) {
    copy_plan_ = std::make_shared<CopyPlan>();
    plan = copy_plan_.get();
    plan->target_opening = opening_;
    plan->source_opening = source.opening_;
    plan->by_name = by_name;
    for (int pos = 1; pos <= FCount(); ++pos) {
      const int from = by_name ? source.FieldPos(FieldName(pos)) : pos;
      if (from < 1 || from > source.FCount()) continue;
      const DbfField& target = table_->Field(static_cast<size_t>(pos - 1));
      const DbfField& origin = source.table_->Field(static_cast<size_t>(from - 1));
      const CopyKind kind = KindOfCopy(target, origin);
      std::string zero;
      if (kind == CopyKind::kNumber) {
        zero.assign(target.length, ' ');
        if (!FormatDbfNumber(0.0, target.decimals, zero)) zero.clear();
      }
      plan->pairs.push_back({pos, from, kind, &target, &origin, std::move(zero)});
    }
  }
  if (plan->pairs.empty()) return true;

  // The first field's read is the record's read; when it fails (its error raised) every field
  // goes as a value, the first one the source's blank, as field by field.
  if (!source.EnsureRead()) {
    for (size_t i = 0; i < plan->pairs.size(); ++i) {
      const CopyPlan::Pair& pair = plan->pairs[i];
      const Value v = i == 0 ? source.BlankValue(pair.from) : source.FieldGet(pair.from);
      if (!FieldPut(pair.pos, Converted(v, *table_, static_cast<size_t>(pair.pos - 1))))
        return false;
    }
    return true;
  }
  if (!WriteCheck("FIELDPUT") || !EnsureRead()) return false;
  KeepBefore();
  dirty_ = true;

  const std::span<const uint8_t> in(source.record_);
  const std::span<uint8_t> out(record_);
  for (const CopyPlan::Pair& pair : plan->pairs) {
    const DbfField& tf = *pair.target;
    const DbfField& sf = *pair.source;
    const std::span<const uint8_t> from = in.subspan(sf.offset, sf.length);
    const std::span<uint8_t> to = out.subspan(tf.offset, tf.length);
    switch (pair.kind) {
      case CopyKind::kText: {
        const size_t n = std::min(from.size(), to.size());
        CopyBytes(to.data(), from.data(), n);
        FillBytes(to.data() + n, ' ', to.size() - n);
        continue;
      }
      case CopyKind::kNumber: {
        const NumberBytes held = NumberBytesOf(from, sf.decimals);
        if (held == NumberBytes::kWritten) {
          CopyBytes(to.data(), from.data(), from.size());
          continue;
        }
        // A blank number (a field never written) reads as 0, written in the field's format.
        if (held == NumberBytes::kBlank && !pair.zero.empty()) {
          CopyBytes(to.data(), pair.zero.data(), pair.zero.size());
          continue;
        }
        if (held == NumberBytes::kBlank) FillBytes(to.data(), '*', to.size());
        break;
      }
      case CopyKind::kDate: {
        const uint8_t* day = RealDay(from);
        const size_t n = std::min<size_t>(8, to.size());
        if (day != nullptr) {
          CopyBytes(to.data(), day, n);
        } else {
          FillBytes(to.data(), ' ', n);
        }
        continue;
      }
      case CopyKind::kLogical:
        if (from.empty() || to.empty()) break;
        to[0] = ParseDbfLogical(static_cast<char>(from[0])).value_or(false) ? 'T' : 'F';
        continue;
      case CopyKind::kValue:
        break;
    }
    const Value v = source.table_->GetValue(in, static_cast<size_t>(pair.from - 1));
    if (!FieldPut(pair.pos, Converted(v, *table_, static_cast<size_t>(pair.pos - 1)))) return false;
  }
  return true;
}

}  // namespace xb
