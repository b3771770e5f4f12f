// The column browses in the saved-object registry: TCBROWSE (its columns, name and place) and
// TQZBROWSE under it, so that a browse's record carries its columns.
#pragma once

namespace controls {

// Registers both classes; later calls do nothing. The browses' construction calls it.
void RegisterBrowseClassesForPersistence();

}  // namespace controls
