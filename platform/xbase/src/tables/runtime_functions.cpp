// Registration of every runtime function of the data core.
#include "xbase/array_functions.h"
#include "xbase/conversions.h"
#include "xbase/date_functions.h"
#include "xbase/number_functions.h"
#include "xbase/picture.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area_functions.h"

namespace xb {

void RegisterRuntimeFunctions(FunctionRegistry& registry) {
  RegisterTextFunctions(registry);
  RegisterNumberFunctions(registry);
  RegisterDateFunctions(registry);
  RegisterPictureFunctions(registry);
  RegisterArrayFunctions(registry);
  RegisterConversionFunctions(registry);
  RegisterWorkAreaFunctions(registry);
}

}  // namespace xb
