// A visual-style double for the themed painters: the program counts as themed and uxtheme.dll
// is a fake that records every background it is asked to draw (class list, part, state and
// rectangle) and draws nothing, since the test machine has no active theme.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/dll_function.h"
#include "kit/testing/fixed_screen.h"

namespace controls_test {

struct ThemeDrawing {
  std::wstring cClass;
  int nPart = 0, nState = 0;
  RECT rect{};
};

class VisualStyleDouble final : public kit::DllLoader {
 public:
  VisualStyleDouble();
  ~VisualStyleDouble() override;
  VisualStyleDouble(const VisualStyleDouble&) = delete;
  VisualStyleDouble& operator=(const VisualStyleDouble&) = delete;

  HMODULE Load(const std::string& name, uint32_t& error) override;
  FARPROC Find(HMODULE module, const char* entry) override;
  void Free(HMODULE module) override;

  // The backgrounds drawn since the double was made (or since Clear).
  static std::vector<ThemeDrawing>& Drawings();
  void Clear() { Drawings().clear(); }

 private:
  kit::testing::FixedVisualStyles styles_{true, true};
  kit::ScopedOverride<kit::VisualStyles> useStyles_{styles_};
  std::unique_ptr<kit::ScopedOverride<kit::DllLoader>> useLoader_;
};

}  // namespace controls_test
