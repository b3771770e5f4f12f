// Texts of origins of the previous generation (and of Windows origins without a configuration
// table) are stored in the OEM code page: they are converted to ANSI as they are read from the
// origin, so that every text the migration writes is ANSI and no pass runs over written text.
#pragma once

#include "xbase/value.h"

namespace migration {

// Whether the origin's texts are OEM: origin levels 4 to 7, or level 9 without Config.Dbf.
bool OriginTextsAreOem();

// A value read from the origin as the destination must hold it: texts and memos converted from
// OEM to ANSI when the origin's texts are OEM; every other value as it is.
xb::Value FromOrigin(const xb::Value& value);

}  // namespace migration
