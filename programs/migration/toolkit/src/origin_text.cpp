#include "migration/origin_text.h"

#include "migration/migration_state.h"
#include "xbase/codepage.h"

namespace migration {

bool OriginTextsAreOem() {
  const MigrationState& state = State();
  const int level = state.origin_level;
  return (level >= 4 && level <= 7) || (level == 9 && !state.profile.lConConfig);
}

xb::Value FromOrigin(const xb::Value& value) {
  if (!value.IsText() || !OriginTextsAreOem()) return value;
  std::string text = xb::OemToAnsi(value.AsText());
  return value.IsMemo() ? xb::Value::Memo(std::move(text)) : xb::Value(std::move(text));
}

}  // namespace migration
