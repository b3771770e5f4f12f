// Production answers: uxtheme.dll loaded by name at each question, so that a system without it
// answers false (the plain look).
#include "kit/visual_styles.h"

#include <windows.h>

#include "kit/dll_function.h"

namespace kit {
namespace {

bool AskUxTheme(const char* entry) {
  const DllFunction<bool()> ask("uxtheme.dll", entry, DllFailure::Silent);
  return ask().value_or(false);
}

struct UxThemeStyles final : VisualStyles {
  bool IsAppThemed() override { return AskUxTheme("IsAppThemed"); }
  bool IsThemeActive() override { return AskUxTheme("IsThemeActive"); }
};

}  // namespace

VisualStyles& VisualStyles::Production() {
  static UxThemeStyles styles;
  return styles;
}

bool VisualStylesOn() {
  VisualStyles& styles = Seam<VisualStyles>::Get();
  return styles.IsAppThemed() && styles.IsThemeActive();
}

}  // namespace kit
