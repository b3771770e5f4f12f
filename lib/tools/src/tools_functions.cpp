/*
 * Makes the document, file-copy, folder and planning functions callable by name through a
 * registry. Default arguments are not part of a function pointer's type, so functions that have
 * them go through small adapters that take std::optional and fill in the missing values; others
 * are registered by their own address. A call by name thus reaches the library function either
 * directly or through one adapter, and the adapters keep no state of their own. The
 * document-folder and chart-image modules add their entries first, then the rest follow here.
 */
#include "tools/tools_functions.h"

#include <optional>
#include <string>

#include "tools/chart_image_file.h"
#include "tools/document_files.h"
#include "tools/document_folder.h"
#include "tools/document_picking.h"
#include "tools/document_tables.h"
#include "tools/planning_tables.h"
#include "tools/planning_window.h"
#include "xbase/registry.h"

namespace tools {
namespace {

// The adapters of the functions with optional arguments (each as its C++ default).
bool CreateDocumentFilesByName(std::optional<std::string> folder) {
  return CREATEGDOCFILES(folder);
}
bool OpenDocumentFilesByName(std::optional<bool> exclusive) {
  return LOPENGESTDOCFILES(exclusive.value_or(false));
}
bool BeginTransactionByName(std::string id) { return GD_BEGINTRANSACTION(id); }
bool CommitTransactionByName(std::string new_id, std::optional<std::string> old_id,
                             std::optional<bool> keep) {
  // With only new_id given, the same id also serves as old_id and keep is false: a call with "A"
  // becomes ("A", "A", false).
  return GD_COMMITTRANSACTION(new_id, old_id.value_or(new_id), keep.value_or(false));
}
bool CloseTransactionByName() {
  GD_CLOSETRANSACTION();
  // The answer is fixed: it gives the call by name a logical result and says nothing about how the
  // closing went.
  return true;
}
bool DeleteDocumentByName(std::string id, std::optional<bool> current_only) {
  return LDELETEDOCUMENT(id, current_only.value_or(false));
}
bool RenameDocumentByName(std::string new_id, std::string old_id) {
  return LRENAMEDOCUMENT(new_id, old_id);
}
bool CopyDocumentByName(std::string new_id, std::string old_id, std::optional<bool> between,
                        std::optional<double> direction) {
  // The direction arrives as a double and the cast drops its fraction, so 1.9 becomes 1; when
  // omitted it is 2.
  return LCOPYDOCUMENT(new_id, old_id, between.value_or(false),
                       static_cast<int>(direction.value_or(2)));
}
std::string CopyDocumentFileByName(std::string name, std::optional<bool> between,
                                   std::optional<double> direction) {
  return LCOPYDOCUMENTFILE(name, between.value_or(false), static_cast<int>(direction.value_or(2)));
}
std::string NextNameByName(std::optional<std::string> folder) {
  // value_or evaluates its argument even when a folder is given, so this call also sets the
  // default document folder if none is stored yet.
  return CGETNEXTGESTDOCFILENAME(folder.value_or(CPATHGESTDOC()));
}
double CopyFileByName(std::string source, std::string target) {
  return GD_QZCOPYFILE(source, target);
}
std::string FullPathByName(std::string file) { return GETFULLPATHNAMEOFDOCUMENT(file); }
bool SetFolderByName(std::string folder) { return GD_SETCURRENTDIRECTORY(folder); }
bool MakeFolderByName(std::string folder) { return GD_CREATEDIRECTORYIFNOTEXIST(folder); }

}  // namespace

void RegisterToolsFunctions(xb::FunctionRegistry& registry) {
  RegisterDocumentFolderFunctions(registry);
  RegisterChartImageFunctions(registry);
  registry.Add("CREATEGDOCFILES", &CreateDocumentFilesByName);
  registry.Add("LOPENGESTDOCFILES", &OpenDocumentFilesByName);
  registry.Add("LOPENGESTDOCFILES_TARGET", &LOPENGESTDOCFILES_TARGET);
  registry.Add("LCLOSEGESTDOCFILES", &LCLOSEGESTDOCFILES);
  registry.Add("LCLOSEGESTDOCFILES_TARGET", &LCLOSEGESTDOCFILES_TARGET);
  registry.Add("ISGESTDOCOPENED", &ISGESTDOCOPENED);
  registry.Add("ISGESTDOCTARGETOPENED", &ISGESTDOCTARGETOPENED);
  registry.Add("GD_BEGINTRANSACTION", &BeginTransactionByName);
  registry.Add("GD_COMMITTRANSACTION", &CommitTransactionByName);
  registry.Add("GD_CLOSETRANSACTION", &CloseTransactionByName);
  registry.Add("GD_ROLLBACKTRANSACTION", &GD_ROLLBACKTRANSACTION);
  registry.Add("LDELETEDOCUMENT", &DeleteDocumentByName);
  registry.Add("LRENAMEDOCUMENT", &RenameDocumentByName);
  registry.Add("LCOPYDOCUMENT", &CopyDocumentByName);
  registry.Add("LCOPYDOCUMENTFILE", &CopyDocumentFileByName);
  registry.Add("CGETNEXTGESTDOCFILENAME", &NextNameByName);
  registry.Add("GD_QZCOPYFILE", &CopyFileByName);
  registry.Add("GETFULLPATHNAMEOFDOCUMENT", &FullPathByName);
  registry.Add("GD_GETCURRENTDIRECTORY", &GD_GETCURRENTDIRECTORY);
  registry.Add("GD_SETCURRENTDIRECTORY", &SetFolderByName);
  registry.Add("GD_CREATEDIRECTORYIFNOTEXIST", &MakeFolderByName);
  registry.Add("GD_REINDEX", &GD_REINDEX);
  registry.Add("CREAPLANNWIN", &CREAPLANNWIN);
  registry.Add("NTXAGENDA", &NTXAGENDA);
  registry.Add("PLANNWIN", &PLANNWIN);
}

}  // namespace tools
