// The printing tests' fixture: the test printers installed once for the program in a folder of
// their own, the selection read afresh for each test, boxes recorded.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "base/testing/scratch_folder.h"
#include "kit/seam.h"
#include "kit/testing/recording_boxes.h"
#include "printing/selection.h"
#include "support/test_printers.h"

namespace printing_tests {

// The printers of the whole test program (installed on first use, removed at its end).
support::TestPrinters& Printers();

class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest();
  ~PrinterTest() override;

  // A direct job of `pages` pages on `hDC` named cDocument; the PostScript it wrote to the port.
  std::string PrintPages(HDC hDC, const std::string& cDocument, int pages,
                         const std::string& cPrinter = support::kTestPrinterA4);

  base::testing::ScratchFolder scratch_;
  kit::testing::RecordingBoxes boxes_;
  kit::ScopedOverride<kit::MessageBoxes> boxes_override_{boxes_};
};

// True when the job's text holds `part`.
inline bool JobHas(const std::string& job, const std::string& part) {
  return job.find(part) != std::string::npos;
}

// Deletes the DC at the end of the scope.
struct PrinterDcCloser {
  void operator()(HDC hDC) const { DeleteDC(hDC); }
};
using PrinterDc = std::unique_ptr<std::remove_pointer_t<HDC>, PrinterDcCloser>;

}  // namespace printing_tests
