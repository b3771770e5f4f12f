// CHECKINTEGRITYDATA: after the user's agreement (or without asking), rewrites the header
// information of every non-empty "*.dbf" of a folder through REWRITETABLEINFO (called by name).
// The agreement goes through a seam (kit::Seam<IntegrityQuestion>) so that tests may answer it;
// the production question is dialog 20200 of the program's resources: six labels (90 to 95) in
// dark red, "accept" (400) and "cancel" (401).
#pragma once

#include <string>

#include "kit/seam.h"
#include "xbase/registry_fwd.h"

namespace base {

// The dialog's resource and control ids.
inline constexpr int kIntegrityDialog = 20200;
inline constexpr int kIntegrityFirstLabel = 90;
inline constexpr int kIntegrityAccept = 400;
inline constexpr int kIntegrityCancel = 401;

class IntegrityQuestion {
 public:
  virtual ~IntegrityQuestion() = default;
  // True when the user accepted.
  virtual bool Accept() = 0;
  static IntegrityQuestion& Production();
};

// Answers whether it ran.
bool CHECKINTEGRITYDATA(std::string folder, bool without_asking = false);

void RegisterIntegrityCheckFunctions(xb::FunctionRegistry& registry);

}  // namespace base
