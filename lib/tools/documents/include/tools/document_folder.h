// The document management's module state: the company's document folder (logos, attached
// documents: where copied files go; the base asks for it by name, CPATHGESTDOC), the target
// company's folders, the tables folders and the transactional mode. Every accessor is get/set:
// called with a value it stores it; unset, it takes its default on first use.
#pragma once

#include <optional>
#include <string>

#include "xbase/registry_fwd.h"

namespace tools {

// Default: the company folder (CPATHDBF, or ".\" when there is none) + "Images\".
std::string CPATHGESTDOC(std::optional<std::string> folder = {});
// The target company's document folder; the same default.
std::string CPATHGESTDOCTARGET(std::optional<std::string> folder = {});
// The tables folder: the company folder, or ".\".
std::string CPATHGESTDOC_DBF(std::optional<std::string> folder = {});
// The target tables folder: default the tables folder + "Images\"; setting it also sets the
// target document folder to it + "Images\".
std::string CPATHGESTDOC_DBF_TARGET(std::optional<std::string> folder = {});
// Whether deleted attachments' files wait for the commit (false).
bool LGDTRANSACTIONAL(std::optional<bool> on = {});

// Every accessor back to its default (the tables closing, tests, a company change).
void ResetDocumentFolder();

void RegisterDocumentFolderFunctions(xb::FunctionRegistry& registry);

}  // namespace tools
