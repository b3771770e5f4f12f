// PRINTSTACK: the marked call frames written to "Debug2.log".
#include <string>
#include <string_view>

#include "base/call_frames.h"
#include "printing/documents.h"
#include "printing/printer.h"

namespace printing {

// Each line is indented by its position in the list, one space for the first and three for the
// third; the prefix is cut only where a line begins with it.
void PRINTSTACK() {
  constexpr std::string_view kCalledFrom = " Llamado desde ";
  const std::vector<std::string> frames = base::CallLines();
  for (size_t level = 1; level <= frames.size(); ++level) {
    std::string frame = frames[level - 1];
    if (frame.starts_with(kCalledFrom)) frame.erase(0, kCalledFrom.size());
    LogPrinterLine("Debug2.log", std::string(level, ' ') + frame);
  }
}

}  // namespace printing
