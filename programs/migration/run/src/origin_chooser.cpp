#include "migration/origin_chooser.h"

#include "kit/dll_function.h"
#include "xbase/number_functions.h"

namespace migration {

std::string GETKELSAMUND(int32_t a, int32_t b, int32_t c, int32_t product_line) {
  const kit::DllFunction<std::string(int32_t, int32_t, int32_t, int32_t)> chooser(kChooserDll,
                                                                                 kChooserEntry);
  return chooser(a, b, c, product_line).value_or(std::string());
}

int32_t ProductLineNumber(const std::string& product_line) {
  return static_cast<int32_t>(xb::Val(product_line));
}

}  // namespace migration
