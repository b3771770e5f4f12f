// CHECKINTEGRITYDATA: after the user's agreement (or without asking), rewrites the header
// information of every non-empty "*.dbf" of a folder through REWRITETABLEINFO (called by name).
// The agreement goes through a seam (kit::Seam<IntegrityQuestion>); until the window layer brings
// dialog 20200 the production question is a "Sí" / "No" box with the dialog's texts.
#pragma once

#include <string>

#include "kit/seam.h"
#include "xbase/registry_fwd.h"

namespace base {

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
