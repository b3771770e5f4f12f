// Registration of the application base's functions.
#include "base/base_functions.h"

#include "base/company_settings_functions.h"
#include "base/data_paths.h"
#include "base/delete_record.h"
#include "base/error_policy.h"
#include "base/file_dialogs.h"
#include "base/folder_services.h"
#include "base/guid.h"
#include "base/help_service.h"
#include "base/integrity_check.h"
#include "base/lock_question.h"
#include "base/machine_names.h"
#include "base/mail_service.h"
#include "base/migration_marker.h"
#include "base/product_info.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/record_arrays.h"
#include "base/table_access.h"
#include "base/table_maintenance.h"
#include "base/views.h"
#include "base/working_date.h"
#include "base/zip_service.h"

namespace base {

// The single entry point that fills the registry: it adds no function itself but passes the same
// registry to one registration function per module. A new module has to be called from here, or
// from the nested company settings list, before its functions can be found by name.
void RegisterBaseFunctions(xb::FunctionRegistry& registry) {
  RegisterLibraryHooks(registry);
  RegisterProcessStateFunctions(registry);
  RegisterErrorPolicyFunctions(registry);
  RegisterDataPathFunctions(registry);
  RegisterTableAccessFunctions(registry);
  RegisterLockQuestionFunctions(registry);
  RegisterMigrationMarkerFunctions(registry);
  RegisterProductInfoFunctions(registry);
  RegisterTableMaintenanceFunctions(registry);
  RegisterFolderServiceFunctions(registry);
  RegisterDeleteRecordFunctions(registry);
  RegisterWorkingDateFunctions(registry);
  RegisterIntegrityCheckFunctions(registry);
  RegisterRecordArrayFunctions(registry);
  RegisterViewFunctions(registry);
  // This call leads to a second list, which covers the program group, debug messages and Windows
  // wrappers among others. Those modules are therefore absent here, and adding them would register
  // their names twice.
  RegisterCompanySettingsFunctions(registry);
  RegisterGuidFunctions(registry);
  RegisterMailServiceFunctions(registry);
  RegisterFileDialogFunctions(registry);
  RegisterZipServiceFunctions(registry);
  RegisterHelpServiceFunctions(registry);
  RegisterMachineNameFunctions(registry);
}

}  // namespace base
