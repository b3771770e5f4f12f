/*
 * Creates the shared test printers on first call; their folder, constructed earlier, outlives
 * them.
 */
#include "chart_test_printers.h"

#include "base/testing/scratch_folder.h"

namespace tools {

support::TestPrinters& ChartPrinters() {
  static base::testing::ScratchFolder folder;
  static support::TestPrinters printers(folder.path());
  return printers;
}

}  // namespace tools
