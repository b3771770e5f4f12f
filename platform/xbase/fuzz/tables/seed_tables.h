// Small tables written through the engine itself, for the table fuzz targets: as seeds of their
// corpora and as the good partner files of the file a target mutates.
#pragma once

#include <string>

namespace xb::fuzz {

// The shapes of seed table: with memos and five tags, without memos (numeric, date, logical and
// descended keys over enough records for interior index pages), and empty with a memo and a tag.
inline constexpr int kSeedShapes = 3;

struct TableFiles {
  std::string dbf;
  std::string fpt;  // "" when the shape has no memo file
  std::string cdx;
};

// Writes seed table `shape` (0 to kSeedShapes - 1) as `name`.dbf/.fpt/.cdx in `folder` and
// answers the bytes of its files. Throws std::runtime_error when the engine refuses a step.
TableFiles WriteSeedTable(const std::string& folder, const std::string& name, int shape);

}  // namespace xb::fuzz
