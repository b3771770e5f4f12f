// The print-command layer's current printer, which the printer object forgets when it ends.
#pragma once

#include "printing/printer.h"

namespace printing {

TPrinter*& CurrentPrinterSlot();

}  // namespace printing
