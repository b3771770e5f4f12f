// Lock offsets of the DBF/CDX table family of FoxPro lineage. Every program that shares an
// installation's tables locks the same bytes, so each sees the others' locks:
//
//   record n       one byte at 0x7FFFFFFE - n                       (record 1: 0x7FFFFFFD)
//   header/append  one byte at 0x7FFFFFFE                           (the "record 0" byte)
//   whole file     0x07FFFFFF bytes from 0x78000000 to 0x7FFFFFFE    (every record and the header)
//
// The bytes lie past the end of any real table, so locking them never blocks a read. A file lock
// conflicts with every record lock and the append lock of other handles, as it must. Our memo
// file serialises the allocation of new blocks with the same header byte on the FPT file.
#pragma once

#include <cstdint>

namespace xb {

inline constexpr int64_t kDbfLockBase = 0x7FFFFFFE;
inline constexpr int64_t kDbfFileLockLength = 0x07FFFFFF;
inline constexpr int64_t kDbfFileLockOffset = kDbfLockBase - kDbfFileLockLength + 1;
inline constexpr uint32_t kDbfMaxLockableRecord = static_cast<uint32_t>(kDbfFileLockLength - 1);

constexpr int64_t DbfRecordLockOffset(uint32_t record) { return kDbfLockBase - record; }
inline constexpr int64_t kDbfHeaderLockOffset = kDbfLockBase;

}  // namespace xb
