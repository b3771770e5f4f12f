// What an earlier run left in the destination when it was stopped in the middle of a copy (the
// data core's temporary names) or of its write check (the "BRK" probe files), removed by
// the next run.
#pragma once

#include <string>

namespace migration {

// Erases the leftovers of stopped copies in the destination's folders into which a run copies or
// writes files whole: EXE, INF, DBF, BCO and the dashboard's folders, the write check's probe
// files in the folders it probes (the root, DBF and BCO), and the data core's work indexes left in
// the user's folder for temporary files (only those older than this run). Never elsewhere: the
// origin is only read.
void RemoveLeftoverFiles();

// Erases the leftovers of stopped copies in a company folder the run sets aside, and in the
// subfolders a company copy writes into (BMP, F64): the folder keeps the company's data, not the
// temporary files of a copy that never ended.
void RemoveLeftoverCopies(const std::string& company_folder);

}  // namespace migration
