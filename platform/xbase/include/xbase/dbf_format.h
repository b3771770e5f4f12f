// The DBF header and its field descriptors: decoding from and encoding to bytes, bounds-checked
// over the buffer given. Nothing here touches a file; the table layer reads and writes the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

// A DBF or FPT file whose bytes do not make sense, or a structure that cannot be created. The
// message says what is wrong; the table layer adds the file name.
class DbfFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Byte layout constants of the DBF file.
inline constexpr size_t kDbfPrologSize = 32;        // fixed part before the field descriptors
inline constexpr size_t kDbfDescriptorSize = 32;    // one field descriptor
inline constexpr uint8_t kDbfDescriptorEnd = 0x0D;  // ends the descriptor list
inline constexpr uint8_t kDbfFileEnd = 0x1A;        // follows the last record
inline constexpr uint8_t kDbfVersionPlain = 0x03;   // what we write for a table without memos
inline constexpr uint8_t kDbfVersionMemo = 0xF5;    // what we write for a table with FPT memos
inline constexpr uint8_t kDbfFlagStructuralIndex = 0x01;  // byte 28: <table>.cdx exists
inline constexpr uint8_t kDbfFlagMemo = 0x02;             // byte 28: the table has memos
inline constexpr uint8_t kDbfCodePage1252 = 0x03;         // byte 29: Windows ANSI
inline constexpr size_t kDbfMaxFieldName = 10;

// Offsets of the prolog's fields (the first 32 bytes).
inline constexpr size_t kDbfVersionAt = 0;        // 1 byte
inline constexpr size_t kDbfUpdateDateAt = 1;     // 3 bytes: years since 1900, month, day
inline constexpr size_t kDbfRecordCountAt = 4;    // 4 bytes
inline constexpr size_t kDbfHeaderLengthAt = 8;   // 2 bytes
inline constexpr size_t kDbfRecordLengthAt = 10;  // 2 bytes
inline constexpr size_t kDbfTableFlagsAt = 28;    // 1 byte: kDbfFlag...
inline constexpr size_t kDbfCodePageAt = 29;      // 1 byte

// Offsets within a field descriptor.
inline constexpr size_t kDbfFieldNameSize = 11;    // the name, zero-padded
inline constexpr size_t kDbfFieldTypeAt = 11;      // 1 byte: the type letter
inline constexpr size_t kDbfFieldOffsetAt = 12;    // 4 bytes: offset in the record (may be 0)
inline constexpr size_t kDbfFieldLengthAt = 16;    // 1 byte (low byte of a long C field's length)
inline constexpr size_t kDbfFieldDecimalsAt = 17;  // 1 byte (high byte of a long C field's length)
inline constexpr size_t kDbfFieldFlagsAt = 18;     // 1 byte
inline constexpr size_t kDbfFieldScratchAt = 19;   // 1 byte a writer may keep for its own use
inline constexpr size_t kDbfFieldReservedAt = 24;  // to the end: likewise (the repair clears both)

struct DbfField {
  std::string name;      // as stored (upper case for what we create), without padding
  char type = 'C';       // type letter as stored
  uint32_t offset = 0;   // offset within the record; the delete byte is offset 0
  uint32_t length = 0;   // bytes in the record (a long C field: length byte + 256 x decimals byte)
  uint8_t decimals = 0;  // 0 for a long C field
  uint8_t flags = 0;     // the descriptor's flags byte, kept as read
};

struct DbfHeader {
  uint8_t version = kDbfVersionPlain;
  int year = 1900;  // date of the last update (full year; stored as years since 1900)
  int month = 1;
  int day = 1;
  uint32_t record_count = 0;
  uint16_t header_length = 0;  // bytes before the first record
  uint16_t record_length = 0;  // delete byte + every field
  uint8_t table_flags = 0;     // byte 28
  uint8_t code_page = kDbfCodePage1252;
  std::vector<DbfField> fields;

  bool HasMemoFile() const;  // true when any field keeps its data in the FPT file
};

// The header length the first 32 bytes announce (bytes 8-9); throws when `prolog` is short.
size_t DbfAnnouncedHeaderLength(std::span<const uint8_t> prolog);

// The sizes the first 32 bytes announce, read as they stand (no check against the fields).
struct DbfPrologSizes {
  uint32_t record_count = 0;
  uint16_t header_length = 0;
  uint16_t record_length = 0;
};
DbfPrologSizes DecodeDbfPrologSizes(std::span<const uint8_t, kDbfPrologSize> prolog);

// Decodes a whole header; `bytes` holds at least the announced header length. Throws
// DbfFormatError for a truncated header, an unknown version, descriptors that do not fit, a zero
// field count or a record length that is not the sum of the field lengths.
DbfHeader DecodeDbfHeader(std::span<const uint8_t> bytes);

// Encodes `header` into exactly header.header_length bytes: descriptors, 0x0D when there is
// room for it (a header read without one keeps its length), zero fill.
std::vector<uint8_t> EncodeDbfHeader(const DbfHeader& header);

// Rewrites the mutable prolog fields (version, date, count, flags) in the first 32 bytes.
void EncodeDbfProlog(const DbfHeader& header, std::span<uint8_t, kDbfPrologSize> out);
// Rewrites only the date of the last update (bytes 1-3) in the first 32 bytes.
void EncodeDbfUpdateDate(const DbfHeader& header, std::span<uint8_t, kDbfPrologSize> out);

// The field whose name equals `name` ignoring case (ASCII letters), or -1.
int FindDbfField(const std::vector<DbfField>& fields, std::string_view name);

// True when a field of this type keeps a block pointer into the memo file (M, G, P, B of
// length 10, W). Inline: every field read and put asks it.
inline bool IsMemoFieldType(char type, uint32_t length) {
  switch (type) {
    case 'M':
    case 'G':
    case 'P':
    case 'W':
      return true;
    case 'B':
      return length == 10;  // dBase binary memo; B of length 8 is a double
    default:
      return false;
  }
}

}  // namespace xb
