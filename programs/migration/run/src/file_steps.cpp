/*
 * Wraps the copy and erase services so that each call also runs LCAMBIAICO, and lists file names
 * for loops over a folder. Both kinds of copy end in CopyDone, which records a failure as a
 * skipped step.
 */
#include "migration/file_steps.h"

#include "migration/disk_full.h"
#include "migration/progress.h"
#include "migration/run_services.h"
#include "migration/run_tables.h"
#include "xbase/file_services.h"
#include "xbase/collation.h"

namespace migration {

namespace {

bool CopyDone(bool copied, const std::string& from, const std::string& to) {
  if (!copied) {
    StopWhenCopyFailedWriting(from, to);
    SkipStep(from, "no se ha podido copiar en " + to);
  }
  LCAMBIAICO();
  return copied;
}

}  // namespace

bool COPIAFICH(const std::string& from, const std::string& to) {
  return CopyDone(Services().Copy(from, to), from, to);
}

bool CopyTableSet(const std::string& from, const std::string& to) {
  return CopyDone(Services().CopyTable(from, to), from, to);
}

// Returns true whatever the erase gave, so the result does not tell whether the file is gone.
bool BORRAFICH(const std::string& file) {
  (void)Services().EraseFile(file);
  LCAMBIAICO();
  return true;
}

std::vector<std::string> FileNames(const std::string& pattern) {
  std::vector<xb::DirEntry> entries;
  std::vector<std::string> names;
  // A failed listing looks the same to the caller as a folder without matches.
  if (!xb::ListDirectory(pattern, &entries).ok()) return names;
  for (const xb::DirEntry& entry : entries) {
    if (!entry.folder) names.push_back(entry.name);
  }
  return names;
}

// The folder must end in a separator, as the pattern is appended directly. Of two names that
// differ only in case, emplace keeps the first listed.
std::map<std::string, std::string> FileNamesByCapitals(const std::string& folder) {
  std::map<std::string, std::string> names;
  for (const std::string& name : FileNames(folder + "*")) names.emplace(xb::Upper(name), name);
  return names;
}

}  // namespace migration
