/*
 * Updates print-format tables from a template: one function tells whether a format has to be
 * added, and the other two copy template fields into the rows that share a key. The two updaters
 * seek the key in both tables, take their values from the template's first record and walk the
 * rows while NCLAVE matches. That walk needs the rows in NCLAVE order, as it ends at the first
 * other key.
 */
#include "migration/print_formats.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "migration/progress.h"
#include "migration/table_lookups.h"

namespace migration {
namespace {

// The rows of a format and the template's items, both on the first record of a key.
struct KeyRecords {
  // Both pointers are non-null in the value SeekBoth returns.
  xb::WorkArea* rows = nullptr;
  xb::WorkArea* items = nullptr;
};

// Positions both aliases on the first record of the key (NCLAVE); nothing when either lacks it.
std::optional<KeyRecords> SeekBoth(int key, std::string_view alias,
                                   std::string_view template_alias) {
  KeyRecords both{.rows = AreaOf(alias), .items = AreaOf(template_alias)};
  // The null tests must come before the seeks that dereference the pointers. The template is
  // sought first, so when it lacks the key the rows are not moved.
  if (!both.rows || !both.items || !SeekKey(*both.items, key) || !SeekKey(*both.rows, key)) {
    return std::nullopt;
  }
  return both;
}

bool OfKey(xb::WorkArea& rows, int key) {
  return !rows.Eof() && FieldNumber(rows, "NCLAVE") == key;
}

}  // namespace

bool ACTUALIZARESTEFORMATO(std::string_view format_key, std::string_view alias,
                           const OriginProfile& profile) {
  // Keys are compared exactly, so the leading blank of " 5FRC" is part of the key.
  static constexpr std::array<std::string_view, 6> kNewIn2006 = {"13TKC", "14VLC", "13TAC",
                                                                 "13TFC", " 5FRC", "15FRP"};
  if (profile.lDesde2006) return false;
  if (std::find(kNewIn2006.begin(), kNewIn2006.end(), format_key) == kNewIn2006.end()) {
    return false;
  }
  xb::WorkArea* formats = AreaOf(alias);
  if (formats == nullptr) return false;
  // The seek moves the record pointer, so the caller's position is saved and put back.
  const uint32_t kept = formats->RecNo();
  const bool held = SeekKey(*formats, std::string(format_key));
  formats->GoTo(kept);
  // True means the format is one of the listed keys and the table does not hold it yet.
  return !held;
}

void ACTDOCUMEN(int key, std::string_view alias, std::string_view template_alias) {
  const std::optional<KeyRecords> both = SeekBoth(key, alias, template_alias);
  if (!both) return;
  xb::WorkArea& rows = *both->rows;
  xb::WorkArea& items = *both->items;
  // Read once before the loop: every row of the key receives the values of the same template
  // record.
  const xb::Value file = FieldValue(items, "CFICHERO");
  const xb::Value field = FieldValue(items, "CCAMPO");
  const xb::Value mask = FieldValue(items, "CMASCARA");
  for (; OfKey(rows, key); rows.Skip()) {
    FieldPut(rows, "CFICHERO", file);
    FieldPut(rows, "CCAMPO", field);
    FieldPut(rows, "CMASCARA", mask);
    LCAMBIAICO();
  }
}

void ACTDOCUMEN2012(int key, std::string_view alias, std::string_view template_alias) {
  const std::optional<KeyRecords> both = SeekBoth(key, alias, template_alias);
  if (!both) return;
  xb::WorkArea& rows = *both->rows;
  xb::WorkArea& items = *both->items;
  // Only key 1 with LCUERPO set in the template takes the grouping path; other cases just copy the
  // condition.
  const bool grouping = FieldFlag(items, "LCUERPO") && key == 1;
  const xb::Value condition = FieldValue(items, "CCONDICION");
  for (; OfKey(rows, key); rows.Skip()) {
    LCAMBIAICO();
    if (grouping) {
      // Changing NCLAVE takes the row out of the key being walked, so the function returns after
      // this first row and the other rows of key 1 keep their contents.
      FieldPut(rows, "NCLAVE", 999);
      FieldPut(rows, "CCAMPO", "");
      FieldPut(rows, "CCONDICION", "lAgrupa");
      return;
    }
    FieldPut(rows, "CCONDICION", condition);
  }
}

}  // namespace migration
