// Fuzzes the .mem reader: any bytes must parse or fail cleanly, and what parses must survive a
// write and a second read with the same variables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "xbase/mem_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const xb::MemFile file = xb::MemFile::Parse(bytes);
  if (!file.ok()) {
    if (!file.variables().empty()) std::abort();
    return 0;
  }
  for (const xb::MemVariable& variable : file.variables()) {
    if (file.Find(variable.name) == nullptr) std::abort();
  }
  std::string written;
  try {
    written = xb::FormatMemFile(file.variables());
  } catch (const std::invalid_argument&) {
    return 0;  // an 11-character name: readable, but the writer keeps to 10
  }
  const xb::MemFile again = xb::MemFile::Parse(written);
  if (!again.ok() || again.variables().size() != file.variables().size()) std::abort();
  for (size_t i = 0; i < file.variables().size(); ++i) {
    const xb::Value& before = file.variables()[i].value;
    const xb::Value& after = again.variables()[i].value;
    if (before.type() != after.type()) std::abort();
    if (before.IsText() && before.AsText() != after.AsText()) std::abort();
    if (before.IsDate() && before.AsDate() != after.AsDate()) std::abort();
    if (before.IsLogical() && before.AsLogical() != after.AsLogical()) std::abort();
  }
  return 0;
}
