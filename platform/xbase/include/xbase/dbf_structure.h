// Table structures as callers give them ({name, type, len, dec}, the rows of DBSTRUCT) and their
// validation into the header we write for a new table.
#pragma once

#include <string>
#include <vector>

#include "xbase/dbf_format.h"

namespace xb {

struct DbfFieldSpec {
  std::string name;  // 1-10 characters: a letter, then letters, digits or '_'; any case
  char type = 'C';   // C, N, F, D, L or M (lower case accepted)
  int length = 0;    // C 1-65000 (over 255 stored in the decimals byte), N/F 1-20, D 8, L 1, M 10
  int decimals = 0;  // N/F only: 0, or 1-15 and at most length - 2
};

inline constexpr int kDbfMaxCharLength = 65000;
inline constexpr int kDbfMaxNumericLength = 20;
inline constexpr int kDbfMaxRecordLength = 65535;
inline constexpr int kDbfMaxFields = 2046;  // what a header of at most 65535 bytes can list

// Validates `specs` and builds the header of a new, empty table: names upper-cased, D/L/M lengths
// normalised (0 or the usual length accepted), version 0x03 or 0xF5 by the presence of memos,
// the memo flag in byte 28, code page 1252, date left for the caller. Throws DbfFormatError
// naming the first bad field (bad or duplicate name, unknown type, bad length or decimals) or a
// record that is too long.
DbfHeader BuildDbfHeader(const std::vector<DbfFieldSpec>& specs);

// The structure of an existing header as specs (C lengths over 255 given whole).
std::vector<DbfFieldSpec> DbfStructureOf(const DbfHeader& header);

}  // namespace xb
