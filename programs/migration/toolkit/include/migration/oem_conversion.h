// OEM-to-ANSI conversion of whole tables, for callers that hold an untouched copy of an origin
// table of OEM texts. The table steps do not need it: they convert the origin's texts as they
// read them (origin_text.h), and no pass may run over text the migration wrote itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace migration {

struct Dbf2AnsiOptions {
  bool open = false;              // open the file (exclusively, 3 seconds, alias "Fichero")
  std::vector<std::string> keys;  // only records whose key is listed: CTIPO in the print-format
                                  // headers (alias or file "WCabDoc"), else the first two
                                  // characters of CCODIGO
};

// DBF2ANSI: rewrites every character and memo field of every record (deleted ones included) of
// the alias (or of the file, with `open`) through the OEM-to-ANSI table. False when the alias is
// not open or the file did not open (reported, and recorded as a skipped step).
bool DBF2ANSI(std::string_view alias_or_file, const Dbf2AnsiOptions& options = {});

// The tables DIR2ANSI leaves alone (print formats, keyboard and remittance configurations, and
// the extra-field tables), upper-case names.
extern const std::vector<std::string> kDir2AnsiExclusions;

// DIR2ANSI: DBF2ANSI on every *.dbf of the folder (opened exclusively, 3 seconds, alias "cAlias")
// except the excluded names (compared upper-cased). False when any table was skipped.
bool DIR2ANSI(std::string_view folder);

}  // namespace migration
