// The input of the table fuzz targets: one byte choosing a seed table shape (its value modulo the
// shapes), shared opening (0x80) and the changes of a conversion (0x40) instead of reads, then the
// whole bytes of one of the table's files (the DBF, the FPT or the CDX), or of all three (see
// WholeTableInput). The shape's other files are the good ones the engine wrote; the three files
// are put in a folder of an in-memory file system and the table is exercised
// (table_exercise.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "seed_tables.h"

namespace xb::fuzz {

enum class TableFile { kDbf, kFpt, kCdx, kAll };

// Runs one input for the target that mutates `file`.
void RunTableInput(TableFile file, const uint8_t* data, size_t size);

// A corpus entry for a file of seed shape `shape` whose bytes are `bytes`, read or changed.
std::string TableInput(int shape, bool change, std::string_view bytes);

// A corpus entry of the whole-table target: the DBF's and the FPT's lengths (4 bytes each,
// little-endian), then the DBF, the FPT and the CDX.
std::string WholeTableInput(int shape, bool change, const TableFiles& files);

}  // namespace xb::fuzz
