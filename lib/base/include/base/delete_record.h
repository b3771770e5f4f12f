// LDELRECORD: asks for confirmation and deletes the current record of a browse's work area (or
// of the current one), moving to a neighbouring record inside the browse's key range. The
// confirmation goes through a seam (kit::Seam<DeleteConfirmation>) so that tests answer it; until
// the window layer brings dialogs 20013/20014, the production one is a "Sí" / "No" box with the
// dialog's question.
#pragma once

#include "kit/seam.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

class DeleteConfirmation {
 public:
  virtual ~DeleteConfirmation() = default;
  // True when the user confirmed the deletion.
  virtual bool Confirm() = 0;
  static DeleteConfirmation& Production();
};

// The browse (optional) is an object with the members cAlias, cField, uValue1, uValue2 and the
// methods BugUp and Refresh. With `move` false the caller deletes: the function only asks.
// Answers whether the user confirmed. The caller holds the record's lock.
bool LDELRECORD(const xb::ObjectPtr& browse = nullptr, bool move = true);

void RegisterDeleteRecordFunctions(xb::FunctionRegistry& registry);

}  // namespace base
