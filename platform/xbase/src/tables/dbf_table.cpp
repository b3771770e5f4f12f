// DbfTable: files, header, record window, appends, pack and zap.
#include "xbase/dbf_table.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "checks.h"
#include "dbf_byte_copy.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_bytes.h"
#include "dbf_error.h"
#include "dbf_locks.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace xb {
namespace {

// Bytes of records an exclusive table reads ahead at a time, and the bytes its window grows to
// while records are appended, or read and written in sequence: they go to the file in one write.
constexpr size_t kWindowBytes = 64 * 1024;
constexpr size_t kWrittenWindowBytes = 1024 * 1024;

// The name the table's invariant checks (checks.h) give a broken one.
constexpr const char* kTable = "DbfTable";

// Whether the header's fields lie one after another from the byte after the delete flag and
// fill its record, and the header has room for their descriptors: what every record offset and
// field read of the table rests on.
bool FieldsFillRecord(const DbfHeader& h) {
  uint32_t offset = 1;
  for (const DbfField& f : h.fields) {
    if (f.offset != offset || f.length == 0) return false;
    offset += f.length;
  }
  return !h.fields.empty() && offset == h.record_length &&
         h.header_length >= kDbfPrologSize + kDbfDescriptorSize * h.fields.size();
}

void StampToday(DbfHeader& h) {
  const YearMonthDay ymd = ToYearMonthDay(Today());
  h.year = ymd.year;
  h.month = ymd.month;
  h.day = ymd.day;
}

FileOpenOptions OptionsFor(const DbfOpenOptions& o) {
  return {.access = o.read_only ? FileAccess::kRead : FileAccess::kReadWrite,
          .share = o.shared ? FileShare::kDenyNone : FileShare::kDenyAll,
          .disposition = FileDisposition::kOpenExisting};
}

// The file beside a table with another extension, in the case of the table's one.
std::string SiblingOf(std::string_view dbf_path, std::string_view lower, std::string_view upper) {
  const std::string ext = ExtensionOf(dbf_path);
  const bool upper_case = !ext.empty() && ext[1] >= 'A' && ext[1] <= 'Z';
  return ChangeExtension(dbf_path, upper_case ? upper : lower);
}

}  // namespace

std::string DbfPathOf(std::string_view path) { return DefaultExtension(path, ".dbf"); }

std::string FptPathOf(std::string_view dbf_path) { return SiblingOf(dbf_path, ".fpt", ".FPT"); }

std::string StructuralIndexPathOf(std::string_view dbf_path) {
  return SiblingOf(dbf_path, ".cdx", ".CDX");
}

bool DbfTable::Create(std::string_view path, const std::vector<DbfFieldSpec>& specs) {
  const std::string dbf = DbfPathOf(path);
  DbfHeader header;
  try {
    header = BuildDbfHeader(specs);
  } catch (const DbfFormatError& e) {
    RaiseTableError(GenCode::Create, dbf, e.what(), 0, "DBCREATE");
    return false;
  }
  Invariant(kTable, "a new table's fields fill its record and its header",
            [&] { return FieldsFillRecord(header); });
  StampToday(header);
  std::vector<uint8_t> bytes = EncodeDbfHeader(header);
  bytes.push_back(kDbfFileEnd);

  // The index of the table this one replaces holds keys of records that are gone: it goes first
  // (a new table announces no index, so a stale one left by a crash is never opened either).
  const std::string stale_index = StructuralIndexPathOf(dbf);
  OsStatus st;
  if (FileExists(stale_index) && !(st = EraseFile(stale_index))) {
    RaiseTableError(GenCode::Create, stale_index, "the old index cannot be erased", st.code(),
                    "DBCREATE");
    return false;
  }
  FileHandle file;
  st = file.Open(dbf, {.access = FileAccess::kReadWrite,
                       .share = FileShare::kDenyAll,
                       .disposition = FileDisposition::kCreateAlways});
  if (!st) {
    RaiseTableError(GenCode::Create, dbf, {}, st.code(), "DBCREATE");
    return false;
  }
  std::string failed_file = dbf;
  st = file.WriteAt(0, bytes.data(), bytes.size());
  if (st) st = file.Close();
  if (st && header.HasMemoFile()) {
    failed_file = FptPathOf(dbf);
    st = FptFile::Create(failed_file);
  }
  if (!st) {
    (void)file.Close();
    (void)EraseFile(dbf);  // nothing half-created
    RaiseTableError(GenCode::Create, failed_file, {}, st.code(), "DBCREATE");
    return false;
  }
  return true;
}

std::unique_ptr<DbfTable> DbfTable::Open(std::string_view path, const DbfOpenOptions& options) {
  std::unique_ptr<DbfTable> t(new DbfTable);
  t->path_ = DbfPathOf(path);
  t->shared_ = options.shared;
  t->read_only_ = options.read_only;
  OsStatus st = t->file_.Open(t->path_, OptionsFor(options));
  if (!st) {
    RaiseTableError(GenCode::Open, t->path_, {}, st.code(), "DBUSEAREA");
    return nullptr;
  }
  std::array<uint8_t, kDbfPrologSize> prolog{};
  size_t got = 0;
  st = t->file_.ReadAt(0, prolog.data(), prolog.size(), &got);
  if (!st) {
    RaiseTableError(GenCode::Read, t->path_, "header", st.code(), "DBUSEAREA");
    return nullptr;
  }
  try {
    if (got < prolog.size()) throw DbfFormatError("truncated header");
    std::vector<uint8_t> bytes(DbfAnnouncedHeaderLength(prolog));
    if (bytes.size() < prolog.size()) bytes.resize(prolog.size());
    st = t->file_.ReadAt(0, bytes.data(), bytes.size(), &got);
    if (!st) {
      RaiseTableError(GenCode::Read, t->path_, "header", st.code(), "DBUSEAREA");
      return nullptr;
    }
    bytes.resize(got);
    t->header_ = DecodeDbfHeader(bytes);
    Invariant(kTable, "a table opened has fields that fill its record and its header",
              [&] { return FieldsFillRecord(t->header_); });
    int64_t size = 0;
    st = t->file_.GetSize(&size);
    if (!st) {
      RaiseTableError(GenCode::Read, t->path_, "size", st.code(), "DBUSEAREA");
      return nullptr;
    }
    const int64_t needed = t->RecordOffset(t->header_.record_count + 1);
    if (size < needed) {
      throw DbfFormatError("the file holds fewer records than its header counts (" +
                           std::to_string(t->header_.record_count) + ")");
    }
  } catch (const DbfFormatError& e) {
    RaiseTableError(GenCode::Corruption, t->path_, e.what(), 0, "DBUSEAREA");
    return nullptr;
  }
  t->disk_count_ = t->header_.record_count;
  if (t->header_.HasMemoFile()) {
    t->memo_ = std::make_unique<FptFile>();
    const std::string fpt = FptPathOf(t->path_);
    const FileStatus memo = t->memo_->Open(fpt, OptionsFor(options));
    if (!memo) {
      if (memo.fault() != FileFault::kCorruption) {
        RaiseTableError(GenCode::Open, fpt, {}, memo.os_code(), "DBUSEAREA");
      }
      return nullptr;
    }
  }
  if (!t->shared_) {
    const size_t length = t->header_.record_length;
    t->window_capacity_ = static_cast<uint32_t>(std::max<size_t>(1, kWindowBytes / length));
    t->written_capacity_ =
        std::max(t->window_capacity_, static_cast<uint32_t>(kWrittenWindowBytes / length));
    t->cache_ = std::make_unique<DbfRecordCache>(t->header_.record_length);
  }
  return t;
}

DbfTable::~DbfTable() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report: Close() is called explicitly where the answer matters.
  }
}

int64_t DbfTable::RecordOffset(uint32_t recno) const {
  Invariant(kTable, "a record read or written is one the table counts, or the next one",
            [&] { return recno >= 1 && uint64_t{recno} <= uint64_t{header_.record_count} + 1; });
  return static_cast<int64_t>(header_.header_length) +
         static_cast<int64_t>(recno - 1) * header_.record_length;
}

bool DbfTable::Fail(GenCode code, std::string_view detail, int os_code) {
  RaiseTableError(code, path_, detail, os_code);
  return false;
}

bool DbfTable::ReadOnlyRefused(std::string_view operation) {
  RaiseTableError(GenCode::ReadOnly, path_, {}, 0, operation);
  return false;
}

bool DbfTable::CheckExclusive(std::string_view operation) {
  if (!CheckWritable(operation)) return false;
  if (!shared_) return true;
  RaiseTableError(GenCode::Shared, path_, {}, 0, operation);
  return false;
}

bool DbfTable::Close() {
  if (!file_.IsOpen()) return true;
  bool ok = FlushWindow();
  if (ok) ok = FlushMemos();
  if (ok && index_flag_pending_) ok = SetStructuralIndexFlag(*index_flag_pending_);
  if (ok && changed_ && !read_only_) ok = WriteHeaderProlog();
  (void)UnlockAll();
  if (memo_) (void)memo_->Close();
  if (cache_) cache_->Clear();
  const OsStatus st = file_.Close();
  return ok && st.ok();
}

bool DbfTable::WriteHeaderProlog() {
  StampToday(header_);
  std::array<uint8_t, kDbfPrologSize> prolog{};
  OsStatus st = file_.ReadExactAt(0, prolog.data(), prolog.size());
  if (!st) return Fail(GenCode::Read, "header", st.code());
  if (shared_) {
    // Others may be appending: only the date is ours to write; the count is theirs too.
    EncodeDbfUpdateDate(header_, prolog);
  } else {
    EncodeDbfProlog(header_, prolog);
  }
  st = file_.WriteAt(0, prolog.data(), prolog.size());
  if (!st) return Fail(GenCode::Write, "header", st.code());
  return true;
}

bool DbfTable::RefreshCount() {
  if (!shared_) return true;
  uint8_t bytes[4];
  const OsStatus st = file_.ReadExactAt(kDbfRecordCountAt, bytes, sizeof bytes);
  if (!st) return Fail(GenCode::Read, "header", st.code());
  header_.record_count = disk_count_ = ReadLe32(bytes);
  return true;
}

uint32_t DbfTable::RecordCount() {
  RefreshCount();
  return header_.record_count;
}

bool DbfTable::WriteCount(uint32_t count) {
  uint8_t bytes[4];
  WriteLe32(bytes, count);
  const OsStatus st = file_.WriteAt(kDbfRecordCountAt, bytes, sizeof bytes);
  if (!st) return Fail(GenCode::Write, "header", st.code());
  disk_count_ = count;
  return true;
}

void DbfTable::BlankRecord(std::span<uint8_t> record) const {
  FillBytes(record.data(), ' ', record.size());
}

bool DbfTable::FlushMemos() { return !memo_ || memo_->Flush(); }

bool DbfTable::FlushWindow() {
  if (!window_dirty_) return true;
  // The memos the records point to reach their file before the records do.
  if (!BeforeWrite() || !FlushMemos()) return false;
  const size_t length = header_.record_length;
  Invariant(kTable, "the window holds records the table counts", [&] {
    return window_first_ >= 1 && window_count_ >= 1 &&
           uint64_t{window_first_} + window_count_ - 1 <= header_.record_count &&
           window_.size() >= window_count_ * length;
  });
  OsStatus st = file_.WriteAt(RecordOffset(window_first_), window_.data(), window_count_ * length);
  if (!st) return Fail(GenCode::Write, "records", st.code());
  // Records appended are written only once the end mark and the count follow them: until then
  // the window stays to be written, and the next flush writes all three again.
  const uint32_t last = window_first_ + window_count_ - 1;
  if (last > disk_count_) {
    const uint8_t end = kDbfFileEnd;
    st = file_.WriteAt(RecordOffset(last + 1), &end, 1);
    if (!st) return Fail(GenCode::Write, "end mark", st.code());
    if (!WriteCount(last)) return false;
  }
  window_dirty_ = false;
  return true;
}

bool DbfTable::ReadRecord(uint32_t recno, std::span<uint8_t> record) {
  const size_t length = header_.record_length;
  Invariant(kTable, "a record is read into room for a whole record",
            [&] { return record.size() >= length; });
  if (recno < 1 ||
      (recno > header_.record_count && (RefreshCount(), recno > header_.record_count))) {
    return Fail(GenCode::Read, "record " + std::to_string(recno) + " does not exist");
  }
  if (window_capacity_ == 0) {
    const OsStatus st = file_.ReadExactAt(RecordOffset(recno), record.data(), length);
    if (!st) return Fail(GenCode::Read, "record " + std::to_string(recno), st.code());
    return true;
  }
  const bool in_window = recno >= window_first_ && recno < window_first_ + window_count_;
  // Read ahead only when the reads run in sequence (the record follows the one read before, or
  // comes just before it when reading backwards); a record asked for out of sequence (index
  // order, seeks) comes from the block cache.
  const bool precedes = recno + 1 == last_read_;
  const bool in_sequence = recno == last_read_ + 1 || precedes;
  last_read_ = recno;
  if (!in_window && !in_sequence) return ReadCached(recno, record);
  if (!in_window && !ReadIntoWindow(recno, precedes)) return false;
  CopyBytes(record.data(), window_.data() + static_cast<size_t>(recno - window_first_) * length,
            length);
  return true;
}

bool DbfTable::ReadIntoWindow(uint32_t recno, bool backwards) {
  const size_t length = header_.record_length;
  const uint32_t ahead = std::min(window_capacity_, header_.record_count - recno + 1);
  if (window_dirty_ && recno == window_first_ + window_count_ &&
      window_count_ + ahead <= written_capacity_) {
    // Reading on past records written: the next ones join the window, which is written later.
    const size_t at = static_cast<size_t>(window_count_) * length;
    if (window_.size() < at + ahead * length) window_.resize(at + ahead * length);
    const OsStatus st = file_.ReadExactAt(RecordOffset(recno), window_.data() + at, ahead * length);
    if (!st) return Fail(GenCode::Read, "record " + std::to_string(recno), st.code());
    window_count_ += ahead;
    return true;
  }
  if (!FlushWindow()) return false;
  uint32_t first = recno;
  uint32_t count = ahead;
  if (backwards) {
    first = recno >= window_capacity_ ? recno - window_capacity_ + 1 : 1;
    count = recno - first + 1;
  }
  // The window grows to what a read fills: a small table never takes the whole window's room.
  if (window_.size() < count * length) window_.resize(count * length);
  const OsStatus st = file_.ReadExactAt(RecordOffset(first), window_.data(), count * length);
  if (!st) {
    window_count_ = 0;
    return Fail(GenCode::Read, "record " + std::to_string(recno), st.code());
  }
  window_first_ = first;
  window_count_ = count;
  return true;
}

bool DbfTable::ReadRecords(uint32_t first, uint32_t count, std::span<uint8_t> records) {
  const size_t length = header_.record_length;
  if (count == 0) return true;
  const uint64_t last = uint64_t{first} + count - 1;
  if (first < 1 || (last > header_.record_count && (RefreshCount(), last > header_.record_count))) {
    return Fail(GenCode::Read, "record " + std::to_string(last) + " does not exist");
  }
  if (records.size() < static_cast<size_t>(count) * length) {
    return Fail(GenCode::Read, "records " + std::to_string(first) + " on: no room for them");
  }
  // The window's unwritten records (appended ones among them) go to the file first.
  if (!FlushWindow()) return false;
  const OsStatus st =
      file_.ReadExactAt(RecordOffset(first), records.data(), static_cast<size_t>(count) * length);
  if (!st) return Fail(GenCode::Read, "records " + std::to_string(first) + " on", st.code());
  return true;
}

bool DbfTable::ReadCached(uint32_t recno, std::span<uint8_t> record) {
  if (cache_->Get(recno, record.data())) return true;
  // The window's unwritten records (appended ones among them) go to the file first, so that the
  // block read holds what the table holds.
  if (!FlushWindow()) return false;
  const size_t length = header_.record_length;
  const uint32_t first = cache_->BlockFirst(recno);
  const uint32_t count = std::min(cache_->records_per_block(), header_.record_count - first + 1);
  uint8_t* block = cache_->Fill(first, count);
  if (!block) return Fail(GenCode::Read, "record " + std::to_string(recno));
  const OsStatus st =
      file_.ReadExactAt(RecordOffset(first), block, static_cast<size_t>(count) * length);
  if (!st) {
    cache_->Drop(first);
    return Fail(GenCode::Read, "record " + std::to_string(recno), st.code());
  }
  CopyBytes(record.data(), block + static_cast<size_t>(recno - first) * length, length);
  return true;
}

bool DbfTable::WriteRecord(uint32_t recno, std::span<const uint8_t> record) {
  if (!CheckWritable("DBWRITE")) return false;
  const size_t length = header_.record_length;
  Invariant(kTable, "a record written is a whole record", [&] { return record.size() >= length; });
  if (recno < 1 || recno > header_.record_count) {
    return Fail(GenCode::Write, "record " + std::to_string(recno) + " does not exist");
  }
  changed_ = true;
  if (window_capacity_ > 0) {
    if (recno < window_first_ || recno >= window_first_ + window_count_) {
      // Exclusive: a record outside the window waits in it (holding it alone), so that a run
      // of changes to it and its neighbours goes to the file in one write.
      if (!FlushWindow()) return false;
      if (window_.size() < length) window_.resize(length);
      window_first_ = recno;
      window_count_ = 1;
    }
    CopyBytes(window_.data() + static_cast<size_t>(recno - window_first_) * length, record.data(),
              length);
    window_dirty_ = true;
    if (cache_) cache_->Update(recno, record.data());
    return true;
  }
  if (!BeforeWrite() || !FlushMemos()) return false;
  const OsStatus st = file_.WriteAt(RecordOffset(recno), record.data(), length);
  if (!st) {
    if (cache_) cache_->Drop(recno);  // the file holds the old record or part of the new one
    return Fail(GenCode::Write, "record " + std::to_string(recno), st.code());
  }
  if (cache_) cache_->Update(recno, record.data());
  return true;
}

uint32_t DbfTable::AppendRecord(std::span<const uint8_t> record) {
  if (!CheckWritable("DBAPPEND")) return 0;
  const size_t length = header_.record_length;
  Invariant(kTable, "a record written is a whole record", [&] { return record.size() >= length; });
  changed_ = true;
  if (window_capacity_ > 0) {
    const uint32_t recno = header_.record_count + 1;
    if (window_count_ == 0 || window_first_ + window_count_ != recno ||
        window_count_ >= written_capacity_) {
      if (!FlushWindow()) return 0;
      window_first_ = recno;
      window_count_ = 0;
    }
    if (window_.size() < (window_count_ + 1) * length) window_.resize((window_count_ + 1) * length);
    CopyBytes(window_.data() + static_cast<size_t>(window_count_) * length, record.data(), length);
    ++window_count_;
    window_dirty_ = true;
    if (cache_) cache_->Drop(recno);  // a block read before the append ends before it
    header_.record_count = recno;
    return recno;
  }
  if (!BeforeWrite()) return 0;
  // Shared: the header lock keeps two appenders from taking the same number.
  const bool take_lock = !file_locked_;
  if (take_lock && !file_.Lock(kDbfHeaderLockOffset, 1)) {
    RaiseTableError(GenCode::AppendLock, path_, {}, kOsLockViolation, "DBAPPEND");
    return 0;
  }
  uint32_t recno = 0;
  if (RefreshCount()) {
    const uint32_t next = header_.record_count + 1;
    std::vector<uint8_t> bytes(record.begin(),
                               record.begin() + static_cast<std::ptrdiff_t>(length));
    bytes.push_back(kDbfFileEnd);
    const OsStatus st = file_.WriteAt(RecordOffset(next), bytes.data(), bytes.size());
    if (!st) {
      Fail(GenCode::Write, "record " + std::to_string(next), st.code());
    } else if (WriteCount(next)) {
      header_.record_count = next;
      recno = next;
    }
  }
  if (take_lock) (void)file_.Unlock(kDbfHeaderLockOffset, 1);
  return recno;
}

bool DbfTable::Flush() {
  if (!FlushWindow() || !FlushMemos()) return false;
  // Opened shared, every append writes the count at once; exclusive, the flush of the window.
  Invariant(kTable, "after a flush the header on disk counts every record",
            [&] { return disk_count_ == header_.record_count; });
  return true;
}

bool DbfTable::FlushForClose() {
  if (!Flush()) return false;
  if (index_flag_pending_ && !SetStructuralIndexFlag(*index_flag_pending_)) return false;
  if (changed_ && !read_only_) {
    if (!WriteHeaderProlog()) return false;
    changed_ = false;
  }
  return true;
}

bool DbfTable::SizeAndWriteTicks(int64_t* size, int64_t* ticks) const {
  return file_.GetSize(size).ok() && file_.GetWriteTicks(ticks).ok();
}

bool DbfTable::SetWriteTicks(int64_t ticks) { return file_.SetWriteTicks(ticks).ok(); }

bool DbfTable::Commit() {
  if (!Flush()) return false;
  // The memos reach the disk before the records that point to them.
  OsStatus st = memo_ ? memo_->Commit() : OsStatus();
  if (st) st = file_.Commit();
  if (!st) return Fail(GenCode::Write, "commit", st.code());
  return true;
}

bool DbfTable::LockRecord(uint32_t recno) {
  if (file_locked_ || IsRecordLocked(recno)) return true;
  if (recno < 1 || recno > kDbfMaxLockableRecord) return false;
  if (shared_ && !file_.Lock(DbfRecordLockOffset(recno), 1)) return false;
  record_locks_.push_back(recno);
  return true;
}

bool DbfTable::UnlockRecord(uint32_t recno) {
  const auto it = std::find(record_locks_.begin(), record_locks_.end(), recno);
  if (it == record_locks_.end()) return false;
  record_locks_.erase(it);
  if (shared_) (void)file_.Unlock(DbfRecordLockOffset(recno), 1);
  return true;
}

bool DbfTable::IsRecordLocked(uint32_t recno) const {
  return std::find(record_locks_.begin(), record_locks_.end(), recno) != record_locks_.end();
}

std::vector<uint32_t> DbfTable::LockedRecords() const { return record_locks_; }

bool DbfTable::LockFile() {
  if (file_locked_) return true;
  // Our own record locks lie inside the file range, and locks do not nest: they go first.
  while (!record_locks_.empty()) UnlockRecord(record_locks_.back());
  if (shared_ && !file_.Lock(kDbfFileLockOffset, kDbfFileLockLength)) return false;
  file_locked_ = true;
  return true;
}

bool DbfTable::UnlockFile() {
  if (!file_locked_) return false;
  file_locked_ = false;
  if (shared_) (void)file_.Unlock(kDbfFileLockOffset, kDbfFileLockLength);
  return true;
}

bool DbfTable::UnlockAll() {
  UnlockFile();
  while (!record_locks_.empty()) UnlockRecord(record_locks_.back());
  return true;
}

bool DbfTable::Zap(bool* emptied) {
  if (emptied) *emptied = false;
  if (!CheckExclusive("__DBZAP")) return false;
  // One write of the header's prolog counts no record and takes back the announcement of the
  // index, whose keys name the records gone (the work area empties it and announces it again):
  // a failure or a stop before it leaves the table and its index as they were, and after it an
  // empty table that opens without the old keys. A write cut short may have stored part of the
  // new prolog: the old one is put back.
  std::array<uint8_t, kDbfPrologSize> old_prolog{};
  OsStatus st = file_.ReadExactAt(0, old_prolog.data(), old_prolog.size());
  if (!st) return Fail(GenCode::Read, "header", st.code());
  DbfHeader empty = header_;
  empty.record_count = 0;
  empty.table_flags &= static_cast<uint8_t>(~kDbfFlagStructuralIndex);
  StampToday(empty);
  std::array<uint8_t, kDbfPrologSize> prolog = old_prolog;
  EncodeDbfProlog(empty, prolog);
  st = file_.WriteAt(0, prolog.data(), prolog.size());
  if (!st) {
    (void)file_.WriteAt(0, old_prolog.data(), old_prolog.size());
    return Fail(GenCode::Write, "zap", st.code());
  }
  header_ = empty;
  disk_count_ = 0;
  window_count_ = 0;
  window_dirty_ = false;
  index_flag_pending_.reset();
  if (cache_) cache_->Clear();
  changed_ = true;
  if (emptied) *emptied = true;
  // The rest gives the room back: the header counts no record, so a failure here loses nothing.
  // The end mark goes first, so that a repair counting the whole records past the count
  // (RepairDbfHeader) finds none even in a file that could not be cut.
  const uint8_t end = kDbfFileEnd;
  const OsStatus marked = file_.WriteAt(RecordOffset(1), &end, 1);
  const OsStatus cut = file_.SetSize(RecordOffset(1) + 1);
  bool ok = true;
  if (!marked || !cut) ok = Fail(GenCode::Write, "zap", (marked ? cut : marked).code());
  if (memo_ && !memo_->Truncate()) ok = false;
  return ok;
}

bool DbfTable::WritePacked(FileHandle& out, uint32_t* kept,
                           const std::function<void(uint32_t, uint32_t)>& moved) {
  const size_t length = header_.record_length;
  const uint32_t total = header_.record_count;
  const uint32_t chunk = std::max<uint32_t>(1, static_cast<uint32_t>(kWindowBytes / length));
  std::vector<uint8_t> in(static_cast<size_t>(chunk) * length);
  std::vector<uint8_t> packed;
  packed.reserve(in.size());
  *kept = 0;
  for (uint32_t first = 1; first <= total; first += chunk) {
    const uint32_t count = std::min(chunk, total - first + 1);
    OsStatus st = file_.ReadExactAt(RecordOffset(first), in.data(), count * length);
    if (!st) return Fail(GenCode::Read, "pack", st.code());
    const int64_t at = RecordOffset(*kept + 1);
    packed.clear();
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* rec = in.data() + static_cast<size_t>(i) * length;
      if (rec[0] == '*') continue;
      ++*kept;
      packed.insert(packed.end(), rec, rec + length);
      if (moved) moved(first + i, *kept);
    }
    if (!packed.empty() && !(st = out.WriteAt(at, packed.data(), packed.size()))) {
      return Fail(GenCode::Write, "pack", st.code());
    }
  }
  const uint8_t end = kDbfFileEnd;
  OsStatus st = out.WriteAt(RecordOffset(*kept + 1), &end, 1);
  // The header last, as read from the table (field descriptors and all) with the new count.
  std::vector<uint8_t> head(header_.header_length);
  if (st) st = file_.ReadExactAt(0, head.data(), head.size());
  if (!st) return Fail(GenCode::Write, "pack", st.code());
  DbfHeader packed_header = header_;
  packed_header.record_count = *kept;
  packed_header.table_flags &= static_cast<uint8_t>(~kDbfFlagStructuralIndex);
  StampToday(packed_header);
  EncodeDbfProlog(packed_header, std::span<uint8_t, kDbfPrologSize>(head.data(), kDbfPrologSize));
  st = out.WriteAt(0, head.data(), head.size());
  if (st) st = out.Commit();
  if (st) st = out.Close();
  if (!st) return Fail(GenCode::Write, "pack", st.code());
  return true;
}

bool DbfTable::Pack(const std::function<void(uint32_t, uint32_t)>& moved) {
  if (!CheckExclusive("__DBPACK")) return false;
  if (!FlushWindow() || !FlushMemos()) return false;
  window_count_ = 0;
  if (cache_) cache_->Clear();  // the records are renumbered (or, on failure, read again)
  // The kept records go to a new file beside the table, which takes the table's place only once
  // it is whole and on disk: until then the table is as it was, and a crash leaves it so.
  std::string temp;
  OsStatus st = CreateTempFile(FolderOf(path_), kPackName, &temp);
  if (!st) return Fail(GenCode::Create, "pack", st.code());
  FileHandle out;
  st = out.Open(temp, {.access = FileAccess::kReadWrite,
                       .share = FileShare::kDenyAll,
                       .disposition = FileDisposition::kOpenExisting});
  uint32_t kept = 0;
  if (!st || !WritePacked(out, &kept, moved)) {
    if (!st) Fail(GenCode::Create, "pack", st.code());
    (void)out.Close();
    (void)EraseFile(temp);
    return false;
  }
  // A handle that is open keeps its file from being replaced (under Windows): the table's
  // handle closes for the move and opens the packed file.
  (void)file_.Close();
  const OsStatus moved_over = MoveFileOver(temp, path_);
  if (!moved_over) (void)EraseFile(temp);
  st = file_.Open(path_, OptionsFor({.shared = shared_, .read_only = read_only_}));
  if (!st) {
    RaiseTableError(GenCode::Open, path_, "after pack", st.code(), "__DBPACK");
    return false;
  }
  if (!moved_over)
    return Fail(GenCode::Write, "pack: the packed file cannot replace the table",
                moved_over.code());
  changed_ = true;
  header_.record_count = disk_count_ = kept;
  header_.table_flags &= static_cast<uint8_t>(~kDbfFlagStructuralIndex);
  return true;
}

bool DbfTable::SetStructuralIndexFlag(bool on) {
  if (!CheckWritable("SETSTRUCTURALINDEX")) return false;
  const auto flags = static_cast<uint8_t>(on ? (header_.table_flags | kDbfFlagStructuralIndex)
                                             : (header_.table_flags & ~kDbfFlagStructuralIndex));
  const OsStatus st = file_.WriteAt(kDbfTableFlagsAt, &flags, 1);
  if (!st) {
    index_flag_pending_ = on;
    return Fail(GenCode::Write, "header", st.code());
  }
  header_.table_flags = flags;
  index_flag_pending_.reset();
  changed_ = true;
  return true;
}

}  // namespace xb
