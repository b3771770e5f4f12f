// The input of the table fuzz targets: one byte choosing a seed table shape, then the whole bytes
// of one of its files (the DBF, the FPT or the CDX). The shape's other files are the good ones
// the engine wrote; the three files are put in a scratch folder and the table is exercised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xb::fuzz {

enum class TableFile { kDbf, kFpt, kCdx };

// Runs one input for the target that mutates `file`.
void RunTableInput(TableFile file, const uint8_t* data, size_t size);

// A corpus entry for `file` of seed shape `shape` whose bytes are `bytes`.
std::string TableInput(int shape, std::string_view bytes);

}  // namespace xb::fuzz
