// LNETQSTLOCK and its question.
#include "base/lock_question.h"

#include <memory>

#include "resource_dialog.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace base {
namespace {

class LockDialogQuestion final : public LockQuestion {
 public:
  bool StopTrying(const std::vector<std::string>& lines) override {
    auto dialog = std::make_shared<ResourceDialog>();
    LabelTexts labels;
    // The loop runs over the dialog's labels, not over the lines given: labels without a line are
    // blanked, and lines beyond the last label are dropped.
    for (size_t i = 0; i < std::size(kLockQuestionLines); ++i) {
      const int id = kLockQuestionLines[i];
      labels.emplace_back(id, i < lines.size() ? lines[i] : std::string());
      dialog->text_colours[id] = kDarkRed;
    }
    dialog->picture_control = 600;
    dialog->picture = "BMP_STOP";
    dialog->on_init = [labels](HWND hDlg) { SetLabels(hDlg, labels); };
    // AskResourceDialog is true for the retry button alone, so Escape, the close box and a dialog
    // that cannot be opened all count as stopping. That lets the loop in LNETQSTLOCK end.
    return !AskResourceDialog(kLockQuestionDialog, dialog, kLockQuestionRetry, kLockQuestionStop);
  }
};

// Without a table in use the answer is false and RLock is not called.
bool TryRecordLock() {
  xb::WorkArea& area = xb::Areas().Current();
  return area.Used() && area.RLock();
}

// An array gives one line per element and a text gives a single line; a missing argument or
// another type gives no lines.
std::vector<std::string> LinesOf(std::span<const xb::Value> args) {
  std::vector<std::string> lines;
  if (args.empty()) return lines;
  if (args[0].IsArray()) {
    for (const xb::Value& line : *args[0].AsArray()) lines.emplace_back(line.TextOr());
  } else if (args[0].IsText()) {
    lines.push_back(args[0].AsText());
  }
  return lines;
}

}  // namespace

LockQuestion& LockQuestion::Production() {
  static LockDialogQuestion question;
  return question;
}

bool LGOQUESTION(const std::vector<std::string>& lines) {
  return kit::Seam<LockQuestion>::Get().StopTrying(lines);
}

// True means the current record is locked and the lock is left to the caller; false means the user
// gave up. The question comes after two failed attempts, and each answer to go on leads to one
// more. There is no pause in the loop, as the modal question itself holds it up.
bool LNETQSTLOCK(const std::vector<std::string>& lines) {
  if (TryRecordLock()) return true;
  for (;;) {
    if (TryRecordLock()) return true;
    if (LGOQUESTION(lines)) return false;
  }
}

void RegisterLockQuestionFunctions(xb::FunctionRegistry& registry) {
  registry.Register("LGOQUESTION", [](std::span<const xb::Value> args) {
    return xb::Value(LGOQUESTION(LinesOf(args)));
  });
  registry.Register("LNETQSTLOCK", [](std::span<const xb::Value> args) {
    return xb::Value(LNETQSTLOCK(LinesOf(args)));
  });
}

}  // namespace base
