// Fuzz target: any bytes as a DBF header with its field descriptors, followed by one record whose
// fields are decoded with the codec of their type. Must never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "xbase/date_functions.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  xb::DbfHeader header;
  try {
    header = xb::DecodeDbfHeader(bytes);
  } catch (const xb::DbfFormatError&) {
    return 0;
  }
  if (size < static_cast<size_t>(header.header_length) + header.record_length) return 0;
  const std::span<const uint8_t> record = bytes.subspan(header.header_length, header.record_length);
  double sink = 0;
  for (const xb::DbfField& f : header.fields) {
    const std::span<const uint8_t> field = record.subspan(f.offset, f.length);
    const std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
    if (xb::IsMemoFieldType(f.type, f.length)) {
      sink += xb::ParseDbfMemoBlock(field).value_or(0);
      continue;
    }
    switch (f.type) {
      case 'N':
      case 'F': {
        const double v = xb::ParseDbfNumber(text);
        char out[32];
        xb::FormatDbfNumber(v, f.decimals, std::span(out, f.length < 32 ? f.length : 32));
        sink += v;
        break;
      }
      case 'D':
        sink += xb::SToD(text).DayNumber();
        break;
      case 'L':
        sink += xb::ParseDbfLogical(text[0]).value_or(false);
        break;
      case 'I':
        sink += xb::ParseDbfInteger(field).value_or(0);
        break;
      case 'B':
        sink += xb::ParseDbfDouble(field).value_or(0);
        break;
      case 'Y':
        sink += xb::ParseDbfCurrency(field).value_or(0);
        break;
      case 'T':
        sink += xb::ParseDbfDateTime(field).has_value();
        break;
      default:
        sink += static_cast<double>(text.size());
        break;
    }
  }
  // Re-encoding what was decoded must not fail or overrun either.
  const std::vector<uint8_t> again = xb::EncodeDbfHeader(header);
  volatile double keep = sink + static_cast<double>(again.size());
  (void)keep;
  return 0;
}
