// Texts of origins of the previous generation (and of Windows origins without a configuration
// table), and of any origin table whose header marks an OEM code page, are stored in the OEM code
// page: they are converted to ANSI as they are read from the origin, so that every text the
// migration writes is ANSI and no pass runs over written text.
#pragma once

#include "xbase/value.h"

namespace xb {
class WorkArea;
}

namespace migration {

// Whether the origin's texts are OEM: origin levels 4 to 7, or level 9 without Config.Dbf.
bool OriginTextsAreOem();

// Whether the texts of one origin table are OEM: the origin's are (above), or the table's header
// marks an OEM code page (437 or 850), whatever the origin.
bool TextsAreOem(xb::WorkArea& origin);

// A value read from the origin as the destination must hold it: texts and memos converted from
// OEM to ANSI when the origin's texts are OEM; every other value as it is.
xb::Value FromOrigin(const xb::Value& value);
// The same for a value read from the origin table `origin`, whose own header may mark OEM.
xb::Value FromOrigin(const xb::Value& value, xb::WorkArea& origin);

}  // namespace migration
