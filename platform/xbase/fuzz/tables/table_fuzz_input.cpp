// The table fuzz targets' driver: the seed tables are written once per process into a folder of
// an in-memory file system installed for the whole process (no file reaches the disk, so an input
// costs what the engine does with it), under a clock that stands still; each input replaces one
// or all files of a copy and goes through ExerciseTable or ChangeTable.
#include "table_fuzz_input.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "seed_tables.h"
#include "table_exercise.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/file_path.h"
#include "xbase/settings.h"
#include "xbase_testing/memory_file_system.h"

namespace xb::fuzz {
namespace {

// The day the tables' headers are stamped with: an input runs the same whenever it is run, and
// a stamp costs no reading of the local time zone.
LocalTime FixedTime() { return {MakeDate(2026, 3, 16), 10, 30, 0, 0}; }

struct Scratch {
  ScopedClock clock{FixedTime};
  file_test::MemoryFileSystem files;
  std::string folder;
  std::vector<TableFiles> shapes;
};

// Never destroyed: the file system stays installed until the process ends.
Scratch& TheScratch() {
  static Scratch* const scratch = [] {
    auto* s = new Scratch;
    (void)InstallFileSystem(&s->files);
    s->folder = PathJoin(TempFolder(), "xbfuzz");
    settings::SetCollationName("ESWIN");  // as the programs select it before any table
    for (int shape = 0; shape < kSeedShapes; ++shape) {
      s->shapes.push_back(WriteSeedTable(s->folder, "SEED" + std::to_string(shape), shape));
    }
    return s;
  }();
  return *scratch;
}

void WriteFile(Scratch& scratch, const std::string& path, std::string_view bytes) {
  if (!scratch.files.Put(path, bytes)) std::abort();  // still open: a handle was left behind
}

uint32_t LengthAt(std::string_view bytes, size_t at) {
  uint32_t length = 0;
  std::memcpy(&length, bytes.data() + at, sizeof length);
  return length;
}

// The three files of a whole-table input: two lengths (4 bytes each, little-endian), then the
// DBF, the FPT and the CDX (the rest). A length past the input takes what is left.
TableFiles SplitTable(std::string_view bytes) {
  if (bytes.size() < 8) return {std::string(bytes), "", ""};
  const uint32_t dbf_length = LengthAt(bytes, 0);
  const uint32_t fpt_length = LengthAt(bytes, 4);
  std::string_view rest = bytes.substr(8);
  TableFiles files;
  files.dbf = rest.substr(0, dbf_length);
  rest.remove_prefix(files.dbf.size());
  files.fpt = rest.substr(0, fpt_length);
  rest.remove_prefix(files.fpt.size());
  files.cdx = rest;
  return files;
}

std::string LittleEndian(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

}  // namespace

std::string TableInput(int shape, bool change, std::string_view bytes) {
  const int base = change ? 0x40 : 0;
  const int selector = base + (shape - base % kSeedShapes + kSeedShapes) % kSeedShapes;
  return std::string(1, static_cast<char>(selector)) + std::string(bytes);
}

std::string WholeTableInput(int shape, bool change, const TableFiles& files) {
  return TableInput(shape, change,
                    LittleEndian(static_cast<uint32_t>(files.dbf.size())) +
                        LittleEndian(static_cast<uint32_t>(files.fpt.size())) + files.dbf +
                        files.fpt + files.cdx);
}

void RunTableInput(TableFile file, const uint8_t* data, size_t size) {
  if (size == 0) return;
  Scratch& scratch = TheScratch();
  const TableFiles& shape = scratch.shapes[data[0] % kSeedShapes];
  const bool shared = (data[0] & 0x80) != 0;
  const bool change = (data[0] & 0x40) != 0;
  const std::string_view mutated(reinterpret_cast<const char*>(data + 1), size - 1);
  TableFiles fuzzed = shape;
  switch (file) {
    case TableFile::kDbf:
      fuzzed.dbf = mutated;
      break;
    case TableFile::kFpt:
      fuzzed.fpt = mutated;
      break;
    case TableFile::kCdx:
      fuzzed.cdx = mutated;
      break;
    case TableFile::kAll:
      fuzzed = SplitTable(mutated);
      break;
  }
  const std::string stem = PathJoin(scratch.folder, "FUZZED");
  WriteFile(scratch, stem + ".dbf", fuzzed.dbf);
  WriteFile(scratch, stem + ".fpt", fuzzed.fpt);
  WriteFile(scratch, stem + ".cdx", fuzzed.cdx);
  size_t sink = 0;
  if (change) {
    const std::string into = PathJoin(scratch.folder, "INTO");
    WriteFile(scratch, into + ".dbf", shape.dbf);
    WriteFile(scratch, into + ".fpt", shape.fpt);
    WriteFile(scratch, into + ".cdx", shape.cdx);
    sink = ChangeTable(stem + ".dbf", into + ".dbf");
  } else {
    sink = ExerciseTable(stem + ".dbf", shared);
  }
  if (scratch.files.OpenCount() != 0) std::abort();  // every table closed leaves no file open
  volatile size_t keep = sink;
  (void)keep;
}

}  // namespace xb::fuzz
