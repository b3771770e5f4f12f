// FPT memo file: read, write (always to new blocks, written behind when open exclusively), empty.
#include "xbase/fpt_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <thread>
#include <vector>

#include "checks.h"
#include "xbase/dbf_bytes.h"
#include "dbf_error.h"
#include "xbase/dbf_format.h"
#include "dbf_locks.h"

namespace xb {
namespace {

// Bytes read at a memo's start: its header and, for most memos, all of its text.
constexpr size_t kFirstRead = 512;
// Open exclusively, a memo read that goes on forward from the last one reads this much, and the
// memos after it come from those bytes (memos read in record order lie one after another).
constexpr size_t kReadWindow = size_t{32} << 10;
// Open exclusively, new memos are written once this many bytes of them are waiting.
constexpr size_t kWriteBehind = size_t{64} << 10;

// How long a shared writer waits for another one to finish allocating blocks.
constexpr int kHeaderLockTries = 40;
constexpr auto kHeaderLockPause = std::chrono::milliseconds(50);

// The name the memo file's invariant checks (checks.h) give a broken one.
constexpr const char* kMemoFile = "FptFile";

}  // namespace

OsStatus FptFile::Create(std::string_view path) {
  FileHandle file;
  OsStatus st = file.Open(path, {.access = FileAccess::kReadWrite,
                                 .share = FileShare::kDenyAll,
                                 .disposition = FileDisposition::kCreateAlways});
  if (!st) return st;
  std::array<uint8_t, kFptHeaderSize> bytes;
  EncodeFptHeader(NewFptHeader(), bytes);
  st = file.WriteAt(0, bytes.data(), bytes.size());
  if (!st) return st;
  return file.Close();
}

bool FptFile::Fail(GenCode code, std::string_view detail, int os_code) {
  RaiseTableError(code, file_.path(), detail, os_code);
  return false;
}

FileStatus FptFile::Open(std::string_view path, const FileOpenOptions& options) {
  const OsStatus st = file_.Open(path, options);
  if (!st) return FileStatus(st);
  shared_ = options.share == FileShare::kDenyNone;
  write_behind_ = !shared_ && options.access == FileAccess::kReadWrite;
  read_forward_ = false;
  end_ = -1;
  window_.clear();
  pending_.clear();
  const FileStatus loaded = LoadHeader();
  if (!loaded) (void)file_.Close();
  return loaded;
}

FileStatus FptFile::LoadHeader() {
  uint8_t bytes[kFptHeaderFieldsSize];
  const OsStatus st = file_.ReadExactAt(0, bytes, sizeof bytes);
  if (!st && st.code() != kOsHandleEof) return FileStatus(st);
  try {
    if (!st) throw DbfFormatError("truncated memo header");
    header_ = DecodeFptHeader(bytes);
  } catch (const DbfFormatError& e) {
    Fail(GenCode::Corruption, e.what(), 0);
    return FileStatus::Corruption();
  }
  return FileStatus();
}

OsStatus FptFile::Close() {
  pending_.clear();
  window_.clear();
  return file_.Close();
}

bool FptFile::ReadHeader() {
  const FileStatus st = LoadHeader();
  if (st.fault() == FileFault::kIo || st.fault() == FileFault::kNotFound) {
    return Fail(GenCode::Read, "memo header", st.os_code());
  }
  return st.ok();
}

bool FptFile::Read(uint32_t block, MemoData* out) {
  out->bytes.clear();
  out->type = kFptTypeText;
  if (block == 0) return true;
  if (!pending_.empty() && block >= pending_first_) return ReadBuffered(block, out);
  // The memo's header and its first bytes in one read (most memos are short, and a read that
  // stops short tells where the file ends); the file's size is asked only for a longer memo
  // (kept while open exclusively), and the rest read in a second call.
  const int64_t at = static_cast<int64_t>(header_.OffsetOf(block));
  uint8_t first[kFirstRead] = {};
  size_t got = 0;
  OsStatus st = ReadFirst(at, first, &got);
  if (!st) return Fail(GenCode::Read, "memo header", st.code());
  const FptMemoHeader memo =
      DecodeFptMemoHeader(std::span<const uint8_t, kFptMemoHeaderSize>(first, kFptMemoHeaderSize));
  // A memo that lies whole in the read window needs neither the file's size nor a second read.
  const size_t held = WindowHolds(at);
  const bool in_window = held >= kFptMemoHeaderSize && memo.length <= held - kFptMemoHeaderSize;
  // What the read showed of the file: its end when the read stopped short, else a lower bound.
  int64_t size = at + static_cast<int64_t>(in_window ? held : got);
  const bool whole =
      in_window || (got >= kFptMemoHeaderSize && memo.length <= got - kFptMemoHeaderSize);
  if (!whole && got == sizeof first) {
    if (shared_ || end_ < 0) {
      st = file_.GetSize(&end_);
      if (!st) {
        end_ = -1;
        return Fail(GenCode::Read, "memo file size", st.code());
      }
    }
    size = end_;
  }
  try {
    CheckFptMemoBounds(header_, block, memo, static_cast<uint64_t>(size));
  } catch (const DbfFormatError& e) {
    return Fail(GenCode::Corruption, e.what(), 0);
  }
  out->type = memo.type;
  if (in_window) {
    const uint8_t* data = window_.data() + (at - window_at_) + kFptMemoHeaderSize;
    out->bytes.assign(data, data + memo.length);
    return true;
  }
  out->bytes.resize(memo.length);
  const size_t in_first = std::min<size_t>(memo.length, got - kFptMemoHeaderSize);
  std::copy(first + kFptMemoHeaderSize, first + kFptMemoHeaderSize + in_first, out->bytes.begin());
  if (memo.length > in_first) {
    st = file_.ReadExactAt(at + static_cast<int64_t>(kFptMemoHeaderSize + in_first),
                           out->bytes.data() + in_first, memo.length - in_first);
    if (!st) {
      out->bytes.clear();
      return Fail(GenCode::Read, "memo data", st.code());
    }
  }
  return true;
}

size_t FptFile::WindowHolds(int64_t at) const {
  const int64_t window_end = window_at_ + static_cast<int64_t>(window_.size());
  return window_.empty() || at < window_at_ || at >= window_end
             ? 0
             : static_cast<size_t>(window_end - at);
}

OsStatus FptFile::ReadFirst(int64_t at, uint8_t* first, size_t* got) {
  *got = 0;
  if (shared_ && !read_forward_) return file_.ReadAt(at, first, kFirstRead, got);
  const int64_t window_end = window_at_ + static_cast<int64_t>(window_.size());
  const bool inside = !window_.empty() && at >= window_at_ && at < window_end;
  // Shared, another writer may have made the file longer since the window was read.
  const bool whole_file = window_ends_file_ && !shared_;
  if (inside && (whole_file || at + static_cast<int64_t>(kFirstRead) <= window_end)) {
    *got = std::min<size_t>(kFirstRead, static_cast<size_t>(window_end - at));
    std::copy_n(window_.data() + (at - window_at_), *got, first);
    return OsStatus();
  }
  // Forward from the last read, and not far: a window; anywhere else only the memo's first bytes.
  const bool onward =
      !window_.empty() && at >= window_at_ && at <= window_end + static_cast<int64_t>(kReadWindow);
  const size_t want = onward ? kReadWindow : kFirstRead;
  window_.resize(want);
  size_t read = 0;
  const OsStatus st = file_.ReadAt(at, window_.data(), want, &read);
  if (!st) {
    window_.clear();
    return st;
  }
  window_.resize(read);
  window_at_ = at;
  window_ends_file_ = read < want;
  *got = std::min(kFirstRead, read);
  std::copy_n(window_.data(), *got, first);
  return OsStatus();
}

namespace {

// A memo as the file holds it: its 8-byte header and its data, into `out` (zeros as long as the
// memo's blocks, so that the rest of the last block stays zero).
void EncodeMemo(const MemoData& data, std::span<uint8_t> out) {
  EncodeFptMemoHeader({data.type, static_cast<uint32_t>(data.bytes.size())},
                      std::span<uint8_t, kFptMemoHeaderSize>(out.data(), kFptMemoHeaderSize));
  std::copy(data.bytes.begin(), data.bytes.end(), out.begin() + kFptMemoHeaderSize);
}

}  // namespace

bool FptFile::Write(const MemoData& data, uint32_t* block) {
  if (data.bytes.empty()) {
    *block = 0;
    return true;
  }
  if (data.bytes.size() > UINT32_MAX - kFptMemoHeaderSize) {
    return Fail(GenCode::Write, "memo longer than the format allows", 0);
  }
  const uint64_t needed = header_.BlocksFor(data.bytes.size());
  return write_behind_ ? WriteBehind(data, needed, block) : WriteNow(data, needed, block);
}

bool FptFile::WriteNow(const MemoData& data, uint64_t needed, uint32_t* block) {
  window_.clear();  // the file changes under it
  std::vector<uint8_t> bytes(needed * header_.block_size, 0);
  EncodeMemo(data, bytes);

  // Appended at the next free block: the data first, then the header that moves past it.
  bool locked = false;
  if (shared_) {
    for (int i = 0; i < kHeaderLockTries && !locked; ++i) {
      locked = file_.Lock(kDbfHeaderLockOffset, 1).ok();
      if (!locked) std::this_thread::sleep_for(kHeaderLockPause);
    }
    if (!locked) return Fail(GenCode::Lock, "memo file header is locked", kOsLockViolation);
    if (!ReadHeader()) {
      (void)file_.Unlock(kDbfHeaderLockOffset, 1);
      return false;
    }
  }
  const auto unlock = [&] {
    if (locked) (void)file_.Unlock(kDbfHeaderLockOffset, 1);
  };
  uint32_t first = 0;
  if (!FirstFreeBlock(&first)) {
    unlock();
    return false;
  }
  Invariant(kMemoFile, "a new memo goes past the file's header",
            [&] { return first >= header_.FirstDataBlock(); });
  if (first + needed > UINT32_MAX) {
    unlock();
    return Fail(GenCode::Write, "memo file full", 0);
  }
  const OsStatus st = WriteBlocks(first, bytes, static_cast<uint32_t>(first + needed));
  unlock();
  if (!st) {
    end_ = -1;  // a write cut short leaves the size unknown
    return Fail(GenCode::Write, "memo data", st.code());
  }
  header_.next_free_block = static_cast<uint32_t>(first + needed);
  if (!shared_)
    end_ = std::max<int64_t>(
        end_, static_cast<int64_t>(header_.OffsetOf(first)) + static_cast<int64_t>(bytes.size()));
  *block = first;
  return true;
}

bool FptFile::WriteBehind(const MemoData& data, uint64_t needed, uint32_t* block) {
  const size_t size = needed * header_.block_size;
  // What waits goes first when this memo would take the buffer past its bound.
  if (!pending_.empty() && pending_.size() + size > kWriteBehind && !Flush()) return false;
  uint32_t first = 0;
  if (!pending_.empty()) {
    first = pending_first_ + static_cast<uint32_t>(pending_.size() / header_.block_size);
  } else if (!FirstFreeBlock(&first)) {
    return false;
  }
  if (first + needed > UINT32_MAX) return Fail(GenCode::Write, "memo file full", 0);
  Invariant(kMemoFile, "a new memo goes past the file's header",
            [&] { return first >= header_.FirstDataBlock(); });
  if (pending_.empty()) pending_first_ = first;
  const size_t at = pending_.size();
  pending_.resize(at + size, 0);
  EncodeMemo(data, std::span<uint8_t>(pending_).subspan(at));
  const uint32_t next_before = header_.next_free_block;
  header_.next_free_block = static_cast<uint32_t>(first + needed);
  Invariant(kMemoFile, "the memos waiting end at the header's next free block",
            [&] { return PendingEndsAtNextFree(); });
  // A memo as large as the bound goes at once; when it cannot, it is taken back out.
  if (pending_.size() >= kWriteBehind && !Flush()) {
    pending_.resize(at);
    header_.next_free_block = next_before;
    return false;
  }
  *block = first;
  return true;
}

OsStatus FptFile::WriteBlocks(uint32_t first, std::span<const uint8_t> bytes, uint32_t next_free) {
  // The memos first, then the header that counts them: on disk the header never counts blocks
  // that are not written.
  OsStatus st =
      file_.WriteAt(static_cast<int64_t>(header_.OffsetOf(first)), bytes.data(), bytes.size());
  if (st) {
    uint8_t next[4];
    WriteBe32(next, next_free);
    st = file_.WriteAt(kFptNextFreeAt, next, sizeof next);
  }
  return st;
}

bool FptFile::Flush() {
  if (pending_.empty()) return true;
  // The header written after them counts exactly the blocks written: none unwritten, no gap.
  Invariant(kMemoFile, "the memos waiting end at the header's next free block",
            [&] { return PendingEndsAtNextFree(); });
  window_.clear();  // the file changes under it
  const int64_t at = static_cast<int64_t>(header_.OffsetOf(pending_first_));
  const OsStatus st = WriteBlocks(pending_first_, pending_, header_.next_free_block);
  if (!st) {
    end_ = -1;  // a write cut short leaves the size unknown
    return Fail(GenCode::Write, "memo data", st.code());
  }
  end_ = std::max<int64_t>(end_, at + static_cast<int64_t>(pending_.size()));
  pending_.clear();
  return true;
}

bool FptFile::PendingEndsAtNextFree() const {
  return pending_.size() % header_.block_size == 0 &&
         uint64_t{pending_first_} + pending_.size() / header_.block_size == header_.next_free_block;
}

bool FptFile::ReadBuffered(uint32_t block, MemoData* out) {
  const uint64_t at = header_.OffsetOf(block) - header_.OffsetOf(pending_first_);
  FptMemoHeader memo;
  if (at + kFptMemoHeaderSize <= pending_.size()) {
    memo = DecodeFptMemoHeader(
        std::span<const uint8_t, kFptMemoHeaderSize>(pending_.data() + at, kFptMemoHeaderSize));
  }
  try {
    CheckFptMemoBounds(header_, block, memo, header_.OffsetOf(pending_first_) + pending_.size());
  } catch (const DbfFormatError& e) {
    return Fail(GenCode::Corruption, e.what(), 0);
  }
  out->type = memo.type;
  const auto from = pending_.begin() + static_cast<std::ptrdiff_t>(at + kFptMemoHeaderSize);
  out->bytes.assign(from, from + memo.length);
  return true;
}

bool FptFile::FirstFreeBlock(uint32_t* first) {
  if (shared_ || end_ < 0) {
    const OsStatus st = file_.GetSize(&end_);
    if (!st) {
      end_ = -1;
      return Fail(GenCode::Write, "memo file size", st.code());
    }
  }
  const uint64_t size = static_cast<uint64_t>(end_);
  *first = header_.next_free_block;
  if (header_.OffsetOf(*first) > size) {
    const uint64_t at_end = (size + header_.block_size - 1) / header_.block_size;
    *first = static_cast<uint32_t>(std::max<uint64_t>(at_end, header_.FirstDataBlock()));
  }
  return true;
}

bool FptFile::Truncate() {
  window_.clear();
  pending_.clear();
  header_.next_free_block = header_.FirstDataBlock();
  std::array<uint8_t, kFptHeaderSize> bytes;
  EncodeFptHeader(header_, bytes);
  end_ = -1;
  OsStatus st = file_.WriteAt(0, bytes.data(), bytes.size());
  if (st) st = file_.SetSize(static_cast<int64_t>(kFptHeaderSize));
  if (!st) return Fail(GenCode::Write, "emptying the memo file", st.code());
  return true;
}

}  // namespace xb
