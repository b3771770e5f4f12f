// The DBF format layer: header and descriptors byte by byte, structure validation, field codecs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "xbase/dbf_bytes.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_format.h"
#include "xbase/dbf_structure.h"

namespace xb {
namespace {

// Turns field lists into DBF headers and back, and field values into their stored bytes and back,
// comparing both with the layout on disk. BuildDbfHeader checks the specs and works out lengths
// and offsets, EncodeDbfHeader writes the bytes and DecodeDbfHeader reads them. A mistake shared
// by the last two would survive a round trip, so other tests compare literal bytes. BenchStructure
// is the common sample, with names in mixed case, a field with decimals and a memo. Bad structures
// and damaged headers throw DbfFormatError, whose text ErrorOf hands to the tests, while bad field
// values show in the return value: false, nullopt or 0.
std::vector<DbfFieldSpec> BenchStructure() {
  return {{"codigo", 'C', 10, 0},
          {"Nombre", 'C', 40, 0},
          {"FECHA", 'D', 8, 0},
          {"IMPORTE", 'N', 12, 2},
          {"NOTAS", 'M', 10, 0}};
}

// Gives the message of the DbfFormatError that fn throws. If nothing is thrown, the text returned
// contains none of the fragments the tests look for, so a missing error fails them; an exception
// of another type passes through and fails the test itself.
template <class Fn>
std::string ErrorOf(Fn fn) {
  try {
    fn();
  } catch (const DbfFormatError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(DbfHeader, NewHeaderIsByteExact) {
  DbfHeader h = BuildDbfHeader(BenchStructure());
  // Date and count are set by hand so that each byte can be foretold. The four bytes of the count
  // differ, so a swapped byte order would show.
  h.year = 2024;
  h.month = 3;
  h.day = 5;
  h.record_count = 0x01020304;
  const std::vector<uint8_t> bytes = EncodeDbfHeader(h);
  ASSERT_EQ(bytes.size(), 32u + 5 * 32 + 1);
  EXPECT_EQ(bytes[0], 0xF5);  // has memos
  EXPECT_EQ(bytes[1], 124);   // 2024 - 1900
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[3], 5);
  EXPECT_EQ(ReadLe32(&bytes[4]), 0x01020304u);
  EXPECT_EQ(ReadLe16(&bytes[8]), 193);  // header length
  EXPECT_EQ(ReadLe16(&bytes[10]), 81);  // 1 + 10 + 40 + 8 + 12 + 10
  for (int i = 12; i < 28; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[28], 0x02);  // memo flag, no structural index
  EXPECT_EQ(bytes[29], 0x03);  // code page 1252
  EXPECT_EQ(bytes[30], 0);
  EXPECT_EQ(bytes[31], 0);
  struct Expected {
    const char* name;
    char type;
    uint32_t offset;
    uint8_t length, decimals;
  };
  // Names are expected in upper case, though the specs mix cases. Offsets start at 1 because the
  // first byte of a record is its deletion mark; each one adds the length before it: 1 + 10 = 11,
  // + 40 = 51, + 8 = 59, + 12 = 71.
  const Expected fields[] = {{"CODIGO", 'C', 1, 10, 0},
                             {"NOMBRE", 'C', 11, 40, 0},
                             {"FECHA", 'D', 51, 8, 0},
                             {"IMPORTE", 'N', 59, 12, 2},
                             {"NOTAS", 'M', 71, 10, 0}};
  for (size_t i = 0; i < 5; ++i) {
    const uint8_t* d = &bytes[32 + 32 * i];
    const std::string name(fields[i].name);
    // The name takes 11 bytes, filled with zeros. Names have at most 10 characters, so at least
    // one zero ends them.
    for (size_t k = 0; k < 11; ++k) {
      EXPECT_EQ(d[k], k < name.size() ? static_cast<uint8_t>(name[k]) : 0) << name << k;
    }
    EXPECT_EQ(d[11], fields[i].type);
    EXPECT_EQ(ReadLe32(d + 12), fields[i].offset);
    EXPECT_EQ(d[16], fields[i].length);
    EXPECT_EQ(d[17], fields[i].decimals);
    // The rest of the descriptor must be zero, so that no leftover memory reaches the file.
    for (size_t k = 18; k < 32; ++k) EXPECT_EQ(d[k], 0) << name << k;
  }
  // The terminator follows the last descriptor: 32 + 5 * 32 = 192.
  EXPECT_EQ(bytes[192], 0x0D);
}

TEST(DbfHeader, PlainTableHasVersion3AndNoMemoFlag) {
  // The logical field's length of 0 is filled in as 1, so the record is 1 + 1 + 5 = 7 bytes with
  // its deletion mark.
  const DbfHeader h = BuildDbfHeader({{"A", 'L', 0, 0}, {"B", 'N', 5, 0}});
  EXPECT_EQ(h.version, 0x03);
  EXPECT_EQ(h.table_flags, 0);
  EXPECT_EQ(h.record_length, 7);
  EXPECT_EQ(h.header_length, 32 + 64 + 1);
}

TEST(DbfHeader, RoundTripKeepsEveryField) {
  // 300 does not fit in the length byte, while 255 is the longest that does, so the two C fields
  // stand on either side of that limit. 300 is 1 * 256 + 44: the length byte holds 44 and the
  // decimals byte 1. N with 15 decimals shows that the same byte still means decimals for other
  // types.
  DbfHeader h = BuildDbfHeader({{"LARGO", 'C', 300, 0},
                                {"C255", 'C', 255, 0},
                                {"N", 'N', 20, 15},
                                {"F", 'F', 8, 3},
                                {"D", 'D', 0, 0},
                                {"L", 'L', 1, 0},
                                {"M", 'M', 10, 0}});
  h.record_count = 7;
  // Added with OR, because the memo flag that BuildDbfHeader set must survive next to it.
  h.table_flags |= kDbfFlagStructuralIndex;
  const std::vector<uint8_t> bytes = EncodeDbfHeader(h);
  // A long C field keeps its length's high byte in the decimals byte.
  EXPECT_EQ(bytes[32 + 16], 300 & 0xFF);
  EXPECT_EQ(bytes[32 + 17], 1);
  const DbfHeader back = DecodeDbfHeader(bytes);
  EXPECT_EQ(back.record_count, 7u);
  EXPECT_EQ(back.table_flags, kDbfFlagMemo | kDbfFlagStructuralIndex);
  EXPECT_EQ(back.record_length, h.record_length);
  ASSERT_EQ(back.fields.size(), h.fields.size());
  for (size_t i = 0; i < h.fields.size(); ++i) {
    EXPECT_EQ(back.fields[i].name, h.fields[i].name);
    EXPECT_EQ(back.fields[i].type, h.fields[i].type);
    EXPECT_EQ(back.fields[i].length, h.fields[i].length);
    EXPECT_EQ(back.fields[i].decimals, h.fields[i].decimals);
    EXPECT_EQ(back.fields[i].offset, h.fields[i].offset);
  }
  EXPECT_EQ(DbfStructureOf(back)[0].length, 300);
  // The search ignores case and a trailing blank. It gives an index from 0, so the first field is
  // a hit with 0 and only -1 means absent; the result must not be tested as true or false.
  EXPECT_EQ(FindDbfField(back.fields, "largo "), 0);
  EXPECT_EQ(FindDbfField(back.fields, "m"), 6);
  EXPECT_EQ(FindDbfField(back.fields, "NADA"), -1);
}

TEST(DbfHeader, ReadsVisualFoxProHeaderWithBacklinkAndBinaryTypes) {
  // 0x30 table: I, B, Y, T, M(4) fields, then 0x0D and the 263-byte backlink.
  const char types[] = {'I', 'B', 'Y', 'T', 'M'};
  const uint8_t lengths[] = {4, 8, 8, 8, 4};
  // 32 + 160 + 1 + 263 = 456 bytes. The header length therefore goes beyond the terminator, and
  // the decoder must stop reading fields at 0x0D and not at that length.
  const size_t header_length = 32 + 5 * 32 + 1 + 263;
  std::vector<uint8_t> bytes(header_length, 0);
  bytes[0] = 0x30;
  WriteLe16(&bytes[8], static_cast<uint16_t>(header_length));
  WriteLe16(&bytes[10], 1 + 4 + 8 + 8 + 8 + 4);
  for (size_t i = 0; i < 5; ++i) {
    bytes[32 + 32 * i] = static_cast<uint8_t>('A' + i);
    bytes[32 + 32 * i + 11] = static_cast<uint8_t>(types[i]);
    bytes[32 + 32 * i + 16] = lengths[i];
  }
  bytes[32 + 5 * 32] = 0x0D;
  const DbfHeader h = DecodeDbfHeader(bytes);
  ASSERT_EQ(h.fields.size(), 5u);
  // The descriptors' offset bytes were left at zero, so the 29 is worked out from the lengths: 1 +
  // 4 + 8 + 8 + 8.
  EXPECT_EQ(h.fields[4].offset, 29u);
  // The memo is recognised although the flag byte, 28, is zero here.
  EXPECT_TRUE(h.HasMemoFile());
  // The letter B alone does not decide: with 8 bytes it holds a double, with 10 it is a memo
  // pointer.
  EXPECT_FALSE(IsMemoFieldType('B', 8));
  EXPECT_TRUE(IsMemoFieldType('B', 10));
}

TEST(DbfHeader, BadHeadersAreClearErrors) {
  const std::vector<uint8_t> good = EncodeDbfHeader(BuildDbfHeader(BenchStructure()));
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message;
  };
  // Each row damages one thing in a valid header of 193 bytes. 20 bytes cut the 32-byte prolog;
  // 100 end just inside the third descriptor, which starts at 96. A terminator at byte 32 leaves
  // no fields, and a record length of 80 disagrees with the 81 that the fields add up to.
  const Case cases[] = {
      {"truncated prolog", [](auto& b) { b.resize(20); }, "truncated header"},
      {"truncated descriptors", [](auto& b) { b.resize(100); }, "truncated header"},
      {"garbage version", [](auto& b) { b[0] = 0x47; }, "version byte 0x47"},
      {"header length too small", [](auto& b) { WriteLe16(&b[8], 40); }, "too small"},
      {"descriptor cut by header length",
       [](auto& b) {
         b[32 + 32] = 0;  // the terminator is not where the length says the header ends
         // The length of 80 covers the prolog, the first descriptor and only half of the second.
         WriteLe16(&b[8], 32 + 32 + 16);
       },
       "does not fit"},
      {"no fields", [](auto& b) { b[32] = 0x0D; }, "no fields"},
      {"zero-length field", [](auto& b) { b[32 + 16] = 0; }, "length 0"},
      {"record length mismatch", [](auto& b) { WriteLe16(&b[10], 80); }, "does not match"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, since the damage is done in place and would otherwise pile up.
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    EXPECT_NE(ErrorOf([&] { DecodeDbfHeader(bytes); }).find(c.message), std::string::npos)
        << c.what << ": " << ErrorOf([&] { DecodeDbfHeader(bytes); });
  }
}

TEST(DbfStructure, BadStructuresNameTheField) {
  struct Case {
    std::vector<DbfFieldSpec> specs;
    const char* message;
  };
  // Many rows lie just past a limit: 65001 characters, 21 digits, 16 decimals where 15 are
  // accepted. N of length 5 cannot have 4 decimals, because a digit, the point and 4 decimals take
  // 6 places. The last row gives 1 + 65000 + 1000 = 66001 bytes, more than the header's 16-bit
  // record length can hold. Fields are counted from 1 in the messages, so the duplicate is field
  // 2.
  const Case cases[] = {
      {{}, "at least one field"},
      {{{"", 'C', 1, 0}}, "empty name"},
      {{{"DEMASIADOLARGO", 'C', 1, 0}}, "longer than 10"},
      {{{"1CAMPO", 'C', 1, 0}}, "begin with a letter"},
      {{{"A\xD1O", 'C', 1, 0}}, "only letters"},  // \xD1: N with tilde
      {{{"NOMBRE", 'C', 1, 0}, {"nombre", 'N', 3, 0}}, "field 2 (\"nombre\"): duplicate"},
      {{{"X", 'Q', 1, 0}}, "unknown type"},
      {{{"C", 'C', 0, 0}}, "character length"},
      {{{"C", 'C', 65001, 0}}, "character length"},
      {{{"C", 'C', 10, 2}}, "decimals are only"},
      {{{"N", 'N', 21, 0}}, "numeric length"},
      {{{"N", 'N', 5, 4}}, "decimals must be"},
      {{{"N", 'N', 20, 16}}, "decimals must be"},
      {{{"N", 'N', 5, -1}}, "decimals must be"},
      {{{"D", 'D', 9, 0}}, "type D has length 8"},
      {{{"L", 'L', 2, 0}}, "type L has length 1"},
      {{{"M", 'M', 4, 0}}, "type M has length 10"},
      {{{"D", 'D', 8, 1}}, "decimals are only"},
      {{{"A", 'C', 65000, 0}, {"B", 'C', 1000, 0}}, "record longer"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOf([&] { BuildDbfHeader(c.specs); });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// A length of 0 asks for the fixed length of the type: 8 for D, 1 for L and 10 for M. Type letters
// are accepted in lower case as well, and stored in upper case.
TEST(DbfStructure, NamesAreUpperCasedAndFixedLengthsFilledIn) {
  const DbfHeader h = BuildDbfHeader(
      {{"a_1", 'c', 3, 0}, {"fecha", 'd', 0, 0}, {"ok", 'l', 0, 0}, {"nota", 'm', 0, 0}});
  EXPECT_EQ(h.fields[0].name, "A_1");
  EXPECT_EQ(h.fields[0].type, 'C');
  EXPECT_EQ(h.fields[1].length, 8u);
  EXPECT_EQ(h.fields[2].length, 1u);
  EXPECT_EQ(h.fields[3].length, 10u);
  EXPECT_EQ(h.record_length, 1 + 3 + 8 + 1 + 10);
}

TEST(DbfFieldCodec, NumbersAreWrittenRoundedAndRightAligned) {
  struct Case {
    double value;
    int length, decimals;
    const char* text;  // nullptr: overflow
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Halves are rounded away from zero, so -2.5 gives -3, and by the decimal value: 1.005 is stored
  // slightly below itself, yet gives 1.01. The width is checked after rounding: 99.995 becomes
  // 100.00, which needs 6 places and overflows 5. A result of zero loses its sign, so -0.004 is
  // 0.00. Of 12345678901234567 a double holds only the neighbour ending in 8, and that is what is
  // written.
  const Case cases[] = {
      {1.005, 6, 2, "  1.01"},    {-2.5, 3, 0, " -3"},
      {2.5, 3, 0, "  3"},         {123.456, 5, 1, "123.5"},
      {1234.5, 5, 1, nullptr},    {-0.004, 5, 2, " 0.00"},
      {-0.0, 4, 0, "   0"},       {0.5, 3, 1, "0.5"},
      {-0.5, 4, 1, "-0.5"},       {-1, 1, 0, nullptr},
      {99.995, 5, 2, nullptr},    {99.995, 6, 2, "100.00"},
      {1e300, 20, 0, nullptr},    {nan, 5, 0, nullptr},
      {inf, 5, 0, nullptr},       {12345678901234567.0, 20, 0, "   12345678901234568"},
      {7, 12, 2, "        7.00"}, {-1234567.891, 12, 2, " -1234567.89"},
  };
  for (const Case& c : cases) {
    // The size of out is the field's width. It starts full of question marks, so that a byte left
    // unwritten shows in the comparison.
    std::string out(static_cast<size_t>(c.length), '?');
    const bool ok = FormatDbfNumber(c.value, c.decimals, out);
    if (c.text) {
      EXPECT_TRUE(ok) << c.value;
      EXPECT_EQ(out, c.text) << c.value;
    } else {
      EXPECT_FALSE(ok) << c.value;
      // A number that does not fit fills the whole field with asterisks as well as returning
      // false, so the old content does not stay behind.
      EXPECT_EQ(out, std::string(static_cast<size_t>(c.length), '*')) << c.value;
    }
  }
}

TEST(DbfFieldCodec, NumbersAreReadLeniently) {
  // Reading takes the number at the start and ignores what follows, so 1.2.3 is 1.2 and 1e5 is 1.
  // A field with no leading number gives 0, not an error.
  const std::pair<const char*, double> cases[] = {
      {"  12.50", 12.5}, {"     ", 0},  {" -3", -3},   {"***", 0}, {"1.2.3", 1.2},
      {" .5", 0.5},      {"-.5", -0.5}, {"+7", 7},     {"1e5", 1}, {"-", 0},
      {".", 0},          {"-0", 0},     {"12 34", 12}, {"", 0},
  };
  for (const auto& [text, value] : cases) {
    const double got = ParseDbfNumber(text);
    EXPECT_EQ(got, value) << text;
    // -0.0 compares equal to 0, so the check above would let it through; the sign has to be looked
    // at separately.
    if (value == 0) {
      EXPECT_FALSE(std::signbit(got)) << text;  // never "-0"
    }
  }
  // ParseDbfNumber gives 0 for a blank field and for a written zero alike; IsDbfBlank is what
  // tells them apart.
  EXPECT_TRUE(IsDbfBlank("    "));
  EXPECT_FALSE(IsDbfBlank("  0 "));
}

TEST(DbfFieldCodec, NumberFieldsOfEveryFormReadAsTheirLeadingNumber) {
  // string_view carries its length, which the row of three NUL bytes needs: as a plain C string it
  // would be empty. The rows also mark where this reading differs from strtod, which would accept
  // the exponent in 1.2e3, the hexadecimal 0x1F and the leading tab. A plus may be followed by a
  // minus, so +-5 is -5, but --5 is 0.
  const std::pair<std::string_view, double> cases[] = {
      // Widths and decimals as fields hold them.
      {"1", 1},
      {"         0.00", 0},
      {"  1234567890.12", 1234567890.12},
      {"-99999999.9999", -99999999.9999},
      {"0.000001", 0.000001},
      {"        12", 12},
      {"   7.", 7},
      // Fifteen digits are read directly; more go to the library's reading.
      {"999999999999999", 999999999999999},
      {"99999999999999.9", 99999999999999.9},
      {"1234567890123456", 1234567890123456},
      {"0.0000000000000001", 0.0000000000000001},
      {"0000000000000000000000.5", 0.5},
      {"12345678901234567890123", 12345678901234567890123.0},
      {" -123456789012345678.25", -123456789012345678.25},
      // Signs and blanks.
      {"+12.5", 12.5},
      {"   -0.01", -0.01},
      {"  -0.00", 0},
      {"+-5", -5},
      {"--5", 0},
      {"- 5", 0},
      {"-", 0},
      {"+", 0},
      {"  3  ", 3},
      {"\t5", 0},
      {std::string_view("\0\0\0", 3), 0},
      // Asterisks of a number too wide, and other garbage: what leads, or 0.
      {"**********", 0},
      {"12*", 12},
      {"1,5", 1},
      {"12.3.4", 12.3},
      {"1.2e3", 1.2},
      {"0x1F", 0},
      {"abc", 0},
      {".", 0},
      {"-.", 0},
      {"-.25", -0.25},
  };
  for (const auto& [text, value] : cases) {
    const double got = ParseDbfNumber(text);
    // The comparison is exact: the value must be the very double that the compiler makes of the
    // literal, for short and long numbers alike.
    EXPECT_EQ(got, value) << "[" << text << "]";
    if (value == 0) {
      EXPECT_FALSE(std::signbit(got)) << "[" << text << "]";
    }
  }
}

// There are three answers, not two: a blank or a question mark gives nullopt, which a caller must
// tell apart from false.
TEST(DbfFieldCodec, Logicals) {
  EXPECT_EQ(ParseDbfLogical('T'), true);
  EXPECT_EQ(ParseDbfLogical('y'), true);
  EXPECT_EQ(ParseDbfLogical('F'), false);
  EXPECT_EQ(ParseDbfLogical('n'), false);
  EXPECT_EQ(ParseDbfLogical(' '), std::nullopt);
  EXPECT_EQ(ParseDbfLogical('?'), std::nullopt);
}

TEST(DbfFieldCodec, MemoPointersInDigitsAndBinary) {
  // The size of the span selects the form: ten bytes are digits, four are a little-endian number.
  // text is taken by value, so it stays alive while the span points into it.
  const auto parse = [](std::string text) {
    return ParseDbfMemoBlock(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  };
  EXPECT_EQ(parse("         8"), 8u);
  // Blanks mean block 0, that is, no memo; a stray character gives nullopt instead, so damage is
  // not mistaken for an empty memo.
  EXPECT_EQ(parse("          "), 0u);
  EXPECT_EQ(parse("0000000012"), 12u);
  EXPECT_EQ(parse("   12x    "), std::nullopt);
  EXPECT_EQ(parse("9999999999"), std::nullopt);  // past 32 bits
  // The explicit size of 4 is needed because the literal contains zeros, at which the string would
  // otherwise end.
  EXPECT_EQ(parse(std::string("\x10\x00\x00\x00", 4)), 16u);

  uint8_t ten[10];
  FormatDbfMemoBlock(8, ten);
  EXPECT_EQ(std::string(ten, ten + 10), "         8");
  // The counterpart of reading blanks as 0: block 0 is written as ten blanks, not as a digit.
  FormatDbfMemoBlock(0, ten);
  EXPECT_EQ(std::string(ten, ten + 10), "          ");
  // The largest 32-bit block number has exactly ten digits, so it fills the field with no blank to
  // spare.
  FormatDbfMemoBlock(4294967295u, ten);
  EXPECT_EQ(std::string(ten, ten + 10), "4294967295");
  uint8_t four[4];
  FormatDbfMemoBlock(0x01020304, four);
  EXPECT_EQ(ReadLe32(four), 0x01020304u);
}

TEST(DbfFieldCodec, BinaryTypesOfRealTables) {
  uint8_t i4[4];
  WriteLe32(i4, static_cast<uint32_t>(-42));
  EXPECT_EQ(ParseDbfInteger(i4), -42);
  uint8_t y8[8];
  // Currency is an 8-byte count of ten-thousandths. This amount fits in the low four bytes, so the
  // remainder changes nothing and the high half is 0.
  WriteLe32(y8, 123450000u % 4294967296u);  // 12345.0000 = 123450000 units
  WriteLe32(y8 + 4, 0);
  EXPECT_DOUBLE_EQ(*ParseDbfCurrency(y8), 12345.0);
  const double pi = 3.25;
  uint8_t b8[8];
  std::memcpy(b8, &pi, 8);  // the build targets are little-endian
  EXPECT_EQ(ParseDbfDouble(b8), 3.25);
  uint8_t t8[8];
  // A date and time is two 32-bit numbers, first the Julian day and then the milliseconds since
  // midnight: 2451545 is January 1, 2000 and 3600000 is one in the morning.
  WriteLe32(t8, 2451545);
  WriteLe32(t8 + 4, 3600000);
  const auto t = ParseDbfDateTime(t8);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->julian_day, 2451545);
  EXPECT_EQ(t->milliseconds, 3600000);
  // A span of the wrong length gives nullopt, so a field whose declared length does not suit its
  // type is not read in part or beyond its end.
  EXPECT_EQ(ParseDbfInteger(std::span(b8, 8)), std::nullopt);  // wrong length
  EXPECT_EQ(ParseDbfDateTime(std::span(i4, 4)), std::nullopt);
}

}  // namespace
}  // namespace xb
