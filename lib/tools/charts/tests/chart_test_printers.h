// The test printers of the chart tests: installed once per process (the A4 one the default).
#pragma once

#include "support/test_printers.h"

namespace tools {
support::TestPrinters& ChartPrinters();
}  // namespace tools
