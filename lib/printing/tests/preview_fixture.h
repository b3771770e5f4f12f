// The preview tests' fixture: a shown main window the preview belongs to, the classic look, the
// beeps counted, and whatever preview is still open closed at the end.
#pragma once

#include <memory>
#include <string>

#include "base/program_hooks.h"
#include "kit/seam.h"
#include "kit/testing/counting_sound.h"
#include "pdf_files.h"
#include "printing/printer.h"
#include "window/twindow.h"

namespace printing_tests {

class PreviewTest : public OutsideWritersTest {
 protected:
  PreviewTest();
  ~PreviewTest() override;

  // Records `pages` pages on the printer, "Hoja n" on page n.
  static void RecordPages(printing::TPrinter& printer, int pages);

  base::ScopedHook look_{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); }};
  kit::testing::CountingSound sound_;
  kit::ScopedOverride<kit::Sound> sound_seam_{sound_};
  std::shared_ptr<window::TWindow> main_;
};

}  // namespace printing_tests
