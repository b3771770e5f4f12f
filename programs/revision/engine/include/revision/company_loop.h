// ACTUA: the company loop of the revision update. Every company of the company list with its
// folder is rebuilt (CActualiza over the six tables); a company without folder, or with a blank
// code, is deleted from the list. An installation already at the revision has only the X copies
// of an interrupted run resumed. After a run in which every company was rebuilt the revision
// reached is recorded in the version table, so that a second run finds nothing to do.
#pragma once

#include <string>
#include <vector>

#include "revision/progress.h"
#include "xbase/work_area.h"

namespace revision {

// After a migration the version table's CPATHACT is blank while the companies are rebuilt; this
// keeps it and writes it back when it goes, however the run ends (a record lock held for each
// write).
class KeptOriginPath {
 public:
  explicit KeptOriginPath(std::string root);
  ~KeptOriginPath();
  KeptOriginPath(const KeptOriginPath&) = delete;
  KeptOriginPath& operator=(const KeptOriginPath&) = delete;

  // Whether CPATHACT was read (and blanked): only then is it written back.
  bool held() const { return held_; }
  const std::string& path() const { return path_; }

 private:
  std::string root_;
  std::string path_;
  bool held_ = false;
};

struct CompanyRun {
  bool complete = true;               // every company rebuilt (then the revision was recorded)
  std::vector<std::string> failures;  // what failed, in order (each told to the user)
  int removed = 0;                    // companies deleted from the list
};

// Opens root\DBF\Empresa exclusively (2 seconds) in a new work area, order 1, at its first
// record; nullptr when it did not open (the user was told).
xb::WorkArea* OpenCompanyList(const std::string& root);

// ACTUA: runs over the open company list (`companies`, as the dialog's browse shows it).
CompanyRun ACTUA(const std::string& root, xb::WorkArea& companies, const std::string& version_text,
                 bool after_migration, Meters& meters);

}  // namespace revision
