// Registration of the company settings' functions.
#include "base/company_settings_functions.h"

#include "base/company_currencies.h"
#include "base/company_parameters.h"
#include "base/company_use.h"
#include "base/config_paths.h"
#include "base/country_flags.h"
#include "base/currencies.h"
#include "base/customisation.h"
#include "base/dictionary.h"
#include "base/file_copies.h"
#include "base/code_blocks.h"
#include "base/debug_messages.h"
#include "base/index_creation.h"
#include "base/param_ini.h"
#include "base/printer_warning.h"
#include "base/parameter_accessors.h"
#include "base/pictures.h"
#include "base/program_group.h"
#include "base/scramblers.h"
#include "base/table_header_repair.h"
#include "base/text_lists.h"
#include "base/text_tokens.h"
#include "base/user_options.h"
#include "base/valid_clauses.h"
#include "base/windows_wrappers.h"

namespace base {

// The nested half of the registration, reached through RegisterBaseFunctions. Like its caller it
// only passes the registry on, so the names and argument handling stay in the modules. A module
// belongs in one of the two lists, not both.
void RegisterCompanySettingsFunctions(xb::FunctionRegistry& registry) {
  RegisterParameterAccessorFunctions(registry);
  RegisterCompanyParameterFunctions(registry);
  RegisterConfigPathFunctions(registry);
  RegisterPictureFunctions(registry);
  RegisterCurrencyFunctions(registry);
  RegisterCompanyCurrencyFunctions(registry);
  RegisterCompanyUseFunctions(registry);
  RegisterCountryFlagFunctions(registry);
  RegisterCustomisationFunctions(registry);
  RegisterDictionaryFunctions(registry);
  RegisterFileCopyFunctions(registry);
  RegisterIndexCreationFunctions(registry);
  RegisterParamIniFunctions(registry);
  // Registration only stores the functions: the search for the program-group folder, with its
  // possible wait, happens when CQZPGPATH or ISINTHECLOUD is called.
  RegisterProgramGroupFunctions(registry);
  RegisterScramblerFunctions(registry);
  RegisterTableHeaderRepairFunctions(registry);
  RegisterTextTokenFunctions(registry);
  RegisterTextListFunctions(registry);
  RegisterValidClauseFunctions(registry);
  RegisterCodeBlockFunctions(registry);
  // Registered whatever the debug switch says; _MSGDEBUG and _DBGYESNO test it on each call, so
  // turning it on later needs no new registration.
  RegisterDebugMessageFunctions(registry);
  RegisterPrinterWarningFunctions(registry);
  RegisterUserOptionFunctions(registry);
  RegisterWindowsWrapperFunctions(registry);
}

}  // namespace base
