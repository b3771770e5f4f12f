// An open FPT memo file: reads memos by block number and writes them at the next free block.
// Errors are raised through the error handler (dbf_error.h) naming the file.
//
// Open exclusively for writing, new memos are written behind: they collect in a buffer and go to
// the file in one write, followed by the header that counts them (never before them), when the
// table flushes them (before any of its records or its header reaches the file, and at a flush,
// a commit or the close) or when the buffer passes 64 KB. A read of a memo still in the buffer
// is answered from it. A write that fails there is raised then, naming the memo file, and the
// buffer is kept for the next flush.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/error.h"
#include "xbase/file_handle.h"
#include "xbase/fpt_format.h"

namespace xb {

struct MemoData {
  std::string bytes;
  uint32_t type = kFptTypeText;  // kFptTypeText or kFptTypePicture (binary)
};

class FptFile {
 public:
  // Creates a new, empty memo file (block size 64), replacing any file of that name. Answers
  // the OS status; the caller raises the error.
  static OsStatus Create(std::string_view path);

  // Opens with the table's access and sharing. An OS failure (not found, or I/O with its code) is
  // answered for the caller to raise; a damaged header is raised here as a corruption error and
  // answered as FileFault::kCorruption.
  FileStatus Open(std::string_view path, const FileOpenOptions& options);
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& path() const { return file_.path(); }
  // Neither writes the buffered memos: the table flushes them first (Close drops what a failed
  // flush left, as the table drops the records that would point to them).
  OsStatus Close();
  OsStatus Commit() { return file_.Commit(); }

  // Writes the buffered memos and then the header that counts them; true when nothing is
  // buffered. Answers false, with the error raised, when the file refuses them.
  bool Flush();

  // Reads forward through a window even when the file is open shared, for one scan in record
  // order (APPEND FROM's source, opened for that command only): memos are never rewritten in
  // place, and a memo past the window's end is read from the file.
  void ReadForward() { read_forward_ = true; }

  // The memo at `block` (0: the empty memo). A pointer past the end or a length past the end of
  // the file raises a corruption error; the handler's substitute leaves `out` empty and answers
  // false.
  bool Read(uint32_t block, MemoData* out);

  // Writes `data` and answers its block (0 for empty data, which needs no block). The data
  // always goes to new blocks at the next free block, and the header moves past them (under the
  // header lock when shared; written behind when open exclusively); a memo it replaces is never
  // overwritten, because the record on disk points to it until that record is written (a crash in
  // between leaves the old record with its old memo). The old blocks stay unused: the format has no
  // list of free blocks. Answers false, with the error raised, when it cannot write; *block is then
  // unchanged.
  bool Write(const MemoData& data, uint32_t* block);

  // Empties the file (ZAP): only the header stays.
  bool Truncate();

  const FptHeader& header() const { return header_; }

 private:
  // The header read again; a damaged one is raised as corruption, an OS failure is answered.
  FileStatus LoadHeader();
  // LoadHeader raising every failure.
  bool ReadHeader();
  bool Fail(GenCode code, std::string_view detail, int os_code);
  // The block a new memo starts at: the header's next free block, or the block where the file
  // ends when a damaged header names one past it (a write there would leave a hole of any size).
  bool FirstFreeBlock(uint32_t* first);
  // The first bytes of the memo at `at` (fewer where the file ends), from the read window when
  // open exclusively.
  OsStatus ReadFirst(int64_t at, uint8_t* first, size_t* got);
  // The bytes the read window holds from `at` on (0 when `at` lies outside it).
  size_t WindowHolds(int64_t at) const;
  // Whether the buffered memos are whole blocks from pending_first_ up to the header's next free
  // block (what the header written after them counts).
  bool PendingEndsAtNextFree() const;
  // A memo still in the write-behind buffer (block at or past pending_first_).
  bool ReadBuffered(uint32_t block, MemoData* out);
  // Write's two ways: at once under the header lock (shared), or into the buffer (exclusive).
  bool WriteNow(const MemoData& data, uint64_t needed, uint32_t* block);
  bool WriteBehind(const MemoData& data, uint64_t needed, uint32_t* block);
  // Writes memo blocks from `first` on, then the header's next free block (never before them).
  OsStatus WriteBlocks(uint32_t first, std::span<const uint8_t> bytes, uint32_t next_free);

  FileHandle file_;
  FptHeader header_;
  bool shared_ = false;
  int64_t end_ = -1;  // the file's size, kept while open exclusively (-1: not known yet)
  // Open exclusively (or for ReadForward): the bytes of the last read at window_at_ (up to the
  // file's end when window_ends_file_), dropped at every change of the file.
  std::vector<uint8_t> window_;
  int64_t window_at_ = 0;
  bool window_ends_file_ = false;
  bool read_forward_ = false;  // the window also when shared (see ReadForward)
  // Open exclusively for writing: new memos not yet written, from block pending_first_ on.
  bool write_behind_ = false;
  std::vector<uint8_t> pending_;
  uint32_t pending_first_ = 0;
};

}  // namespace xb
