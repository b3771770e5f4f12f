#include "xbase/table_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_format.h"
#include "xbase/dbf_header_repair.h"
#include "xbase/dbf_table.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"
#include "xbase/fpt_format.h"

namespace xb {
namespace {

// Records read at a time when the memo pointers are walked.
constexpr size_t kChunkBytes = 64 * 1024;

bool OpenForReading(FileHandle& file, std::string_view path) {
  return file.Open(path, {.access = FileAccess::kRead, .share = FileShare::kDenyNone}).ok();
}

// The header, or nullopt (with the fault set) when it is not a table's.
std::optional<DbfHeader> ReadHeader(FileHandle& file, int64_t size, TableCheck& check) {
  std::array<uint8_t, kDbfPrologSize> prolog{};
  try {
    if (size < static_cast<int64_t>(prolog.size()) ||
        !file.ReadExactAt(0, prolog.data(), prolog.size())) {
      throw DbfFormatError("truncated header");
    }
    const size_t length = std::max(DbfAnnouncedHeaderLength(prolog), prolog.size());
    if (static_cast<int64_t>(length) > size) throw DbfFormatError("truncated header");
    std::vector<uint8_t> bytes(length);
    if (!file.ReadExactAt(0, bytes.data(), bytes.size())) throw DbfFormatError("unreadable");
    return DecodeDbfHeader(bytes);
  } catch (const DbfFormatError&) {
    check.fault = TableFault::kNotATable;
    return std::nullopt;
  }
}

// Whether the first bytes of a memo file are a memo file's header: the two bytes after the next
// free block are unused (zero), and a header whose block size is zero keeps its next free block
// inside the file. Another table's file or a text in its place has neither; a memo file cut short
// keeps both.
bool LooksLikeFptHeader(std::span<const uint8_t> head, const FptHeader& header, int64_t size) {
  if (head[4] != 0 || head[5] != 0) return false;
  const bool no_block_size = head[6] == 0 && head[7] == 0;
  return !no_block_size || header.OffsetOf(header.next_free_block) <= static_cast<uint64_t>(size);
}

// One record's pointer to a memo.
struct MemoPointer {
  uint32_t block = 0;
  int64_t record = 0;
  size_t field = 0;
};

// The memo file's faults: missing, not a memo file, or a memo a record points to that it does
// not hold whole. Every pointer must lie past the memo header and start inside the file, and
// every memo's length must end inside it (a damaged length word anywhere, not only in the last
// memo, is what a read of that memo would fail on). The memos are read in the file's order, a
// window at a time; the fault named is the first record's.
void CheckMemos(FileHandle& table, const DbfHeader& header, const std::string& fpt,
                TableCheck& check) {
  FileHandle memo;
  if (!OpenForReading(memo, fpt)) {
    if (!FileExists(fpt)) {
      check.fault = TableFault::kMemoMissing;
      check.file = fpt;
    }
    return;  // held by another program: the open says so
  }
  int64_t size = 0;
  std::array<uint8_t, 8> head{};
  FptHeader memo_header;
  try {
    if (!memo.GetSize(&size) || !memo.ReadExactAt(0, head.data(), head.size())) {
      throw DbfFormatError("truncated memo header");
    }
    memo_header = DecodeFptHeader(head);
    if (!LooksLikeFptHeader(head, memo_header, size)) throw DbfFormatError("not a memo header");
  } catch (const DbfFormatError&) {
    check.fault = TableFault::kMemoNotAMemo;
    check.file = fpt;
    return;
  }
  std::vector<size_t> memo_fields;
  for (size_t i = 0; i < header.fields.size(); ++i) {
    if (IsMemoFieldType(header.fields[i].type, header.fields[i].length)) memo_fields.push_back(i);
  }
  const auto fault_at = [&](int64_t record, size_t field) {
    if (check.fault == TableFault::kMemoCutShort && check.record <= record) return;
    check.fault = TableFault::kMemoCutShort;
    check.file = fpt;
    check.record = record;
    check.field = header.fields[field].name;
  };
  const size_t length = header.record_length;
  const size_t per_chunk = std::max<size_t>(1, kChunkBytes / length);
  std::vector<uint8_t> chunk(per_chunk * length);
  std::vector<MemoPointer> pointers;
  for (int64_t first = 0; first < check.counted; first += static_cast<int64_t>(per_chunk)) {
    const size_t records = static_cast<size_t>(
        std::min<int64_t>(static_cast<int64_t>(per_chunk), check.counted - first));
    if (!table.ReadExactAt(header.header_length + first * static_cast<int64_t>(length),
                           chunk.data(), records * length)) {
      return;  // the sizes were checked: a read that fails is the open's to report
    }
    for (size_t r = 0; r < records; ++r) {
      const std::span<const uint8_t> record(chunk.data() + r * length, length);
      for (const size_t field : memo_fields) {
        const DbfField& f = header.fields[field];
        const std::optional<uint32_t> block = ParseDbfMemoBlock(record.subspan(f.offset, f.length));
        if (block && *block == 0) continue;
        try {
          if (!block) throw DbfFormatError("not a memo pointer");
          CheckFptMemoBounds(memo_header, *block, {}, static_cast<uint64_t>(size));
        } catch (const DbfFormatError&) {
          fault_at(first + static_cast<int64_t>(r) + 1, field);
          return;
        }
        pointers.push_back(
            {.block = *block, .record = first + static_cast<int64_t>(r) + 1, .field = field});
      }
    }
  }
  std::sort(pointers.begin(), pointers.end(),
            [](const MemoPointer& a, const MemoPointer& b) { return a.block < b.block; });
  std::vector<uint8_t> window;
  int64_t window_at = 0;
  for (const MemoPointer& pointer : pointers) {
    const auto at = static_cast<int64_t>(memo_header.OffsetOf(pointer.block));
    try {
      if (at < window_at || at + static_cast<int64_t>(kFptMemoHeaderSize) >
                                window_at + static_cast<int64_t>(window.size())) {
        window.resize(static_cast<size_t>(std::min<int64_t>(kChunkBytes, size - at)));
        window_at = at;
        if (window.size() < kFptMemoHeaderSize ||
            !memo.ReadExactAt(window_at, window.data(), window.size())) {
          window.clear();
          throw DbfFormatError("unreadable memo header");
        }
      }
      const std::span<const uint8_t, kFptMemoHeaderSize> memo_head(window.data() + (at - window_at),
                                                                   kFptMemoHeaderSize);
      CheckFptMemoBounds(memo_header, pointer.block, DecodeFptMemoHeader(memo_head),
                         static_cast<uint64_t>(size));
    } catch (const DbfFormatError&) {
      fault_at(pointer.record, pointer.field);
    }
  }
}

// The first name two of the header's fields share ("" when every name is its own).
std::string FieldNamedTwice(const DbfHeader& header) {
  std::vector<std::string> names;
  for (const DbfField& field : header.fields) {
    std::string name = field.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    if (std::find(names.begin(), names.end(), name) != names.end()) return name;
    names.push_back(std::move(name));
  }
  return {};
}

}  // namespace

TableCheck CheckTableFiles(std::string_view dbf_path) {
  TableCheck check;
  check.file = std::string(dbf_path);
  FileHandle table;
  int64_t size = 0;
  if (!OpenForReading(table, dbf_path) || !table.GetSize(&size)) return check;
  const std::optional<DbfHeader> header = ReadHeader(table, size, check);
  if (!header) return check;
  check.counted = header->record_count;
  if (std::string twice = FieldNamedTwice(*header); !twice.empty()) {
    check.fault = TableFault::kFieldTwice;
    check.field = std::move(twice);
    return check;
  }
  const int64_t length = header->record_length;
  const int64_t whole = (size - header->header_length) / length;
  check.present = DbfWholeRecordsPresent(table, header->header_length, length, check.counted,
                                         std::max<int64_t>(whole, 0));
  if (whole < check.counted) {
    check.present = std::max<int64_t>(whole, 0);
    check.fault = TableFault::kFewerRecords;
    return check;
  }
  if (check.present > check.counted) {
    check.fault = TableFault::kMoreRecords;
    return check;
  }
  if (header->HasMemoFile()) CheckMemos(table, *header, FptPathOf(check.file), check);
  return check;
}

}  // namespace xb
