// Registration of every runtime function of the data core.
#include "values/array_functions.h"
#include "xbase/conversions.h"
#include "xbase/date_functions.h"
#include "xbase/number_functions.h"
#include "xbase/picture.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "work_area_functions.h"

namespace xb {

void RegisterRuntimeFunctions(FunctionRegistry& registry) {
  RegisterTextFunctions(registry);
  RegisterNumberFunctions(registry);
  RegisterDateFunctions(registry);
  RegisterPictureFunctions(registry);
  RegisterArrayFunctions(registry);
  RegisterConversionFunctions(registry);
  RegisterWorkAreaFunctions(registry);
  // Functions of their arguments alone (those of text and numbers read the settings, which no
  // evaluation changes): an index key made of them and of the record's fields changes only when
  // those fields do.
  for (const char* name :
       {"ABS",   "ALLTRIM", "DAY",    "DESCEND", "DTOS",  "EMPTY", "INT",   "LEFT",  "LEN",
        "LOWER", "LTRIM",   "MONTH",  "PADC",    "PADL",  "PADR",  "RIGHT", "ROUND", "RTRIM",
        "STR",   "STRZERO", "SUBSTR", "TRIM",    "UPPER", "VAL",   "YEAR"}) {
    registry.MarkPure(name);
  }
}

}  // namespace xb
