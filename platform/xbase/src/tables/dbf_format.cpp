// DBF header and field descriptors: decode and encode, bounds-checked.
#include "xbase/dbf_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "xbase/collation.h"
#include "xbase/dbf_bytes.h"

namespace xb {
namespace {

// Version bytes of DBF tables found in the field: dBase III/IV/V, FoxBase, FoxPro and Visual
// FoxPro, and the memo variants. Anything else is not treated as a table.
constexpr uint8_t kKnownVersions[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43,
                                      0x63, 0x83, 0x8B, 0x8E, 0xCB, 0xE5, 0xF5, 0xFB};

// The mask keeps the text to two hex digits, so it fits the buffer whatever is passed.
std::string Hex(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", v & 0xFFu);
  return buf;
}

}  // namespace

// The length is passed along with the type because both take part in deciding whether a field
// refers to the memo file.
bool DbfHeader::HasMemoFile() const {
  return std::any_of(fields.begin(), fields.end(),
                     [](const DbfField& f) { return IsMemoFieldType(f.type, f.length); });
}

// Needs only the prolog, so a caller can learn how many bytes to read before it calls
// DecodeDbfHeader. The length is returned as stored; DecodeDbfHeader is what checks it.
size_t DbfAnnouncedHeaderLength(std::span<const uint8_t> prolog) {
  if (prolog.size() < kDbfPrologSize) throw DbfFormatError("truncated header");
  return ReadLe16(prolog.data() + kDbfHeaderLengthAt);
}

// The span has a fixed size, so the reads need no length check here.
DbfPrologSizes DecodeDbfPrologSizes(std::span<const uint8_t, kDbfPrologSize> prolog) {
  const uint8_t* p = prolog.data();
  return {ReadLe32(p + kDbfRecordCountAt), ReadLe16(p + kDbfHeaderLengthAt),
          ReadLe16(p + kDbfRecordLengthAt)};
}

// Needs the whole header in `bytes`, not just the prolog, and throws DbfFormatError rather than
// return a partly decoded one. Bytes past the announced header length are ignored.
DbfHeader DecodeDbfHeader(std::span<const uint8_t> bytes) {
  if (bytes.size() < kDbfPrologSize) throw DbfFormatError("truncated header");
  const uint8_t* p = bytes.data();
  DbfHeader h;
  h.version = p[kDbfVersionAt];
  if (std::find(std::begin(kKnownVersions), std::end(kKnownVersions), h.version) ==
      std::end(kKnownVersions)) {
    throw DbfFormatError("not a DBF table (version byte " + Hex(h.version) + ")");
  }
  // One byte holds the years since 1900: 124 reads as 2024, and 2155 is the last year possible.
  // Month and day are taken unchecked.
  h.year = 1900 + p[kDbfUpdateDateAt];
  h.month = p[kDbfUpdateDateAt + 1];
  h.day = p[kDbfUpdateDateAt + 2];
  const DbfPrologSizes sizes = DecodeDbfPrologSizes(bytes.first<kDbfPrologSize>());
  h.record_count = sizes.record_count;
  h.header_length = sizes.header_length;
  h.record_length = sizes.record_length;
  h.table_flags = p[kDbfTableFlagsAt];
  h.code_page = p[kDbfCodePageAt];

  // The least that is accepted is the prolog, one descriptor and one byte more.
  if (h.header_length < kDbfPrologSize + kDbfDescriptorSize + 1) {
    throw DbfFormatError("header length " + std::to_string(h.header_length) + " is too small");
  }
  // Every later read stays below header_length, so this one check covers the descriptor loop.
  if (bytes.size() < h.header_length) throw DbfFormatError("truncated header");

  // Descriptors run until 0x0D or the end of the header, whichever comes first.
  uint32_t offset = 1;
  for (size_t at = kDbfPrologSize; at < h.header_length && p[at] != kDbfDescriptorEnd;
       at += kDbfDescriptorSize) {
    // The loop condition looks at only the first byte of a descriptor; this makes sure the other
    // bytes lie inside the header too.
    if (at + kDbfDescriptorSize > h.header_length) {
      throw DbfFormatError("field descriptor " + std::to_string(h.fields.size() + 1) +
                           " does not fit in the header");
    }
    const uint8_t* d = p + at;
    DbfField f;
    // The name ends at its first zero byte, and whatever follows that in the name area is ignored.
    // A name that fills the area has no zero byte at all.
    const void* zero = std::memchr(d, 0, kDbfFieldNameSize);
    const size_t name_len =
        zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - d) : kDbfFieldNameSize;
    f.name.assign(reinterpret_cast<const char*>(d), name_len);
    while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
    f.type = AsciiUpper(static_cast<char>(d[kDbfFieldTypeAt]));
    f.length = d[kDbfFieldLengthAt];
    f.decimals = d[kDbfFieldDecimalsAt];
    f.flags = d[kDbfFieldFlagsAt];
    // The decimals byte serves as the high byte of the length: a length byte of 44 with decimals 1
    // makes 44 + 256 = 300. Decimals then become 0, so later code sees an ordinary character
    // field.
    if (f.type == 'C' && f.decimals != 0) {  // long character field
      f.length += 256u * f.decimals;
      f.decimals = 0;
    }
    if (f.length == 0) {
      throw DbfFormatError("field " + std::to_string(h.fields.size() + 1) + " has length 0");
    }
    // Offsets are summed from the lengths, and the offset stored in the descriptor is not
    // consulted. Counting starts at 1 because the first byte of a record is its deletion mark.
    f.offset = offset;
    offset += f.length;
    h.fields.push_back(std::move(f));
  }
  if (h.fields.empty()) throw DbfFormatError("the header lists no fields");
  // The sum includes the deletion mark, so fields of 10 and 5 bytes need a record length of 16. A
  // mismatch is refused, since field offsets or record positions would then be wrong.
  if (offset != h.record_length) {
    throw DbfFormatError("record length " + std::to_string(h.record_length) +
                         " does not match its fields (" + std::to_string(offset) + ")");
  }
  return h;
}

// Years outside 1900 to 2155 are clamped to the nearest end, so that the byte does not wrap to an
// unrelated year.
void EncodeDbfUpdateDate(const DbfHeader& h, std::span<uint8_t, kDbfPrologSize> out) {
  out[kDbfUpdateDateAt] = static_cast<uint8_t>(std::clamp(h.year - 1900, 0, 255));
  out[kDbfUpdateDateAt + 1] = static_cast<uint8_t>(h.month);
  out[kDbfUpdateDateAt + 2] = static_cast<uint8_t>(h.day);
}

// Sets only the bytes that DbfHeader has members for. Others in `out` keep their value, so a
// caller with a new buffer must clear it first.
void EncodeDbfProlog(const DbfHeader& h, std::span<uint8_t, kDbfPrologSize> out) {
  uint8_t* p = out.data();
  p[kDbfVersionAt] = h.version;
  EncodeDbfUpdateDate(h, out);
  WriteLe32(p + kDbfRecordCountAt, h.record_count);
  WriteLe16(p + kDbfHeaderLengthAt, h.header_length);
  WriteLe16(p + kDbfRecordLengthAt, h.record_length);
  p[kDbfTableFlagsAt] = h.table_flags;
  p[kDbfCodePageAt] = h.code_page;
}

// Lays the fields out in their order in a buffer of exactly header_length bytes. It starts as
// zeros, which pads short names and leaves unset descriptor bytes and any space after the end mark
// at 0.
std::vector<uint8_t> EncodeDbfHeader(const DbfHeader& h) {
  // Headers of some writers end exactly after the last descriptor, without the 0x0D.
  const size_t needed = kDbfPrologSize + kDbfDescriptorSize * h.fields.size();
  if (h.header_length < needed) throw DbfFormatError("header length too small for its fields");
  std::vector<uint8_t> out(h.header_length, 0);
  EncodeDbfProlog(h, std::span<uint8_t, kDbfPrologSize>(out.data(), kDbfPrologSize));
  uint8_t* d = out.data() + kDbfPrologSize;
  for (const DbfField& f : h.fields) {
    std::memcpy(d, f.name.data(), std::min(f.name.size(), kDbfMaxFieldName));
    d[kDbfFieldTypeAt] = static_cast<uint8_t>(f.type);
    WriteLe32(d + kDbfFieldOffsetAt, f.offset);
    // The reverse of the split in DecodeDbfHeader: 300 is stored as 44 in the length byte and 1 in
    // the decimals byte.
    if (f.type == 'C' && f.length > 255) {
      d[kDbfFieldLengthAt] = static_cast<uint8_t>(f.length & 0xFF);
      d[kDbfFieldDecimalsAt] = static_cast<uint8_t>(f.length >> 8);
    } else {
      d[kDbfFieldLengthAt] = static_cast<uint8_t>(f.length);
      d[kDbfFieldDecimalsAt] = f.decimals;
    }
    d[kDbfFieldFlagsAt] = f.flags;
    d += kDbfDescriptorSize;
  }
  // With header_length equal to `needed` there is no room for the end mark, and writing it would
  // run past the buffer.
  if (d < out.data() + out.size()) *d = kDbfDescriptorEnd;
  return out;
}

// Answers the index of the first match, or -1. Case and trailing blanks of `name` do not matter.
int FindDbfField(const std::vector<DbfField>& fields, std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (size_t i = 0; i < fields.size(); ++i) {
    // Most names differ in length or in their first letter: those are passed over at once (the
    // programs look fields up by name record after record).
    const std::string& field = fields[i].name;
    if (field.size() != name.size()) continue;
    // The sizes are equal by now, so a name that is not empty means both first characters exist.
    if (!name.empty() && AsciiUpper(field[0]) != AsciiUpper(name[0])) continue;
    if (EqualIgnoringAsciiCase(field, name)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace xb
