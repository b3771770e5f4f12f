/*
 * Sets up and takes down the surroundings of each test. The constructor redirects message boxes
 * and the program's end, registers the functions, then installs the error handler and clears the
 * error state; the destructor closes the work areas before handing back the earlier handlers.
 */
#include "base/testing/base_test.h"

#include <span>
#include <stdexcept>

namespace base::testing {

void EnsureBaseFunctions() {
  // A local static is initialised once, so later fixtures skip the registration.
  static const bool registered = [] {
    RegisterBaseFunctions(xb::Functions());
    xb::Functions().Register("INDEXEXT", [](std::span<const xb::Value>) { return ".CDX"; });
    xb::Functions().Register("LLOOK07", [](std::span<const xb::Value>) { return false; });
    return true;
  }();
  (void)registered;
}

BaseTest::BaseTest()
    : boxes_override_(boxes_), previous_end_(SetProgramEnd([](int level) {
        // Throwing unwinds to the test instead of ending the test program.
        throw std::runtime_error("the program ended with level " + std::to_string(level));
      })) {
  EnsureBaseFunctions();
  previous_handler_ = xb::SetErrorHandler(&ERRORDIALOG);
  NERRORCODE(0);
  xb::SetNetErr(false);
}

BaseTest::~BaseTest() {
  xb::Areas().CloseAll();
  xb::SetErrorHandler(previous_handler_);
  SetProgramEnd(previous_end_);
}

void BaseTest::MakeTable(const std::string& path, const std::vector<xb::DbfFieldSpec>& fields,
                         int records) {
  ASSERT_TRUE(xb::DbfTable::Create(path, fields));
  if (records == 0) return;
  auto table = xb::DbfTable::Open(path, {.shared = false});
  ASSERT_TRUE(table);
  std::vector<uint8_t> blank(table->RecordLength());
  table->BlankRecord(blank);
  // A failed assertion leaves only MakeTable; the calling test goes on.
  for (int i = 0; i < records; ++i) ASSERT_NE(table->AppendRecord(blank), 0u);
  ASSERT_TRUE(table->Close());
}

}  // namespace base::testing
