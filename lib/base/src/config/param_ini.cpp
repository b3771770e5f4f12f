// APARAMS from PARAM.INI.
#include "base/param_ini.h"

#include "base/company_parameters.h"
#include "xbase/registry.h"

namespace base {

void LEERPARAMINI() {
  const xb::Value list = xb::Value::NewArray();
  // A fresh array replaces the previous APARAMS before the reader is called, so entries from an
  // earlier read do not carry over.
  SwapParameter("APARAMS", list);
  xb::Functions().Call("LEERFICHEROINI", {"..\\EXE\\PARAM.INI", list});
}

bool LCALCULOCOSTEPROMEDIOVISIBLE() {
  // Searches the array that LEERPARAMINI stored, so that has to run first.
  const xb::Value value = xb::Functions().Call(
      "UVALORARRAYINI", {"CALCULOCOSTEPROMEDIOVISIBLE", ParameterValue("APARAMS")});
  return value.IsTrue();
}

void RegisterParamIniFunctions(xb::FunctionRegistry& registry) {
  registry.Add("LEERPARAMINI", &LEERPARAMINI);
  registry.Add("LCALCULOCOSTEPROMEDIOVISIBLE", &LCALCULOCOSTEPROMEDIOVISIBLE);
}

}  // namespace base
