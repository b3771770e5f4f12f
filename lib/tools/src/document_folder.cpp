/*
 * Keeps one process-wide document folder: built from the data path on first request, replaced when
 * a caller passes a folder, and forgotten on reset so that the next request builds it again.
 */
#include "tools/document_folder.h"

#include "base/data_paths.h"
#include "xbase/registry.h"
#include "xbase/value.h"

namespace tools {
namespace {

std::optional<std::string>& Folder() {
  static std::optional<std::string> folder;
  return folder;
}

std::string DefaultFolder() {
  std::string company = base::CPATHDBF();
  // An empty path becomes ".\" first, because back() needs at least one character.
  if (company.empty()) company = ".\\";
  if (company.back() != '\\') company += '\\';
  return company + "Images\\";
}

}  // namespace

std::string CPATHGESTDOC(std::optional<std::string> folder) {
  if (folder) Folder() = std::move(folder);
  if (!Folder()) Folder() = DefaultFolder();
  return *Folder();
}

void ResetDocumentFolder() { Folder().reset(); }

void RegisterDocumentFolderFunctions(xb::FunctionRegistry& registry) {
  registry.Register("CPATHGESTDOC", [](std::span<const xb::Value> args) -> xb::Value {
    if (!args.empty() && args[0].IsText()) return CPATHGESTDOC(args[0].AsText());
    return CPATHGESTDOC();
  });
}

}  // namespace tools
