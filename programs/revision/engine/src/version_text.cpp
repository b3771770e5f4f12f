/*
 * Builds the installation's version text from the first record of its version table and compares
 * it, as plain text, with the gates that decide which updates run. Reading yields no text when the
 * table cannot be opened or is empty. Writing goes through one helper that holds the record lock
 * around the change.
 */
#include "revision/version_text.h"

#include "base/named_fields.h"
#include "base/table_access.h"
#include "xbase/area_guard.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace revision {

// The release keeps its spaces, which count in the comparison: "2012R 5" sorts below "2012R06",
// but "2012R5 " sorts above it.
std::string VersionText(std::string_view version, std::string_view release, bool after_migration) {
  return xb::AllTrim(version) + "R" + std::string(after_migration ? "01" : release);
}

bool GateFires(std::string_view version_text, std::string_view gate) { return version_text < gate; }

bool BelowRevision(std::string_view version_text) {
  return GateFires(version_text, std::string(kRevisionYear) + "R" + std::string(kRevisionRelease));
}

std::string VersionTablePath(std::string_view root) {
  return std::string(root) + "\\DBF\\Version.Dbf";
}

std::optional<std::string> CCARGARVERSION(std::string_view root, bool after_migration) {
  const xb::AreaGuard selected;
  if (!base::_DBUSEAREA(true, VersionTablePath(root), "", false)) return std::nullopt;
  xb::WorkArea& version = xb::Areas().Current();
  version.GoTop();
  std::optional<std::string> text;
  if (!version.Eof()) {
    text = VersionText(base::FieldText(version, "VERSION"), base::FieldText(version, "RELEASE"),
                       after_migration);
  }
  version.Close();
  return text;
}

// False covers a failed open, an empty table, a refused lock and a change that itself returned
// false.
bool ChangeVersionRecord(std::string_view root, const std::function<bool(xb::WorkArea&)>& change) {
  const xb::AreaGuard selected;
  if (!base::LNETUSE(VersionTablePath(root), {.seconds = 3})) return false;
  xb::WorkArea& version = xb::Areas().Current();
  version.GoTop();
  bool changed = false;
  if (!version.Eof() && base::LNETRECLOCK(3)) {
    changed = change(version);
    version.Unlock();
  }
  version.Close();
  return changed;
}

bool RecordRevisionReached(std::string_view root) {
  return ChangeVersionRecord(root, [](xb::WorkArea& version) {
    const int release = version.FieldPos("RELEASE");
    // Nothing to record counts as success, so a table of another version keeps its release.
    if (release <= 0 || xb::AllTrim(base::FieldText(version, "VERSION")) != kRevisionYear) {
      return true;
    }
    return version.FieldPut(release, std::string(kRevisionRelease));
  });
}

}  // namespace revision
