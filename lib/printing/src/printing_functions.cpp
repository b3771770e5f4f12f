// The device layer's functions by name.
#include "printing/printing_functions.h"

#include "printing/flag_file.h"

namespace printing {

void RegisterPrintingFunctions(xb::FunctionRegistry& registry) {
  registry.Add("SETUSER", +[](std::string cUser) { SETUSER(cUser); });
  registry.Add("FLAGFILE", +[]() { return FLAGFILE(); });
  registry.Add("QZFLAGC", +[]() { QZFLAGC(); });
}

}  // namespace printing
