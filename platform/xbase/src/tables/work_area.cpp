// WorkArea: the current record, navigation, changes and locks of one area.
#include "xbase/work_area.h"

#include <algorithm>
#include <utility>

#include "xbase/area_guard.h"
#include "dbf_byte_copy.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "dbf_error.h"
#include "xbase/dbf_format.h"
#include "xbase/file_path.h"
#include "xbase/rdd.h"
#include "xbase/settings.h"

namespace xb {

WorkArea::~WorkArea() {
  try {
    Close();
  } catch (...) {
    // Nothing can be reported from a destructor; Close() is called explicitly where it matters.
  }
}

bool WorkArea::Use(std::string_view path, const UseOptions& options) {
  Close();
  const std::string dbf = DbfPathOf(path);
  const std::string driver = options.driver.empty() ? RddDefault() : options.driver;
  if (!RddExists(driver)) {
    RaiseTableError(GenCode::Unsupported, dbf, "driver " + driver + " is not available", 0,
                    "DBUSEAREA");
    return false;
  }
  std::string alias = options.alias;
  if (alias.empty()) alias = SplitPath(dbf).stem;
  std::transform(alias.begin(), alias.end(), alias.begin(), AsciiUpper);
  if (!Areas().AliasFree(alias, number_)) {
    RaiseTableError(Areas().AreaOfAlias(alias) ? GenCode::DuplicateAlias : GenCode::BadAlias, dbf,
                    "alias " + alias, 0, "DBUSEAREA");
    return false;
  }
  const bool shared = options.shared.value_or(!settings::Exclusive());
  table_ = DbfTable::Open(dbf, {.shared = shared, .read_only = options.read_only});
  if (!table_) return false;
  // The indexes note that they may be behind the table before its records change.
  table_->SetBeforeWrite([this] { return !order_ || order_->TableWriting(); });
  static uint64_t openings = 0;
  opening_ = ++openings;
  alias_ = alias;
  driver_ = RddCanonicalName(driver);
  record_.assign(table_->RecordLength(), ' ');
  read_ = true;
  Areas().Changed();
  OpenStructuralIndex(*this);
  GoTop();
  return true;
}

bool WorkArea::Close() {
  if (!table_) return true;
  bool ok = FlushRecord();
  // The orders close while the table is open: the index pages they hold unwritten go after the
  // records and the header count that the table holds unwritten (which they ask it to write).
  if (order_) {
    ok = order_->Close() && ok;
    if (!order_->TableMayWrite()) {
      const std::string path = table_->path();
      table_->SetBeforeWrite([path] {
        RaiseTableError(GenCode::Write, path,
                        "its index could not be marked as changing: the records it holds are "
                        "not written",
                        0, "DBCLOSEAREA");
        return false;
      });
    }
  }
  order_.reset();
  ok = table_->Close() && ok;
  table_.reset();
  opening_ = 0;
  copy_plan_.reset();
  filter_.reset();
  filter_text_.clear();
  relations_.clear();
  alias_.clear();
  driver_.clear();
  recno_ = 0;
  bof_ = eof_ = true;
  found_ = dirty_ = memo_put_ = false;
  Areas().Changed();
  return ok;
}

// ---- Fields ----

int WorkArea::FCount() const { return table_ ? static_cast<int>(table_->FieldCount()) : 0; }

std::string WorkArea::FieldName(int pos) const {
  return pos >= 1 && pos <= FCount() ? table_->Field(static_cast<size_t>(pos - 1)).name : "";
}

int WorkArea::FieldPos(std::string_view name) const {
  return table_ ? table_->FieldIndex(name.substr(0, kDbfMaxFieldName)) + 1 : 0;
}

char WorkArea::FieldType(int pos) const {
  return pos >= 1 && pos <= FCount() ? table_->Field(static_cast<size_t>(pos - 1)).type : '\0';
}

int WorkArea::FieldLen(int pos) const {
  return pos >= 1 && pos <= FCount()
             ? static_cast<int>(table_->Field(static_cast<size_t>(pos - 1)).length)
             : 0;
}

int WorkArea::FieldDec(int pos) const {
  return pos >= 1 && pos <= FCount() ? table_->Field(static_cast<size_t>(pos - 1)).decimals : 0;
}

std::vector<DbfFieldSpec> WorkArea::Struct() const {
  return table_ ? DbfStructureOf(table_->header()) : std::vector<DbfFieldSpec>{};
}

Value WorkArea::BlankValue(int pos) const {
  return pos >= 1 && pos <= FCount() ? table_->BlankValue(static_cast<size_t>(pos - 1)) : Value();
}

// Raised apart from the field reads and puts, which then cost no more than their tests.
Value WorkArea::NoField(int pos, const char* operation) const {
  return RaiseTableError(table_ ? GenCode::Argument : GenCode::NoTable,
                         table_ ? table_->path() : "", "no field " + std::to_string(pos), 0,
                         operation);
}

Value WorkArea::FieldGet(int pos) {
  if (pos < 1 || pos > FCount()) return NoField(pos, "FIELDGET");
  if (!EnsureRead()) return BlankValue(pos);
  return table_->GetValue(record_, static_cast<size_t>(pos - 1));
}

std::string_view WorkArea::FieldBytes(int pos) {
  if (pos < 1 || pos > FCount()) return {};
  const DbfField& field = table_->Field(static_cast<size_t>(pos - 1));
  const std::vector<uint8_t>& record = record_buffer();
  if (field.offset + field.length > record.size()) return {};
  return {reinterpret_cast<const char*>(record.data()) + field.offset, field.length};
}

// Made at every field put: the tests alone, the refusals raised apart.
bool WorkArea::WriteCheck(const char* operation) {
  if (!table_) return WriteRefused(GenCode::NoTable, operation);
  if (eof_ && recno_ > table_->RecordCount()) return WriteRefused(GenCode::Write, operation);
  if (table_->shared() && !table_->IsFileLocked() && !table_->IsRecordLocked(recno_)) {
    return WriteRefused(GenCode::Unlocked, operation);
  }
  return true;
}

bool WorkArea::WriteRefused(GenCode code, const char* operation) {
  switch (code) {
    case GenCode::NoTable:
      RaiseTableError(code, "", {}, 0, operation);
      break;
    case GenCode::Write:
      RaiseTableError(code, table_->path(), "no current record (end of file)", 0, operation);
      break;
    default:
      RaiseTableError(code, table_->path(), "record " + std::to_string(recno_), 0, operation);
      break;
  }
  return false;
}

bool WorkArea::FieldPut(int pos, const Value& value) {
  if (pos < 1 || pos > FCount()) {
    NoField(pos, "FIELDPUT");
    return false;
  }
  if (!WriteCheck("FIELDPUT") || !EnsureRead()) return false;
  KeepBefore();
  const DbfField& field = table_->Field(static_cast<size_t>(pos - 1));
  if (IsMemoFieldType(field.type, field.length)) memo_put_ = true;
  const bool ok = table_->PutValue(record_, static_cast<size_t>(pos - 1), value);
  dirty_ = true;  // even a refused number leaves its asterisks, as the format writes them
  return ok;
}

// ---- Record buffer ----

bool WorkArea::FlushRecord() {
  if (!dirty_ || !table_) return true;
  // A write that fails (a full disk) has raised its error; the change stays pending, so that the
  // next move, flush or close tries it again rather than dropping it.
  if (!table_->WriteRecord(recno_, record_)) return false;
  dirty_ = false;
  // A record written back as it was read changes no key, and the keys are not worked out again
  // (a memo's text may change under the same block number, so a memo put always counts).
  const bool memo_put = std::exchange(memo_put_, false);
  if (order_ && (memo_put || before_ != record_)) order_->RecordWritten(recno_, before_, record_);
  return true;
}

bool WorkArea::Load(uint32_t recno) {
  if (settings::Deleted() || filter_ || recno < 1 || recno > table_->header().record_count) {
    return ReadNow(recno);
  }
  recno_ = recno;
  eof_ = false;
  read_ = false;
  return true;
}

bool WorkArea::ReadNow(uint32_t recno) {
  if (!table_->ReadRecord(recno, record_)) return false;
  recno_ = recno;
  eof_ = false;
  read_ = true;
  return true;
}

bool WorkArea::EnsureRead() const {
  if (read_) return true;
  if (table_->ReadRecord(recno_, record_)) {
    read_ = true;
    return true;
  }
  table_->BlankRecord(record_);  // never another record's bytes; the read is tried again
  return false;
}

std::vector<uint8_t>& WorkArea::record_buffer() {
  if (table_) EnsureRead();
  return record_;
}

void WorkArea::GoPhantom() {
  recno_ = table_->RecordCount() + 1;
  table_->BlankRecord(record_);
  read_ = true;
  eof_ = true;
}

bool WorkArea::Deleted() const { return table_ && !eof_ && EnsureRead() && record_[0] == '*'; }

bool WorkArea::Visible() {
  if (settings::Deleted() && EnsureRead() && record_[0] == '*') return false;
  if (!filter_) return true;
  const AreaGuard scope(number_);  // the filter names its fields
  return filter_->Eval({}).IsTrue();
}

uint32_t WorkArea::FirstRecord(bool forward) {
  if (order_) return forward ? order_->First() : order_->Last();
  const uint32_t count = table_->RecordCount();
  return forward ? (count > 0 ? 1 : 0) : count;
}

uint32_t WorkArea::StepFrom(uint32_t recno, bool forward) {
  if (order_) return forward ? order_->Next(recno) : order_->Previous(recno);
  if (forward) return recno < table_->RecordCount() ? recno + 1 : 0;
  return recno > 1 ? recno - 1 : 0;
}

void WorkArea::AfterMove() {
  for (const Relation& r : relations_) {
    WorkArea& child = Areas().Area(r.child);
    if (!child.Used()) continue;
    if (eof_) {
      child.GoTo(child.RecCount() + 1);
      child.found_ = false;
      continue;
    }
    Value key;
    {
      const AreaGuard scope(number_);  // the relation key names its fields
      key = r.key->Eval({});
    }
    if (child.order() && child.order()->Active()) {
      child.Seek(key);
    } else {
      const double n = key.NumberOr(0);
      child.GoTo(n >= 1 && n <= 4294967295.0 ? static_cast<uint32_t>(n) : 0);
      child.found_ = !child.eof_;
    }
  }
}

// ---- Navigation ----

void WorkArea::GoTop() { GoEdge(true); }

void WorkArea::GoBottom() { GoEdge(false); }

void WorkArea::GoEdge(bool top) {
  if (!table_ || !FlushRecord()) return;
  found_ = false;
  uint32_t r = FirstRecord(top);
  while (r != 0) {
    if (Load(r) && Visible()) {
      bof_ = false;
      AfterMove();
      return;
    }
    r = StepFrom(r, top);
  }
  GoPhantom();
  bof_ = true;
  AfterMove();
}

void WorkArea::GoTo(uint32_t recno) {
  if (!table_ || !FlushRecord()) return;
  found_ = false;
  bof_ = false;
  if (recno < 1 || recno > table_->RecordCount() || !Load(recno)) GoPhantom();
  AfterMove();
}

int64_t WorkArea::Skip(int64_t n) {
  if (!table_ || !FlushRecord()) return 0;
  found_ = false;
  if (n == 0) {
    if (!eof_) Load(recno_);
    AfterMove();
    return 0;
  }
  const bool forward = n > 0;
  int64_t moved = 0;
  bof_ = false;
  if (forward) {
    while (moved < n && !eof_) {
      uint32_t r = StepFrom(recno_, true);
      while (r != 0 && (!Load(r) || !Visible())) r = StepFrom(r, true);
      if (r == 0) {
        GoPhantom();
        break;
      }
      ++moved;
    }
  } else {
    if (eof_) {  // from the phantom record, back to the last visible one
      uint32_t r = FirstRecord(false);
      while (r != 0 && (!Load(r) || !Visible())) r = StepFrom(r, false);
      if (r == 0) {
        GoPhantom();
        bof_ = true;
        AfterMove();
        return 0;
      }
      --moved;
    }
    while (moved > n) {
      const uint32_t here = recno_;
      uint32_t r = StepFrom(here, false);
      while (r != 0 && (!Load(r) || !Visible())) r = StepFrom(r, false);
      if (r == 0) {  // before the first visible record: stay on it with BOF set
        Load(here);
        bof_ = true;
        break;
      }
      --moved;
    }
  }
  AfterMove();
  return moved;
}

uint32_t WorkArea::RecCount() { return table_ ? table_->RecordCount() : 0; }

void WorkArea::SetFilter(BlockPtr filter, std::string text) {
  filter_ = std::move(filter);
  filter_text_ = filter_ ? std::move(text) : std::string();
}

void WorkArea::SetRelation(int child, BlockPtr key, std::string text) {
  if (key) relations_.push_back({child, std::move(key), std::move(text)});
}

void WorkArea::SetOrder(std::unique_ptr<AreaOrder> order) {
  // Changes made while no order listened kept no copy of the record as read: the table still
  // holds it (the write waits for the next flush).
  if (dirty_ && !order_ && order) {
    before_.resize(record_.size());
    if (!table_->ReadRecord(recno_, before_)) before_ = record_;
  }
  order_ = std::move(order);
}

void WorkArea::KeepBefore() {
  if (dirty_ || !order_) return;
  before_.resize(record_.size());
  CopyBytes(before_.data(), record_.data(), record_.size());
}

bool WorkArea::Seek(const Value& key, bool soft, bool last) {
  if (!table_ || !FlushRecord()) return false;
  if (!order_ || !order_->Active()) {
    RaiseTableError(GenCode::NoOrder, table_->path(), {}, 0, "DBSEEK");
    return false;
  }
  bool found = false;
  soft = soft || settings::SoftSeek();
  uint32_t r = order_->Seek(key, soft, last, &found);
  bof_ = false;
  if (r != 0 && Load(r) && !Visible()) r = VisibleAfterSeek(r, key, soft, last, &found);
  if (r == 0 || !Load(r)) GoPhantom();
  found_ = found && !eof_;
  AfterMove();
  return found_;
}

// A seek stopped on a hidden record (SET DELETED, filter): the next visible record in the order,
// found only when its key still matches; seek-last first looks back for the last visible match.
// Without a match only a soft seek stays on it.
uint32_t WorkArea::VisibleAfterSeek(uint32_t hidden, const Value& key, bool soft, bool last,
                                    bool* found) {
  if (last && *found) {
    for (uint32_t r = StepFrom(hidden, false); r != 0 && order_->KeyMatches(r, key);
         r = StepFrom(r, false)) {
      if (Load(r) && Visible()) return r;
    }
  }
  uint32_t r = StepFrom(hidden, true);
  while (r != 0 && (!Load(r) || !Visible())) r = StepFrom(r, true);
  *found = r != 0 && order_->KeyMatches(r, key);
  return *found || soft ? r : 0;
}

// ---- Changes ----

bool WorkArea::AppendBlank(bool keep_locks) {
  if (!table_ || !FlushRecord()) return false;
  // The blank is made in before_, which holds nothing once the record is flushed, and becomes
  // the current record by a swap: an append allocates and copies nothing beyond the table's own
  // copy (the current record stays as it was when the append fails).
  before_.resize(table_->RecordLength());
  table_->BlankRecord(before_);
  if (!keep_locks) table_->UnlockAll();
  const uint32_t recno = table_->AppendRecord(before_);
  if (recno == 0) return false;
  record_.swap(before_);
  read_ = true;
  recno_ = recno;
  bof_ = eof_ = found_ = false;
  if (table_->shared()) table_->LockRecord(recno);  // the implicit lock of the new record
  if (order_) order_->RecordWritten(recno, {}, record_);
  return true;
}

bool WorkArea::Delete() {
  if (!WriteCheck("DBDELETE") || !EnsureRead()) return false;
  KeepBefore();
  record_[0] = '*';
  dirty_ = true;
  return FlushRecord();
}

bool WorkArea::Recall() {
  if (!WriteCheck("DBRECALL") || !EnsureRead()) return false;
  KeepBefore();
  record_[0] = ' ';
  dirty_ = true;
  return FlushRecord();
}

bool WorkArea::Pack() {
  if (!table_ || !FlushRecord()) return false;
  const bool indexed = HasStructuralIndex();
  if (!table_->Pack()) return false;
  return IndexRebuilt(indexed);
}

bool WorkArea::Zap() {
  if (!table_ || !FlushRecord()) return false;
  const bool indexed = HasStructuralIndex();
  bool emptied = false;
  const bool zapped = table_->Zap(&emptied);
  // Once the table counts no record its index is emptied and announced again, even when a later
  // step of the table's failed: the two stay together.
  if (!emptied) return false;
  return IndexRebuilt(indexed) && zapped;
}

bool WorkArea::HasStructuralIndex() const {
  return (table_->header().table_flags & kDbfFlagStructuralIndex) != 0;
}

// After ZAP or PACK (which clear the table's index flag): the orders are rebuilt, and then the
// table announces its structural index again.
bool WorkArea::IndexRebuilt(bool indexed) {
  bool ok = true;
  if (order_) order_->TableRebuilt();
  // The flag announces an index whose pages are on disk; the note that the index is whole with
  // the table comes after it (an index announced without that note is checked by its next
  // opener, never lost to it).
  if (order_ && indexed) {
    ok = order_->WritePages() && table_->SetStructuralIndexFlag(true) && order_->FlushPages();
  }
  GoTop();
  return ok;
}

// The records first, then the index pages that hold their keys.
bool WorkArea::Flush() {
  return table_ && FlushRecord() && table_->Flush() && (!order_ || order_->FlushPages());
}

bool WorkArea::Commit() {
  return table_ && FlushRecord() && table_->Commit() && (!order_ || order_->FlushPages());
}

// ---- Locks ----

bool WorkArea::RLock(uint32_t recno, bool multiple) {
  if (!table_ || !FlushRecord()) return false;
  if (recno == 0) recno = recno_;
  if (!multiple) {
    for (uint32_t held : table_->LockedRecords()) {
      if (held != recno) table_->UnlockRecord(held);
    }
    table_->UnlockFile();
  }
  if (recno < 1 || recno > table_->RecordCount()) return false;
  if (!table_->LockRecord(recno)) return false;
  // Another user may have changed the record before we locked it: read it again.
  if (recno == recno_ && !eof_) Load(recno_);
  return true;
}

bool WorkArea::FLock() {
  if (!table_ || !FlushRecord()) return false;
  if (!table_->LockFile()) return false;
  if (!eof_) Load(recno_);
  return true;
}

bool WorkArea::Unlock(uint32_t recno) {
  if (!table_ || !FlushRecord()) return false;
  if (recno == 0) return table_->UnlockAll();
  return table_->UnlockRecord(recno);
}

bool WorkArea::IsLocked(uint32_t recno) const {
  return table_ && (table_->IsFileLocked() || table_->IsRecordLocked(recno));
}

}  // namespace xb
