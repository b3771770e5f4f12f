// The question of LNETQSTLOCK: after every failed try the user decides whether to go on trying.
// Asked through a seam (kit::Seam<LockQuestion>) so that tests answer it; until the window layer
// brings its dialog, the production question is a "Reintentar" / "Cancelar" message box with the
// given lines.
#pragma once

#include <string>
#include <vector>

#include "kit/seam.h"
#include "xbase/registry_fwd.h"

namespace base {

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
