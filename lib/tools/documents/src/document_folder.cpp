/*
 * Keeps five process-wide settings: a document folder and a table folder, the same pair for a copy
 * target, and a transactional flag. They sit in one static struct, each empty until a call sets it
 * or first reads it. A read then stores the default, so later changes to the company folder do not
 * reach it until ResetDocumentFolder. The registered functions go through the same accessors, so
 * callers by name and C++ callers share the values.
 */
#include "tools/document_folder.h"

#include "base/data_paths.h"
#include "tools/document_files.h"
#include "xbase/registry.h"
#include "xbase/value.h"
#include "xbase/file_path.h"

namespace tools {
namespace {

struct DocumentFolders {
  std::optional<std::string> documents;
  std::optional<std::string> target_documents;
  std::optional<std::string> tables;
  std::optional<std::string> target_tables;
  std::optional<bool> transactional;
};

DocumentFolders& Folders() {
  static DocumentFolders folders;
  return folders;
}

std::string CompanyFolderOrCurrent() {
  const std::string company = base::CPATHDBF();
  // With no company folder the paths become relative to the current folder, so the document folder
  // is .\Images\.
  return company.empty() ? ".\\" : xb::WithTrailingSeparator(company);
}

std::string DefaultDocumentFolder() { return CompanyFolderOrCurrent() + "Images\\"; }

// Get/set of one optional setting with its default.
template <typename T, typename Default>
T GetOrSet(std::optional<T>& slot, std::optional<T> value, Default make_default) {
  // A given value wins over a stored one; the default is worked out only while the slot is empty,
  // and is then stored.
  if (value) slot = std::move(value);
  if (!slot) slot = make_default();
  return *slot;
}

xb::Value TextAccessor(std::span<const xb::Value> args,
                       std::string (*accessor)(std::optional<std::string>)) {
  // An argument that is missing or not text makes the call a plain read.
  if (!args.empty() && args[0].IsText()) return xb::Value(accessor(args[0].AsText()));
  return xb::Value(accessor({}));
}

}  // namespace

std::string CPATHGESTDOC(std::optional<std::string> folder) {
  return GetOrSet(Folders().documents, std::move(folder), DefaultDocumentFolder);
}

std::string CPATHGESTDOCTARGET(std::optional<std::string> folder) {
  return GetOrSet(Folders().target_documents, std::move(folder), DefaultDocumentFolder);
}

std::string CPATHGESTDOC_DBF(std::optional<std::string> folder) {
  return GetOrSet(Folders().tables, std::move(folder), CompanyFolderOrCurrent);
}

std::string CPATHGESTDOC_DBF_TARGET(std::optional<std::string> folder) {
  if (folder) Folders().target_documents = *folder + "Images\\";
  return GetOrSet(Folders().target_tables, std::move(folder),
                  [] { return CPATHGESTDOC_DBF() + "Images\\"; });
}

bool LGDTRANSACTIONAL(std::optional<bool> on) {
  return GetOrSet(Folders().transactional, on, [] { return false; });
}

void ResetDocumentFolder() { Folders() = {}; }

void RegisterDocumentFolderFunctions(xb::FunctionRegistry& registry) {
  registry.Register("CPATHGESTDOC", [](std::span<const xb::Value> args) {
    return TextAccessor(args, &CPATHGESTDOC);
  });
  registry.Register("CPATHGESTDOCTARGET", [](std::span<const xb::Value> args) {
    return TextAccessor(args, &CPATHGESTDOCTARGET);
  });
  registry.Register("CPATHGESTDOC_DBF", [](std::span<const xb::Value> args) {
    return TextAccessor(args, &CPATHGESTDOC_DBF);
  });
  registry.Register("CPATHGESTDOC_DBF_TARGET", [](std::span<const xb::Value> args) {
    return TextAccessor(args, &CPATHGESTDOC_DBF_TARGET);
  });
  registry.Register("LGDTRANSACTIONAL", [](std::span<const xb::Value> args) {
    if (!args.empty() && args[0].IsLogical())
      return xb::Value(LGDTRANSACTIONAL(args[0].AsLogical()));
    return xb::Value(LGDTRANSACTIONAL());
  });
}

}  // namespace tools
