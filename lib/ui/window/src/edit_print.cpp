/*
 * Supplies the shared memo printer, which reports that none is installed, refuses to begin a job
 * and ignores all output, so callers need no null check.
 */
#include "window/edit_print.h"

namespace window {
namespace {

class NoPrinter final : public MemoPrinter {
 public:
  bool Installed() const override { return false; }
  bool PrintBegin(const std::string&) override { return false; }
  int RowHeight() override { return 0; }
  void PageBegin() override {}
  void Say(int, int, const std::string&) override {}
  void PageEnd() override {}
  void PrintEnd() override {}
};

}  // namespace

MemoPrinter& MemoPrinter::Production() {
  static NoPrinter none;
  return none;
}

}  // namespace window
