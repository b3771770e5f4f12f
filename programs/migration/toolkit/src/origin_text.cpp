/*
 * Decides whether the origin's texts are in a DOS code page and converts values read from it to
 * ANSI. The decision comes from the origin's level and profile and, when the caller supplies the
 * work area, also from the code-page mark in the table's header. Values that are not text pass
 * through unchanged.
 */
#include "migration/origin_text.h"

#include "migration/migration_state.h"
#include "xbase/codepage.h"
#include "xbase/dbf_table.h"
#include "xbase/work_area.h"

namespace migration {

bool OriginTextsAreOem() {
  const MigrationState& state = State();
  const int level = state.origin_level;
  // Levels 4 to 7 are OEM, level 9 only without lConConfig; level 8, for instance, is not.
  return (level >= 4 && level <= 7) || (level == 9 && !state.profile.lConConfig);
}

namespace {

// The header's code-page marks of the DOS code pages the OEM table converts (437 and 850 place
// the Spanish letters alike).
constexpr uint8_t kCodePage437 = 0x01;
constexpr uint8_t kCodePage850 = 0x02;

xb::Value Converted(const xb::Value& value) {
  std::string text = xb::OemToAnsi(value.AsText());
  return value.IsMemo() ? xb::Value::Memo(std::move(text)) : xb::Value(std::move(text));
}

}  // namespace

bool TextsAreOem(xb::WorkArea& origin) {
  if (OriginTextsAreOem()) return true;
  const xb::DbfTable* table = origin.table();
  // With no table behind the area there is no header to consult, so the texts count as not OEM.
  if (table == nullptr) return false;
  const uint8_t mark = table->header().code_page;
  return mark == kCodePage437 || mark == kCodePage850;
}

// This overload looks only at level and profile; a table whose header alone marks it as DOS needs
// the overload that takes the area.
xb::Value FromOrigin(const xb::Value& value) {
  if (!value.IsText() || !OriginTextsAreOem()) return value;
  return Converted(value);
}

xb::Value FromOrigin(const xb::Value& value, xb::WorkArea& origin) {
  if (!value.IsText() || !TextsAreOem(origin)) return value;
  return Converted(value);
}

}  // namespace migration
