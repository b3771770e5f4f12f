// The conversion catalogue Brelko's run hands every company to: the reference and installation
// tables, then the master files, and the 2005 rectification patch when the origin needs it.
#pragma once

namespace brelko {

// Installs the program's conversion catalogue as the company loop's hook.
void InstallConversionCatalogue();

}  // namespace brelko
