// Memory-variable files: the byte layout, round trips, and damaged files.
#include "xbase/mem_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "xbase/date_functions.h"
#include "xbase/file_services.h"

namespace xb {
namespace {

// One variable in the layout the format fixes, built byte by byte.
std::string Header(std::string_view name, char letter, unsigned length, unsigned decimals) {
  // The zero fill ends a name shorter than 11 bytes and leaves the unnamed header bytes at zero.
  // The copy checks no length: a name past 11 characters would run into the type byte written
  // next.
  std::string header(32, '\0');
  std::memcpy(header.data(), name.data(), name.size());
  // The type is stored as the letter plus 128: 'C' is 67, so byte 11 holds 195.
  header[11] = static_cast<char>(static_cast<unsigned char>(letter) + 128);
  // One byte keeps the low 8 bits, so a length above 255 needs the next byte's help.
  header[16] = static_cast<char>(length);
  header[17] = static_cast<char>(decimals);
  return header;
}

std::string DoubleBytes(double value) {
  // Numbers and dates both lie in the file as the 8 raw bytes of a double, a date as its day
  // number.
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &value, 8);  // the test machines are little-endian
  return bytes;
}

// Shared by the round trip, the cuts and the disk test. Names are in capitals because writing
// turns them into capitals, and the round trip compares names exactly.
std::vector<MemVariable> SampleVariables() {
  // More than 255 characters, so one length byte cannot hold its size, and a character outside
  // ASCII at its end.
  std::string long_text(300, 'x');
  long_text += "ñ";
  return {
      {"VERHAL", Value("6.20")},
      {"NTOTAL", Value::Number(1234.56, 12, 2)},
      {"DFECHA", Value(MakeDate(2012, 3, 5))},
      {"DVACIA", Value(Date())},
      {"LACTIVO", Value(true)},
      {"LNO", Value(false)},
      {"CVACIO", Value("")},
      {"CLARGO", Value(long_text)},
  };
}

TEST(MemFileRead, ReadsTheLayoutByteByByte) {
  // The explicit size 4 keeps the closing zero in the literal. The header's length counts that
  // zero, but the value read back is "5.1" without it.
  const std::string bytes = Header("VERHAL", 'C', 4, 0) + std::string("5.1\0", 4) +
                            Header("NIMPORTE", 'N', 10, 2) + DoubleBytes(-12.5) +
                            Header("DFECHA", 'D', 8, 0) + DoubleBytes(2455992) +
                            Header("LSI", 'L', 1, 0) + std::string(1, '\x01') + "\x1A";
  const MemFile file = MemFile::Parse(bytes);
  ASSERT_TRUE(file.ok()) << file.error();
  ASSERT_EQ(file.variables().size(), 4u);
  EXPECT_EQ(file.variables()[0].name, "VERHAL");
  EXPECT_EQ(*file.Find("VERHAL"), Value("5.1"));
  const Value* amount = file.Find("nImporte");  // any case
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->AsNumber(), -12.5);
  // Width and decimals come from the header's length and decimals bytes. The number itself takes 8
  // bytes whatever they say.
  EXPECT_EQ(amount->NumberWidth(), 10);
  EXPECT_EQ(amount->NumberDecimals(), 2);
  EXPECT_EQ(*file.Find("DFECHA"), Value(MakeDate(2012, 3, 5)));
  EXPECT_EQ(*file.Find("LSI"), Value(true));
  EXPECT_EQ(file.Find("NOHAY"), nullptr);
}

TEST(MemFileRead, EndsAtTheEndMarkerOrAtTheEndOfTheBytes) {
  // A complete variable of 33 bytes, a 32-byte header and one byte of value, with no end marker
  // after it.
  const std::string variable = Header("A", 'L', 1, 0) + std::string(1, '\0');
  EXPECT_EQ(MemFile::Parse(variable).variables().size(), 1u);
  // Bytes after the marker are not parsed; read as a header, these 16 would count as a cut file.
  EXPECT_EQ(MemFile::Parse(variable + "\x1A" + "whatever follows").variables().size(), 1u);
  EXPECT_TRUE(MemFile::Parse("").ok());
  EXPECT_TRUE(MemFile::Parse("\x1A").variables().empty());
}

TEST(MemFileRead, ALaterVariableOfTheSameNameWins) {
  // The writer takes the duplicate as it is; the choice between the two X values falls to Find.
  const std::vector<MemVariable> variables = {{"X", Value(1)}, {"Y", Value(2)}, {"X", Value(3)}};
  const MemFile file = MemFile::Parse(FormatMemFile(variables));
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file.Find("X")->AsNumber(), 3);
}

TEST(MemFileWrite, RoundTripsEveryType) {
  const std::vector<MemVariable> variables = SampleVariables();
  const MemFile file = MemFile::Parse(FormatMemFile(variables));
  ASSERT_TRUE(file.ok()) << file.error();
  ASSERT_EQ(file.variables().size(), variables.size());
  for (size_t i = 0; i < variables.size(); ++i) {
    EXPECT_EQ(file.variables()[i].name, variables[i].name);
    EXPECT_EQ(file.variables()[i].value, variables[i].value) << variables[i].name;
  }
  // The layout is checked on its own, so a lost width or decimals shows even where two values
  // compare equal.
  EXPECT_EQ(file.Find("NTOTAL")->NumberWidth(), 12);
  EXPECT_EQ(file.Find("NTOTAL")->NumberDecimals(), 2);
}

TEST(MemFileWrite, RefusesWhatTheFormatCannotHold) {
  // One reason a row: no name, a name of 11 characters (read but not written), an array, an empty
  // Value, and a text of 65,535 bytes, which with its closing zero makes 65,536, one more than two
  // length bytes can hold.
  const std::vector<std::vector<MemVariable>> refused = {
      {{"", Value(1)}},
      {{"ELEVENCHARS", Value(1)}},
      {{"ARR", Value::NewArray(2)}},
      {{"NADA", Value()}},
      {{"LARGO", Value(std::string(65535, 'x'))}},
  };
  for (const auto& variables : refused) {
    EXPECT_THROW(FormatMemFile(variables), std::invalid_argument) << variables[0].name;
  }
  EXPECT_EQ(MemFile::Parse(FormatMemFile(std::vector<MemVariable>{{"lower", Value(1)}}))
                .variables()[0]
                .name,
            "LOWER");
}

// A file is its variables one after another plus one end marker, so a cut between two variables
// looks like a file without a marker and parses. A cut anywhere else must give an error and no
// variables at all, not even the whole ones before it.
TEST(MemFileDamage, EveryCutOfAFileFailsCleanlyUnlessItEndsBetweenVariables) {
  const std::string bytes = FormatMemFile(SampleVariables());
  std::set<size_t> boundaries = {0};
  {
    size_t offset = 0;
    for (const MemVariable& variable : SampleVariables()) {
      const std::string one = FormatMemFile(std::vector<MemVariable>{variable});
      // Summing the sizes gives the offset where each variable ends. The last sum is the full size
      // less one, the cut that loses just the end marker.
      offset += one.size() - 1;  // without its end marker
      boundaries.insert(offset);
    }
  }
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const MemFile file = MemFile::Parse(std::string_view(bytes).substr(0, cut));
    if (boundaries.count(cut)) {
      EXPECT_TRUE(file.ok()) << cut << ": " << file.error();
    } else {
      EXPECT_FALSE(file.ok()) << cut;
      EXPECT_TRUE(file.variables().empty()) << cut;
      EXPECT_NE(file.error().find("cut short"), std::string::npos) << file.error();
    }
  }
}

TEST(MemFileDamage, BadHeadersAndValuesAreReportedNotRead) {
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // The all-zero header has no valid type either, so its reason also fixes that the name is
  // checked first. In the last row the first variable takes 32 + 1 bytes, which puts the second at
  // byte 33.
  const Case cases[] = {
      {Header("X", 'Q', 1, 0) + "x", "unknown type byte"},
      {Header("X", 'M', 1, 0) + "x", "unknown type byte"},
      {std::string(32, '\0'), "name is empty"},
      {Header("D", 'D', 8, 0) + DoubleBytes(0.5), "not a day number"},
      {Header("D", 'D', 8, 0) + DoubleBytes(-3), "not a day number"},
      {Header("D", 'D', 8, 0) + DoubleBytes(1e300), "not a day number"},
      {Header("C", 'C', 200, 1) + "short", "cut short"},
      {Header("OK", 'L', 1, 0) + "\x01" + Header("X", 'Z', 1, 0), "variable 2 at byte 33"},
  };
  for (const Case& c : cases) {
    const MemFile file = MemFile::Parse(c.bytes);
    EXPECT_FALSE(file.ok()) << c.reason;
    // Holds for the last row too: the good variable before the damaged one is dropped with it.
    EXPECT_TRUE(file.variables().empty()) << c.reason;
    EXPECT_NE(file.error().find(c.reason), std::string::npos) << file.error();
  }
  // An 11-byte name without its zero is read as it stands.
  const MemFile full = MemFile::Parse(Header("ELEVENCHARS", 'L', 1, 0) + "\x01");
  ASSERT_TRUE(full.ok());
  EXPECT_EQ(full.variables()[0].name, "ELEVENCHARS");
}

TEST(MemFileDisk, WritesAndReadsAFile) {
  std::string path;
  ASSERT_TRUE(CreateTempFile(TempFolder(), "mem", ".mem", &path).ok());
  ASSERT_TRUE(WriteMemFile(path, SampleVariables()).ok());
  const MemFile file = MemFile::Read(path);
  EXPECT_TRUE(file.ok()) << file.error();
  EXPECT_EQ(*file.Find("VERHAL"), Value("6.20"));
  // Erasing the file leaves a path that is known to be missing for the second half.
  ASSERT_TRUE(EraseFile(path).ok());

  const MemFile missing = MemFile::Read(path);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("cannot read"), std::string::npos) << missing.error();
  // Code 2 is "file not found" under Windows and POSIX alike.
  EXPECT_NE(missing.error().find("OS error 2"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace xb
