// Validation of table structures and the header of a new table.
#include "xbase/dbf_structure.h"

#include "xbase/collation.h"

namespace xb {
namespace {

// Checks requested field definitions and builds from them the header of an empty table.
// BuildDbfHeader takes the specs in order, passes each through the name and length checks, and
// gives it the next free offset. Any violation throws DbfFormatError, so a header is either
// returned complete or not at all. DbfStructureOf goes the other way, from a header back to specs.
[[noreturn]] void Bad(size_t index, const DbfFieldSpec& s, const std::string& what) {
  throw DbfFormatError("field " + std::to_string(index + 1) + " (\"" + s.name + "\"): " + what);
}

// Answers the name in upper case, so "cust_no" is stored as "CUST_NO". The test for an empty name
// must come first, because the letter test reads the first character.
std::string CheckedName(size_t index, const DbfFieldSpec& s) {
  if (s.name.empty()) Bad(index, s, "empty name");
  if (s.name.size() > kDbfMaxFieldName) Bad(index, s, "name longer than 10 characters");
  if (!IsAsciiLetter(s.name[0])) Bad(index, s, "name must begin with a letter");
  std::string upper;
  for (char c : s.name) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') {
      Bad(index, s, "name may hold only letters, digits and '_'");
    }
    upper.push_back(AsciiUpper(c));
  }
  return upper;
}

// Length a type must have, where fixed; `given` 0 takes it.
uint32_t FixedLength(size_t index, const DbfFieldSpec& s, int fixed) {
  // A date given with length 0 or 8 gets 8; any other length is refused rather than corrected.
  if (s.length != 0 && s.length != fixed) {
    Bad(index, s, std::string("type ") + s.type + " has length " + std::to_string(fixed));
  }
  if (s.decimals != 0) Bad(index, s, "decimals are only for numeric fields");
  return static_cast<uint32_t>(fixed);
}

}  // namespace

DbfHeader BuildDbfHeader(const std::vector<DbfFieldSpec>& specs) {
  if (specs.empty()) throw DbfFormatError("a table needs at least one field");
  if (specs.size() > static_cast<size_t>(kDbfMaxFields)) {
    throw DbfFormatError("more than " + std::to_string(kDbfMaxFields) + " fields");
  }
  DbfHeader h;
  // Offset 0 of each record is its deletion mark. Fields C 10 and N 5 thus get offsets 1 and 11,
  // and the record length becomes 16.
  uint32_t offset = 1;
  for (size_t i = 0; i < specs.size(); ++i) {
    const DbfFieldSpec& s = specs[i];
    DbfField f;
    f.name = CheckedName(i, s);
    // h.fields holds just the fields before this one, so a field never collides with itself. The
    // comparison ignores case.
    if (FindDbfField(h.fields, f.name) >= 0) Bad(i, s, "duplicate name");
    f.type = AsciiUpper(s.type);
    switch (f.type) {
      case 'C':
        if (s.length < 1 || s.length > kDbfMaxCharLength) {
          Bad(i, s, "character length must be 1 to " + std::to_string(kDbfMaxCharLength));
        }
        if (s.decimals != 0) Bad(i, s, "decimals are only for numeric fields");
        f.length = static_cast<uint32_t>(s.length);
        break;
      case 'N':
      case 'F':
        if (s.length < 1 || s.length > kDbfMaxNumericLength) {
          Bad(i, s, "numeric length must be 1 to " + std::to_string(kDbfMaxNumericLength));
        }
        // The 2 leaves room for the point and one digit before it: length 5 allows 3 decimals, as
        // in 1.234. Without decimals, length 1 is valid too.
        if (s.decimals < 0 || s.decimals > 15 || (s.decimals > 0 && s.decimals > s.length - 2)) {
          Bad(i, s, "decimals must be 0, or 1 to 15 and at most the length less 2");
        }
        f.length = static_cast<uint32_t>(s.length);
        f.decimals = static_cast<uint8_t>(s.decimals);
        break;
      case 'D':
        f.length = FixedLength(i, s, 8);
        break;
      case 'L':
        f.length = FixedLength(i, s, 1);
        break;
      case 'M':
        f.length = FixedLength(i, s, 10);
        break;
      default:
        // Bad does not return, so past the switch the length is always set.
        Bad(i, s, std::string("unknown type '") + s.type + "'");
    }
    f.offset = offset;
    offset += f.length;
    // Tested after every field, so an overlong record is refused before its length is narrowed to
    // 16 bits below.
    if (offset > static_cast<uint32_t>(kDbfMaxRecordLength)) {
      throw DbfFormatError("record longer than " + std::to_string(kDbfMaxRecordLength) + " bytes");
    }
    h.fields.push_back(std::move(f));
  }
  h.record_length = static_cast<uint16_t>(offset);
  // The extra byte is the end mark that EncodeDbfHeader puts after the last descriptor.
  h.header_length =
      static_cast<uint16_t>(kDbfPrologSize + kDbfDescriptorSize * h.fields.size() + 1);
  // Must come after the loop, as it looks through the finished fields; the version byte and the
  // table flag both follow from it and so agree.
  const bool memo = h.HasMemoFile();
  h.version = memo ? kDbfVersionMemo : kDbfVersionPlain;
  h.table_flags = memo ? kDbfFlagMemo : 0;
  h.code_page = kDbfCodePage1252;
  return h;
}

// Types are copied unchecked. A decoded table may have types that BuildDbfHeader refuses, so its
// structure cannot always be used to build a new one.
std::vector<DbfFieldSpec> DbfStructureOf(const DbfHeader& header) {
  std::vector<DbfFieldSpec> out;
  out.reserve(header.fields.size());
  for (const DbfField& f : header.fields) {
    out.push_back({f.name, f.type, static_cast<int>(f.length), f.decimals});
  }
  return out;
}

}  // namespace xb
