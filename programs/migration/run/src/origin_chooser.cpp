#include "migration/origin_chooser.h"

#include "kit/dll_function.h"
#include "kit/message_boxes.h"
#include "xbase/number_functions.h"

namespace migration {

std::string GETKELSAMUND(int32_t a, int32_t b, int32_t c, int32_t product_line) {
  // The system's own load message is in English and names no remedy: the user is told here.
  const kit::DllFunction<std::string(int32_t, int32_t, int32_t, int32_t)> chooser(
      kChooserDll, kChooserEntry, kit::DllFailure::Silent);
  const std::optional<std::string> chosen = chooser(a, b, c, product_line);
  if (!chosen) {
    kit::ShowBox(kit::BoxKind::Stop, kChooserMissing, "Atención");
    return {};
  }
  return *chosen;
}

int32_t ProductLineNumber(const std::string& product_line) {
  return static_cast<int32_t>(xb::Val(product_line));
}

}  // namespace migration
