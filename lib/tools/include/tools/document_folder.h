// The company's document folder (logos, attached documents): where copied files go. The base
// asks for it by name (CPATHGESTDOC) when it copies a file into the company's documents.
#pragma once

#include <optional>
#include <string>

#include "xbase/registry_fwd.h"

namespace tools {

// Get/set. Unset, it is fixed on first use to the company folder (CPATHDBF, or ".\" when there is
// none) + "Images\".
std::string CPATHGESTDOC(std::optional<std::string> folder = {});
// Forgets the folder, so that the next use takes the default again (tests, a company change).
void ResetDocumentFolder();

void RegisterDocumentFolderFunctions(xb::FunctionRegistry& registry);

}  // namespace tools
