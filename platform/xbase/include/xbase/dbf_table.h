// DbfTable: one open DBF table with its FPT memo file. Reads and writes whole records by number,
// converts field bytes to values and back with the field's rules, appends safely (the record
// before the header count), locks with the family's offsets (dbf_locks.h), packs and zaps.
// Failures are raised through the error handler (dbf_error.h) naming the file; a method answers
// false (or 0 / an empty value) when the handler substituted.
//
// Opened exclusive, the table keeps a window of records in memory (read ahead and written behind,
// flushed before anything that needs the file, by Flush and on close), and records read out of
// sequence (index order, seeks) come from blocks of records kept in a bounded cache
// (dbf_record_cache.h) that every write of the table updates; opened shared (read-only or not),
// every read and write goes to the file, since another handle may change it at any time, and the
// record count is read from the header whenever it is asked. Opened exclusive, new memos are
// written behind too (fpt_file.h), and always before the records that point to them; a record
// changed outside the window waits in it. The pages of the table's indexes go after the records
// and the header count (their files call Flush before they write: see CdxIndexFile).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf_format.h"
#include "xbase/dbf_record_cache.h"
#include "xbase/dbf_structure.h"
#include "xbase/file_handle.h"
#include "xbase/fpt_file.h"
#include "xbase/value.h"

namespace xb {

struct DbfOpenOptions {
  bool shared = false;  // deny none; else deny all (exclusive)
  bool read_only = false;
};

// The table file name for a path given with or without extension (".dbf" added when none).
std::string DbfPathOf(std::string_view path);
// The memo file beside a table: same name, extension ".fpt" (in the case of the table's one).
std::string FptPathOf(std::string_view dbf_path);
// The structural compound index beside a table: extension ".cdx" in the case of the table's one.
std::string StructuralIndexPathOf(std::string_view dbf_path);

class DbfTable {
 public:
  // Creates the table (and its memo file when the structure has memos), replacing existing files
  // and erasing the structural index of the table it replaces. The structure is validated before
  // any file is touched; a failure leaves no file behind.
  // Answers false when the error was raised and substituted.
  static bool Create(std::string_view path, const std::vector<DbfFieldSpec>& specs);

  // Opens the table; nullptr when the error was raised and substituted (open errors carry the
  // OS code: 2, 3, 4, 5, 32; a damaged file is a corruption error naming it).
  static std::unique_ptr<DbfTable> Open(std::string_view path, const DbfOpenOptions& options);

  ~DbfTable();
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  // Writes what is pending, updates the header (date from the clock, count) when the table
  // changed, releases every lock and closes the files. Safe to call twice.
  bool Close();

  const std::string& path() const { return path_; }
  const DbfHeader& header() const { return header_; }
  size_t FieldCount() const { return header_.fields.size(); }
  const DbfField& Field(size_t index) const { return header_.fields[index]; }
  int FieldIndex(std::string_view name) const { return FindDbfField(header_.fields, name); }
  size_t RecordLength() const { return header_.record_length; }
  bool shared() const { return shared_; }
  bool read_only() const { return read_only_; }
  bool HasMemoFile() const { return memo_ != nullptr; }
  // Memos read in record order come through a forward window even when the table is shared:
  // for a table opened for one scan (APPEND FROM's source), so the window lives as long as it.
  void ReadMemosForward() {
    if (memo_) memo_->ReadForward();
  }

  // Records in the table (shared: as the header on disk says now).
  uint32_t RecordCount();

  // A record of blanks with the delete byte ' '.
  void BlankRecord(std::span<uint8_t> record) const;
  // Reads record `recno` (1-based, at most RecordCount()).
  bool ReadRecord(uint32_t recno, std::span<uint8_t> record);
  // Reads the `count` records from `first` on into `records` (count record lengths at least) in
  // one read of the file, for a scan that takes many records at a time in record order.
  bool ReadRecords(uint32_t first, uint32_t count, std::span<uint8_t> records);
  // Writes record `recno` (an existing one).
  bool WriteRecord(uint32_t recno, std::span<const uint8_t> record);
  // Appends the record and answers its number (0 on failure): its bytes and the end mark are
  // written before the header counts it. Shared tables take the header lock around it.
  uint32_t AppendRecord(std::span<const uint8_t> record);

  // The value of a field of `record` (memos read from the memo file).
  Value GetValue(std::span<const uint8_t> record, size_t field);
  // Stores the value in the record's field with the field's rules: text padded or cut, numbers
  // rounded to the field's decimals; a number too wide is written as asterisks and raised as a
  // data-width error; a value of the wrong type raises a data-type error and changes nothing.
  // Memo data is written to the memo file at once. Answers whether the value was stored whole.
  bool PutValue(std::span<uint8_t> record, size_t field, const Value& value);
  // Memos with their type (text or binary), for copies between tables.
  bool GetMemo(std::span<const uint8_t> record, size_t field, MemoData* memo);
  bool PutMemo(std::span<uint8_t> record, size_t field, const MemoData& memo);
  // The blank value of a field: spaces, 0 with the field's width and decimals, empty date,
  // false, "" (memo).
  Value BlankValue(size_t field) const;

  // Writes buffered memos, then buffered records and the header count; Commit also asks the OS
  // to write through.
  bool Flush();
  bool Commit();
  // Flush, then what the close would still write (a pending index flag, the header's date), so
  // that a close after it writes nothing unless the table changes again.
  bool FlushForClose();
  // The file's size and its last-write time (100-ns ticks, FileHandle::GetWriteTicks); false
  // when the OS does not tell them.
  bool SizeAndWriteTicks(int64_t* size, int64_t* ticks) const;
  bool SetWriteTicks(int64_t ticks);

  // What must be done before records or the header count reach the table's file (the indexes of
  // its work area note that they may be behind it): called before each such write; false stops
  // the write (the hook raised the error), which is tried again at the next flush.
  void SetBeforeWrite(std::function<bool()> hook) { before_write_ = std::move(hook); }

  // Non-blocking locks (false when another handle holds a conflicting lock; no error raised).
  bool LockRecord(uint32_t recno);
  bool UnlockRecord(uint32_t recno);
  bool LockFile();
  bool UnlockFile();
  bool UnlockAll();
  bool IsRecordLocked(uint32_t recno) const;
  bool IsFileLocked() const { return file_locked_; }
  std::vector<uint32_t> LockedRecords() const;

  // Removes every record (exclusive use required); the memo file keeps only its header. One
  // write of the header counts no record and clears the structural-index flag before anything is
  // cut: a failure before it changes nothing, and a crash at any step leaves a table that opens.
  // `emptied` tells whether that write was made (the table is empty even when a later step
  // failed: the caller then empties the index it announced and announces it again).
  bool Zap(bool* emptied = nullptr);
  // Removes deleted records, keeping the order of the others (exclusive use required): the kept
  // records are written to a new file that replaces the table once it is whole and committed (a
  // failure or a crash before that leaves the table as it was). Memo pointers are kept as they
  // are. The callback gets each kept record's old and new number as it is copied.
  bool Pack(const std::function<void(uint32_t old_recno, uint32_t new_recno)>& moved = {});
  // ZAP and PACK leave the structural-index flag (byte 28) cleared, so that the index they made
  // stale is not opened after a crash; whoever rebuilds the index sets it again.

  // Sets or clears the header flag that says a structural index (<table>.cdx) exists (the
  // caller writes the index it announces first). The header in memory changes once the flag is
  // written; a write that fails leaves it as the disk holds it, and the close writes the flag
  // asked for again.
  bool SetStructuralIndexFlag(bool on);

 private:
  DbfTable() = default;
  bool Fail(GenCode code, std::string_view detail, int os_code = 0);
  // Inline: made at every field put, it costs a test (a refusal is raised apart).
  bool CheckWritable(std::string_view operation) {
    return !read_only_ || ReadOnlyRefused(operation);
  }
  bool ReadOnlyRefused(std::string_view operation);
  bool CheckExclusive(std::string_view operation);
  bool RefreshCount();
  bool WriteCount(uint32_t count);
  bool FlushWindow();
  // The memos written behind (opened exclusively) go to the memo file: before any record or the
  // header reaches the table's file, so that no record on disk points past the memos written.
  bool FlushMemos();
  bool BeforeWrite() { return !before_write_ || before_write_(); }
  // Exclusive: the window takes record `recno` (read in sequence, forwards or backwards): the
  // records after a window written join it (up to its written size), else the window is written
  // and holds a read ahead from the file.
  bool ReadIntoWindow(uint32_t recno, bool backwards);
  // Exclusive: record `recno` from the cache, its block read from the file first when missing.
  bool ReadCached(uint32_t recno, std::span<uint8_t> record);
  // Where record `recno` begins in the file (a record counted, or the place of the next one).
  int64_t RecordOffset(uint32_t recno) const;
  bool WriteHeaderProlog();
  // Pack: writes the kept records and then the header to `out` and commits and closes it.
  bool WritePacked(FileHandle& out, uint32_t* kept,
                   const std::function<void(uint32_t, uint32_t)>& moved);

  std::string path_;
  FileHandle file_;
  std::unique_ptr<FptFile> memo_;
  DbfHeader header_;
  bool shared_ = false;
  bool read_only_ = false;
  bool changed_ = false;  // data written since open: the header gets today's date on close
  // The structural-index flag asked for whose write failed (written again at the close).
  std::optional<bool> index_flag_pending_;
  uint32_t disk_count_ = 0;  // records the header on disk counts

  // Exclusive only: records [window_first_, window_first_ + window_count_) held in memory.
  std::vector<uint8_t> window_;
  uint32_t window_first_ = 0;
  uint32_t window_count_ = 0;
  uint32_t window_capacity_ = 0;   // records a read ahead takes
  uint32_t written_capacity_ = 0;  // records the window grows to while written
  bool window_dirty_ = false;
  uint32_t last_read_ = 0;  // the record read last (reads in sequence fill the window)
  // Exclusive only: blocks of records read out of sequence (always what the table holds, the
  // window's unwritten records included).
  std::unique_ptr<DbfRecordCache> cache_;

  std::vector<uint32_t> record_locks_;
  bool file_locked_ = false;
  std::function<bool()> before_write_;
};

}  // namespace xb
