// The table fuzz targets' driver: the seed tables are written once per process into a scratch
// folder; each input replaces one file of a copy and goes through ExerciseTable.
#include "table_fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "seed_tables.h"
#include "table_exercise.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"

namespace xb::fuzz {
namespace {

struct Scratch {
  std::string folder;
  std::vector<TableFiles> shapes;
};

// A folder of this process's own, in memory when the system has one (each input writes files).
// Never destroyed: the folder is removed at exit, after static objects may be gone.
const Scratch& TheScratch() {
  static const Scratch* const scratch = [] {
    auto* s = new Scratch;
    const std::string base = FolderExists("/dev/shm") ? "/dev/shm" : TempFolder();
    s->folder = PathJoin(base, "xbfuzz" + std::to_string(getpid()));
    if (!MakeFolders(s->folder).ok()) std::abort();
    settings::SetCollationName("ESWIN");  // as the programs select it before any table
    for (int shape = 0; shape < kSeedShapes; ++shape) {
      s->shapes.push_back(WriteSeedTable(s->folder, "SEED" + std::to_string(shape), shape));
    }
    std::atexit([] { (void)RemoveTree(TheScratch().folder).ok(); });
    return s;
  }();
  return *scratch;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

}  // namespace

std::string TableInput(int shape, bool change, std::string_view bytes) {
  const int base = change ? 0x40 : 0;
  const int selector = base + (shape - base % kSeedShapes + kSeedShapes) % kSeedShapes;
  return std::string(1, static_cast<char>(selector)) + std::string(bytes);
}

void RunTableInput(TableFile file, const uint8_t* data, size_t size) {
  if (size == 0) return;
  const Scratch& scratch = TheScratch();
  const TableFiles& shape = scratch.shapes[data[0] % kSeedShapes];
  const bool shared = (data[0] & 0x80) != 0;
  const bool change = (data[0] & 0x40) != 0;
  const std::string_view mutated(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string stem = PathJoin(scratch.folder, "FUZZED");
  WriteFile(stem + ".dbf", file == TableFile::kDbf ? mutated : std::string_view(shape.dbf));
  WriteFile(stem + ".fpt", file == TableFile::kFpt ? mutated : std::string_view(shape.fpt));
  WriteFile(stem + ".cdx", file == TableFile::kCdx ? mutated : std::string_view(shape.cdx));
  size_t sink = 0;
  if (change) {
    const std::string into = PathJoin(scratch.folder, "INTO");
    WriteFile(into + ".dbf", shape.dbf);
    WriteFile(into + ".fpt", shape.fpt);
    WriteFile(into + ".cdx", shape.cdx);
    sink = ChangeTable(stem + ".dbf", into + ".dbf");
  } else {
    sink = ExerciseTable(stem + ".dbf", shared);
  }
  volatile size_t keep = sink;
  (void)keep;
}

}  // namespace xb::fuzz
