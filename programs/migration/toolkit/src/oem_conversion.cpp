/*
 * Converts the character and memo fields of DBF tables from the OEM code page to ANSI, in place. A
 * call works on a table already open under an alias, on a file it opens and closes itself, or on
 * the tables of a folder, and all three end in ConvertArea. Files that fail are recorded as
 * skipped, and a folder run goes on with the next one. Nothing marks a table as converted, so a
 * second pass would convert its accented letters again.
 */
#include "migration/oem_conversion.h"

#include <algorithm>

#include "base/table_access.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "xbase/area_guard.h"
#include "xbase/codepage.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

bool Listed(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// The record's key for a key list: CTIPO in "WCabDoc", else the first two characters of CCODIGO.
std::string RecordKey(xb::WorkArea& area, bool print_formats) {
  const int pos = area.FieldPos(print_formats ? "CTIPO" : "CCODIGO");
  // A table without the field yields an empty key, so a non-empty key list leaves its records
  // unconverted unless it holds an empty string.
  if (pos == 0) return {};
  const std::string text(area.FieldGet(pos).TextOr());
  return print_formats ? text : text.substr(0, 2);
}

// Whether the alias or file names the print-format headers, keyed by CTIPO.
bool IsPrintFormats(std::string_view alias_or_file) {
  const std::string stem = xb::SplitPath(alias_or_file).stem;
  return xb::Upper(stem) == "WCABDOC";
}

bool ConvertArea(xb::WorkArea& area, const std::vector<std::string>& keys, bool print_formats) {
  const uint32_t count = area.RecCount();
  // Walks by record number rather than with Skip, so the active order does not matter to the loop.
  for (uint32_t recno = 1; recno <= count; ++recno) {
    area.GoTo(recno);
    LCAMBIAICO();
    // An empty list means every record; otherwise the match is exact, with case and blanks
    // counting.
    if (!keys.empty() && !Listed(keys, RecordKey(area, print_formats))) continue;
    for (int pos = 1; pos <= area.FCount(); ++pos) {
      const char type = area.FieldType(pos);
      if (type != 'C' && type != 'M') continue;
      const xb::Value value = area.FieldGet(pos);
      if (!value.IsText()) continue;
      const std::string converted = xb::OemToAnsi(value.AsText());
      // Text that converts to itself, such as plain ASCII, is not written back.
      if (converted == value.AsText()) continue;
      // A memo has to go back as a memo value, so its kind is carried over to the converted text.
      if (!area.FieldPut(pos, value.IsMemo() ? xb::Value::Memo(converted) : xb::Value(converted))) {
        return false;
      }
    }
  }
  return area.Flush();
}

// Opens the file exclusively (3 seconds) under the alias, converts it and closes it.
bool ConvertFile(std::string_view file, std::string_view alias,
                 const std::vector<std::string>& keys) {
  xb::AreaGuard keep;
  if (!base::LNETUSE(file,
                     {.exclusive = true, .seconds = 3, .alias = std::string(alias), .order = 0})) {
    RecordSkipped(std::string(file), "no se ha podido abrir en exclusiva para pasar a ANSI");
    return false;
  }
  xb::WorkArea& area = xb::Areas().Current();
  const bool done = ConvertArea(area, keys, IsPrintFormats(file));
  // Closed before the result is looked at, so a failed conversion does not leave the table open.
  area.Close();
  if (!done) RecordSkipped(std::string(file), "no se han podido pasar sus textos a ANSI");
  return done;
}

}  // namespace

// Upper-case names, because DIR2ANSI upper-cases each directory entry before looking it up here.
const std::vector<std::string> kDir2AnsiExclusions = {
    "WCABDOC.DBF",  "WLINDOC.DBF",  "WLINDOCC.DBF", "CONFKEY.DBF",  "CONFKEYC.DBF",
    "CONFKEYD.DBF", "CONFKEYP.DBF", "CONFREML.DBF", "CONFREMT.DBF", "ARTICULC.DBF",
    "CLIENTEC.DBF", "PROVEEDC.DBF", "AGENTESC.DBF"};

bool DBF2ANSI(std::string_view alias_or_file, const Dbf2AnsiOptions& options) {
  if (options.open) return ConvertFile(alias_or_file, "Fichero", options.keys);
  // Without the open option the table must already be in use under this alias; the area is left
  // open, and an unknown alias returns false.
  xb::WorkArea* area = AreaOf(alias_or_file);
  return area != nullptr && ConvertArea(*area, options.keys, IsPrintFormats(alias_or_file));
}

bool DIR2ANSI(std::string_view folder) {
  std::vector<xb::DirEntry> entries;
  if (!xb::ListDirectory(xb::PathJoin(folder, "*.dbf"), &entries)) {
    RecordSkipped(std::string(folder), "no se ha podido leer la carpeta para pasar a ANSI");
    return false;
  }
  bool all = true;
  for (const xb::DirEntry& entry : entries) {
    if (entry.folder || Listed(kDir2AnsiExclusions, xb::Upper(entry.name))) continue;
    // ConvertFile stands before `all` so that && cannot short-circuit it: after one failure the
    // remaining files are still converted.
    all = ConvertFile(xb::PathJoin(folder, entry.name), "cAlias", {}) && all;
  }
  return all;
}

}  // namespace migration
