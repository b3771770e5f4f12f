// Writes the seed corpora of the table fuzz targets: every seed table shape's DBF, FPT and CDX,
// each into the corpus folder of the target that mutates that file, and all three together into
// the whole-table target's folder. Run by the build.
//   xbase_fuzz_seed_corpus DBF_CORPUS FPT_CORPUS CDX_CORPUS TABLE_CORPUS
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "seed_tables.h"
#include "table_fuzz_input.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: xbase_fuzz_seed_corpus DBF_CORPUS FPT_CORPUS CDX_CORPUS TABLE_CORPUS\n",
               stderr);
    return 2;
  }
  try {
    xb::settings::SetCollationName("ESWIN");
    std::string work;  // a scratch folder under a unique name reserved as a file
    if (!xb::CreateTempFile(xb::TempFolder(), "xbseeds", "", &work).ok() ||
        !xb::EraseFile(work).ok() || !xb::MakeFolder(work).ok()) {
      throw std::runtime_error("cannot make a scratch folder");
    }
    for (int shape = 0; shape < xb::fuzz::kSeedShapes; ++shape) {
      // One name per shape: a table re-created under a name keeps finding the old index.
      const xb::fuzz::TableFiles files =
          xb::fuzz::WriteSeedTable(work, "SEED" + std::to_string(shape), shape);
      const std::string name = "seed-shape" + std::to_string(shape);
      const std::pair<const char*, const std::string*> outputs[] = {
          {argv[1], &files.dbf}, {argv[2], &files.fpt}, {argv[3], &files.cdx}};
      for (const auto& [folder, bytes] : outputs) {
        if (bytes->empty()) continue;
        for (const bool change : {false, true}) {
          const std::string path = xb::PathJoin(folder, name + (change ? "-changed" : "-read"));
          if (!xb::WriteWholeFile(path, xb::fuzz::TableInput(shape, change, *bytes)).ok()) {
            throw std::runtime_error("cannot write " + path);
          }
        }
      }
      for (const bool change : {false, true}) {
        const std::string path = xb::PathJoin(argv[4], name + (change ? "-changed" : "-read"));
        if (!xb::WriteWholeFile(path, xb::fuzz::WholeTableInput(shape, change, files)).ok()) {
          throw std::runtime_error("cannot write " + path);
        }
      }
    }
    if (!xb::RemoveTree(work).ok()) throw std::runtime_error("cannot remove " + work);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xbase_fuzz_seed_corpus: %s\n", e.what());
    return 1;
  }
}
