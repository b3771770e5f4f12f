// LNETQSTLOCK and its question.
#include "base/lock_question.h"

#include "kit/message_boxes.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace base {
namespace {

class BoxQuestion final : public LockQuestion {
 public:
  bool StopTrying(const std::vector<std::string>& lines) override {
    std::string text;
    // At most three lines are shown and a fourth is dropped. The line break is added once there is
    // text before it, so empty leading lines vanish: "", "A", "B" gives A and B on two lines.
    for (size_t i = 0; i < lines.size() && i < 3; ++i) {
      if (!text.empty()) text += "\n";
      text += lines[i];
    }
    // The box answers whether to retry, while StopTrying tells the opposite, hence the negation.
    return !kit::AskBox(kit::BoxKind::RetryCancel, text, "Atención");
  }
};

bool TryRecordLock() {
  xb::WorkArea& area = xb::Areas().Current();
  // The order keeps RLock from being called on an area without a table; that case counts as a
  // failed attempt.
  return area.Used() && area.RLock();
}

// Turns the first argument into lines: an array element by element, a text as one line, and
// nothing for other types.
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
  static BoxQuestion question;
  return question;
}

// Asks through the seam, so the question in place there answers, whether called directly or from
// LNETQSTLOCK.
bool LGOQUESTION(const std::vector<std::string>& lines) {
  return kit::Seam<LockQuestion>::Get().StopTrying(lines);
}

// Ends in two ways: with true and the lock held on the current record, or with false when the user
// stops. There is no limit on retries, and the question appears after the second failed attempt.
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
