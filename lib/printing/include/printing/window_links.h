// The window layer's print links (window printing and memo printing) served by the print-command
// layer.
#pragma once

namespace printing {

// Installs the links for the rest of the process.
void InstallPrintingLinks();

}  // namespace printing
