// The installation's version text ("2012R05": the version table's VERSION trimmed, "R", its
// RELEASE) and the revision gates it is compared with. A gate fires when the version text is less
// than the gate, compared as text byte by byte (a shorter text that is a prefix is less): so
// RELEASE " 5" fires every gate and "5 " none.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/work_area.h"

namespace revision {

inline constexpr std::string_view kGate2012R04 = "2012R04";
inline constexpr std::string_view kGate2012R05 = "2012R05";
inline constexpr std::string_view kGate2012R06 = "2012R06";
// The revision this program brings an installation to: VERSION "2012", RELEASE "06".
inline constexpr std::string_view kRevisionYear = "2012";
inline constexpr std::string_view kRevisionRelease = "06";

// The version text of the fields; after a migration the release is taken as "01".
std::string VersionText(std::string_view version, std::string_view release, bool after_migration);

// Whether the gate fires for the version text.
bool GateFires(std::string_view version_text, std::string_view gate);

// Whether any table of the installation is still to be rebuilt: the text is below the revision
// this program brings it to.
bool BelowRevision(std::string_view version_text);

// The version table of an installation: root\DBF\Version.Dbf.
std::string VersionTablePath(std::string_view root);

// CCARGARVERSION: the version text of root\DBF\Version.Dbf (opened exclusively in a new work
// area, read, closed; the selected area is kept). Nothing when the table cannot be opened or is
// empty.
std::optional<std::string> CCARGARVERSION(std::string_view root, bool after_migration);

// Runs `change` on the version table's first record, the table opened shared (3 seconds) and the
// record locked; false when it did not open, the record could not be locked (the user was told)
// or `change` answered false. The selected work area is kept.
bool ChangeVersionRecord(std::string_view root, const std::function<bool(xb::WorkArea&)>& change);

// After a run that rebuilt every company: records the revision reached in the version table
// (RELEASE "06" when VERSION is "2012"; a version table of another year is left alone), opened
// shared and written under a record lock. False, after the user was told, when it could not be
// written.
bool RecordRevisionReached(std::string_view root);

}  // namespace revision
