// The temporary files an earlier run left in the destination when it was stopped in the middle of
// a copy (the file layer's "~xb" and "~cdx" names), removed at the start of a run.
#pragma once

namespace migration {

// Erases the leftovers of stopped copies in the destination's folders into which a run copies or
// writes files whole: EXE, INF, DBF, BCO and the dashboard's folders (the company folders are
// made anew by each run). Never elsewhere: the origin is only read.
void RemoveLeftoverFiles();

}  // namespace migration
