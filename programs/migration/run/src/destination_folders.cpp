/*
 * Clears the destination root of earlier company entries in one of two ways:
 * RENOMBRADIRECTORIOSDESTINO keeps them under a name with underscores in front,
 * BORRAREMPRESASDESTINO deletes the company folders. Both work from a listing of the root and pass
 * over a folder that is, or contains, the origin, since moving or removing it would take away the
 * data to be migrated. An entry that cannot be moved or removed is recorded as a skipped step and
 * the loop goes on.
 */
#include "migration/destination_folders.h"

#include <set>
#include <vector>

#include "migration/leftover_files.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/run_services.h"
#include "migration/run_tables.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

std::vector<xb::DirEntry> RootEntries() {
  std::vector<xb::DirEntry> entries;
  (void)xb::ListDirectory(xb::WithTrailingSeparator(State().destination_root), &entries,
                          {.files = true, .folders = true, .hidden = true});
  return entries;
}

// A full path in capitals without a trailing "\" (a drive root keeps it), for comparing folders.
std::string Comparable(std::string_view path) {
  return xb::WithoutTrailingSeparator(xb::Upper(xb::FullPath(path)));
}

}  // namespace

bool HoldsOrigin(std::string_view folder) {
  const std::string& origin = State().origin_root;
  if (origin.empty()) return false;
  const std::string held = Comparable(origin), path = Comparable(folder);
  // The separator added to the path keeps C:\DBF01 from counting as the holder of C:\DBF012, while
  // C:\DBF01\OLD is held by it.
  return held == path || held.starts_with(xb::WithTrailingSeparator(path));
}

bool SetAsideEntry(std::string_view name) {
  const std::string upper = xb::Upper(xb::AllTrim(name));
  // Needs at least five characters, so DBF01 qualifies while the installation's own DBF folder and
  // a DBF1 do not. Files qualify as well as folders.
  return upper.starts_with("DBF") && upper.size() > 4;
}

bool RemovedCompanyFolder(std::string_view name) {
  // Exactly DBF and two more characters: DBF01 but not DBF001, nor an entry already set aside as
  // _DBF01.
  return name.size() == 5 && xb::Upper(name.substr(0, 3)) == "DBF";
}

void RENOMBRADIRECTORIOSDESTINO() {
  const std::vector<xb::DirEntry> entries = RootEntries();
  std::set<std::string> taken;
  for (const xb::DirEntry& entry : entries) taken.insert(entry.name);
  const std::string& root = State().destination_root;
  for (const xb::DirEntry& entry : entries) {
    const std::string path = xb::PathJoin(root, entry.name);
    if (!SetAsideEntry(entry.name) || HoldsOrigin(path)) continue;
    if (entry.folder) RemoveLeftoverCopies(path);  // what a stopped run's copy left there
    // With DBF01 and _DBF01 both present, the loop below settles on __DBF01. Each new name joins
    // the set, so a later entry cannot pick it.
    std::string aside = "_" + entry.name;
    while (taken.contains(aside)) aside = "_" + aside;
    if (Services().Move(path, xb::PathJoin(root, aside))) {
      taken.insert(aside);
    } else {
      SkipStep(entry.name, "no se ha podido renombrar a " + aside);
    }
    LCAMBIAICO();
  }
}

void BORRAREMPRESASDESTINO() {
  const std::string& root = State().destination_root;
  for (const xb::DirEntry& entry : RootEntries()) {
    if (entry.folder && RemovedCompanyFolder(entry.name) &&
        !HoldsOrigin(xb::PathJoin(root, entry.name))) {
      BORRAREMPRESADESTINO(entry.name);
    }
  }
}

bool BORRAREMPRESADESTINO(const std::string& name) {
  const bool removed = Services().RemoveTree(xb::PathJoin(State().destination_root, name));
  if (!removed) SkipStep(name, "no se ha podido eliminar la carpeta de empresa");
  LCAMBIAICO();
  return removed;
}

}  // namespace migration
