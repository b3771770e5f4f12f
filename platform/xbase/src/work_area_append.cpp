// WorkArea: APPEND FROM another table by field name, and copying a record between areas.
#include "xbase/date_functions.h"
#include "xbase/dbf_error.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/number_functions.h"
#include "xbase/settings.h"
#include "xbase/work_area.h"

namespace xb {
namespace {

// The value a source field gives a target field of another type: N<->C by Str/Val, D<->C by
// DTOS/STOD, text and memo alike; anything else the target's blank.
Value Converted(const Value& v, const DbfField& target, const Value& blank) {
  const char t = target.type;
  const bool target_text = t == 'C' || IsMemoFieldType(t, target.length);
  if (target_text && v.IsText()) return v;
  if ((t == 'N' || t == 'F') && v.IsNumber()) return v;
  if (t == 'D' && v.IsDate()) return v;
  if (t == 'L' && v.IsLogical()) return v;
  if (target_text && v.IsNumber()) return Value(Str(v));
  if (target_text && v.IsDate()) return Value(DToS(v.AsDate()));
  if ((t == 'N' || t == 'F') && v.IsText()) return Value(Val(v.AsText()));
  if (t == 'D' && v.IsText()) return Value(SToD(v.AsText()));
  return blank;
}

}  // namespace

bool WorkArea::AppendFrom(std::string_view path, const AppendFromOptions& options) {
  if (!table_ || !FlushRecord()) return false;
  std::unique_ptr<DbfTable> source = DbfTable::Open(path, {.shared = true, .read_only = true});
  if (!source) return false;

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
    pairs.push_back({i, static_cast<size_t>(s), tm && sm,
                     !tm && !sm && tf.type == sf.type && tf.length == sf.length &&
                         tf.decimals == sf.decimals});
  }

  const bool skip_deleted = settings::Deleted();
  std::vector<uint8_t> in(source->RecordLength());
  std::vector<uint8_t> out(table_->RecordLength());
  const uint32_t total = source->RecordCount();
  uint32_t appended = 0;
  bool ok = true;
  for (uint32_t r = 1; r <= total && ok; ++r) {
    if (!source->ReadRecord(r, in)) {
      ok = false;
      break;
    }
    if (skip_deleted && in[0] == '*') continue;
    table_->BlankRecord(out);
    out[0] = in[0];  // a deleted record stays deleted
    for (const Pair& p : pairs) {
      const DbfField& tf = table_->Field(p.target);
      if (p.same) {
        const DbfField& sf = source->Field(p.source);
        std::copy(in.begin() + sf.offset, in.begin() + sf.offset + sf.length,
                  out.begin() + tf.offset);
      } else if (p.memo_copy) {
        MemoData memo;
        if (source->GetMemo(in, p.source, &memo) && !memo.bytes.empty()) {
          ok = table_->PutMemo(out, p.target, memo) && ok;
        }
      } else {
        const Value v = source->GetValue(in, p.source);
        table_->PutValue(out, p.target, Converted(v, tf, table_->BlankValue(p.target)));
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

bool WorkArea::CopyRecordFrom(WorkArea& source, bool by_name) {
  if (!source.Used()) return false;
  for (int pos = 1; pos <= FCount(); ++pos) {
    const int from = by_name ? source.FieldPos(FieldName(pos)) : pos;
    if (from < 1 || from > source.FCount()) continue;
    const Value v = source.FieldGet(from);
    const DbfField& tf = table_->Field(static_cast<size_t>(pos - 1));
    if (!FieldPut(pos, Converted(v, tf, BlankValue(pos)))) return false;
  }
  return true;
}

}  // namespace xb
