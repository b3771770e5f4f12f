// Memory-variable files (".mem"): the reader the programs use for the previous version's version
// file, and a writer for test fixtures.
//
// Layout: one 32-byte header per variable, each followed by its value, the file ending with the
// byte 0x1A (or simply ending). Header: bytes 0-10 the name (zero-padded), byte 11 the type letter
// + 128 (C, D, L or N), byte 16 the length (C, with its high byte in 17), or the width (N, with
// the decimals in 17); other bytes 0. Values: C the text with its trailing zero byte; N an 8-byte
// little-endian double; D the day number as such a double; L one byte (non-zero is true).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/file_error.h"
#include "xbase/value.h"

namespace xb {

struct MemVariable {
  std::string name;
  Value value;
};

class MemFile {
 public:
  // Parses the bytes; bad bytes never crash: the result then has no variables and says why.
  static MemFile Parse(std::string_view bytes);
  // Reads and parses the file (unreadable: error() names the file and the OS code).
  static MemFile Read(std::string_view path);

  bool ok() const { return error_.empty(); }
  // "" when the file was read whole, else the reason ("header 3 at byte 64 is truncated" ...).
  const std::string& error() const { return error_; }

  // In file order; a later variable of the same name wins in Find.
  const std::vector<MemVariable>& variables() const { return variables_; }
  // The value of the variable (name in any case), nullptr when there is none.
  const Value* Find(std::string_view name) const;

 private:
  std::vector<MemVariable> variables_;
  std::string error_;
};

// The bytes of a .mem file holding the variables (names upper-cased, at most 10 characters;
// values of type C or M (stored as C, up to 65534 bytes), N, D or L). Anything else throws
// std::invalid_argument: this writer makes fixtures, not user files.
std::string FormatMemFile(std::span<const MemVariable> variables);
OsStatus WriteMemFile(std::string_view path, std::span<const MemVariable> variables);

}  // namespace xb
