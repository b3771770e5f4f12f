// The question of LNETQSTLOCK: after every failed try the user decides whether to go on trying.
// Asked through a seam (kit::Seam<LockQuestion>) so that tests may answer it; the production
// question is dialog 20048 of the program's resources: up to three lines in dark red in the labels
// 100, 110 and 120, the picture "BMP_STOP" in 600, "try again" (555) and "stop trying" (556);
// closing it otherwise counts as "stop trying".
#pragma once

#include <string>
#include <vector>

#include "kit/seam.h"
#include "xbase/registry_fwd.h"

namespace base {

// The dialog's resource and control ids.
inline constexpr int kLockQuestionDialog = 20048;
inline constexpr int kLockQuestionLines[] = {100, 110, 120};
inline constexpr int kLockQuestionRetry = 555;
inline constexpr int kLockQuestionStop = 556;

class LockQuestion {
 public:
  virtual ~LockQuestion() = default;
  // Shows up to three lines; true when the user chose to stop trying.
  virtual bool StopTrying(const std::vector<std::string>& lines) = 0;
  static LockQuestion& Production();
};

// LGOQUESTION: the question; true for "stop trying".
bool LGOQUESTION(const std::vector<std::string>& lines);
// LNETQSTLOCK: locks the current record, asking after every failed try whether to go on; true
// when it has the lock, false when the user stopped.
bool LNETQSTLOCK(const std::vector<std::string>& lines);

void RegisterLockQuestionFunctions(xb::FunctionRegistry& registry);

}  // namespace base
