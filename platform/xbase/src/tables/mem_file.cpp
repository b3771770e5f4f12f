// Reading and writing memory-variable files (see mem_file.h). Every read is bounds-checked
// against the bytes given.
#include "xbase/mem_file.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "xbase/collation.h"
#include "xbase/dbf_bytes.h"
#include "xbase/file_services.h"

namespace xb {
namespace {

// Each variable is a header of this size followed directly by its value. The name starts at byte
// 0, padded with zeros; the gaps between the fields below are written as zeros and ignored when
// read.
constexpr size_t kHeaderSize = 32;
constexpr size_t kNameSize = 11;
constexpr size_t kTypeOffset = 11;
// For a text, this byte and the next are the low and high halves of the value's length; for a
// number they are its width and decimals.
constexpr size_t kLengthOffset = 16;
constexpr size_t kDecimalsOffset = 17;
constexpr char kEndOfFile = 0x1A;
constexpr unsigned kTypeFlag = 128;

// Goes through uint8_t because char may be signed: a type byte of 195 ('C' + 128) would otherwise
// turn negative and match no case.
uint8_t ByteAt(std::string_view bytes, size_t offset) {
  return static_cast<uint8_t>(bytes[offset]);
}

// The first eight bytes, an IEEE double stored little-endian.
double ReadDouble(std::string_view bytes) {
  return ReadLeDouble(reinterpret_cast<const uint8_t*>(bytes.data()));
}

// Shifting the bits out lowest byte first gives the same file on any machine: 1.0 becomes six zero
// bytes, then F0 and 3F.
void AppendDouble(std::string& out, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (size_t i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

std::string Where(size_t index, size_t offset) {
  return "variable " + std::to_string(index + 1) + " at byte " + std::to_string(offset);
}

}  // namespace

// All or nothing: the first damaged variable drops those already read and leaves only the error
// text. Empty input gives no variables and no error.
MemFile MemFile::Parse(std::string_view bytes) {
  MemFile file;
  size_t offset = 0;
  auto fail = [&file](std::string reason) {
    file.variables_.clear();
    file.error_ = std::move(reason);
    return file;
  };
  // The end mark counts only where a header would start, so the same byte inside a value is data.
  // A file that stops right after a value without the mark is accepted too.
  while (offset < bytes.size() && bytes[offset] != kEndOfFile) {
    const size_t index = file.variables_.size();
    if (bytes.size() - offset < kHeaderSize) {
      return fail(Where(index, offset) + ": the header is cut short");
    }
    const std::string_view header = bytes.substr(offset, kHeaderSize);
    const std::string_view raw_name = header.substr(0, kNameSize);
    const std::string_view name = raw_name.substr(0, raw_name.find('\0'));
    if (name.empty()) return fail(Where(index, offset) + ": the name is empty");
    const unsigned type = ByteAt(header, kTypeOffset);
    const unsigned low = ByteAt(header, kLengthOffset);
    const unsigned high = ByteAt(header, kDecimalsOffset);
    size_t value_size = 0;
    switch (type) {
      case 'C' + kTypeFlag:
        // A length of 301 is stored as low 45 and high 1: 45 + 256 * 1.
        value_size = low + 256 * high;
        break;
      case 'N' + kTypeFlag:
      case 'D' + kTypeFlag:
        value_size = 8;
        break;
      case 'L' + kTypeFlag:
        value_size = 1;
        break;
      default:
        return fail(Where(index, offset) + ": unknown type byte " + std::to_string(type));
    }
    offset += kHeaderSize;
    // The subtraction cannot wrap, since the header check above left offset at or below the size.
    if (bytes.size() - offset < value_size) {
      return fail(Where(index, offset) + ": the value is cut short");
    }
    const std::string_view data = bytes.substr(offset, value_size);
    offset += value_size;
    Value value;
    switch (type - kTypeFlag) {
      case 'C': {
        std::string_view text = data;
        // Takes off just the one terminator that FormatMemFile adds, so a text that itself ends in
        // a zero byte keeps it.
        if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
        value = Value(text);
        break;
      }
      case 'N':
        value = Value::Number(ReadDouble(data), static_cast<int>(low), static_cast<int>(high));
        break;
      case 'D': {
        const double day = ReadDouble(data);
        // Written as a negated range so that NaN fails as well; the range must hold before the
        // cast below, which is undefined for a double outside int32_t. A fraction such as 2.5 is
        // refused.
        if (!(day >= 0 && day <= std::numeric_limits<int32_t>::max()) || day != std::floor(day)) {
          // offset is already past the value, so its size is taken off to report where the value
          // starts.
          return fail(Where(index, offset - value_size) + ": not a day number");
        }
        value = Value(Date::FromDayNumber(static_cast<int32_t>(day)));
        break;
      }
      case 'L':
        value = Value(ByteAt(data, 0) != 0);
        break;
    }
    file.variables_.push_back({std::string(name), std::move(value)});
  }
  return file;
}

MemFile MemFile::Read(std::string_view path) {
  std::string bytes;
  if (const OsStatus status = ReadWholeFile(path, &bytes); !status.ok()) {
    MemFile file;
    file.error_ =
        "cannot read " + std::string(path) + " (OS error " + std::to_string(status.code()) + ")";
    return file;
  }
  MemFile file = Parse(bytes);
  if (!file.ok()) file.error_ = std::string(path) + ": " + file.error_;
  return file;
}

// Searches from the end, so of several variables with the same name the last one in the file wins.
// The pointer refers into this object's list and must not outlive it; nullptr means not found.
const Value* MemFile::Find(std::string_view name) const {
  for (auto it = variables_.rbegin(); it != variables_.rend(); ++it) {
    if (EqualIgnoringAsciiCase(it->name, name)) return &it->value;
  }
  return nullptr;
}

std::string FormatMemFile(std::span<const MemVariable> variables) {
  std::string out;
  for (const MemVariable& variable : variables) {
    // Ten characters at most, which leaves the eleventh byte of the name field as its terminating
    // zero.
    if (variable.name.empty() || variable.name.size() >= kNameSize ||
        variable.name.find('\0') != std::string::npos) {
      throw std::invalid_argument("a .mem variable name has 1 to 10 characters");
    }
    std::string header(kHeaderSize, '\0');
    for (size_t i = 0; i < variable.name.size(); ++i) header[i] = AsciiUpper(variable.name[i]);
    std::string data;
    unsigned letter = 0;
    unsigned low = 0;
    unsigned high = 0;
    const Value& value = variable.value;
    if (value.IsText()) {
      letter = 'C';
      data = value.AsText();
      data.push_back('\0');
      // Checked after the terminator is added: 65534 bytes of text plus one make 65535, the most
      // two length bytes can hold.
      if (data.size() > 0xFFFF) throw std::invalid_argument("a .mem text holds up to 65534 bytes");
      low = data.size() & 0xFF;
      high = (data.size() >> 8) & 0xFF;
    } else if (value.IsNumber()) {
      letter = 'N';
      AppendDouble(data, value.AsNumber());
      // A number without a width of its own is written with width 10.
      low = static_cast<unsigned>(value.NumberWidth() > 0 ? value.NumberWidth() : 10) & 0xFF;
      high = static_cast<unsigned>(value.NumberDecimals() > 0 ? value.NumberDecimals() : 0) & 0xFF;
    } else if (value.IsDate()) {
      letter = 'D';
      AppendDouble(data, value.AsDate().DayNumber());
      low = 8;
    } else if (value.IsLogical()) {
      letter = 'L';
      data.push_back(value.AsLogical() ? 1 : 0);
      low = 1;
    } else {
      throw std::invalid_argument("a .mem file holds only texts, numbers, dates and logicals");
    }
    header[kTypeOffset] = static_cast<char>(letter + kTypeFlag);
    header[kLengthOffset] = static_cast<char>(low);
    header[kDecimalsOffset] = static_cast<char>(high);
    out += header;
    out += data;
  }
  // An empty list therefore gives a file of this one byte, which Parse reads back as no variables.
  out.push_back(kEndOfFile);
  return out;
}

// The bytes are built before the file is touched, so a variable that cannot be stored throws and
// leaves an existing file as it was.
OsStatus WriteMemFile(std::string_view path, std::span<const MemVariable> variables) {
  return WriteWholeFile(path, FormatMemFile(variables));
}

}  // namespace xb
