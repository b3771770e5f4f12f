// LDELRECORD: asks for confirmation and deletes the current record of a browse's work area (or
// of the current one), moving to a neighbouring record inside the browse's key range. The
// confirmation goes through a seam (kit::Seam<DeleteConfirmation>) so that tests may answer it;
// the production one is dialog 20013 of the program's resources (20014 when the touch-screen flag
// LISTACTIL is on): four labels, the picture "BMP_BOMBA", "confirm" (552) and "cancel" (553).
#pragma once

#include "kit/seam.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// The dialogs' resource and control ids.
inline constexpr int kDeleteDialog = 20013;
inline constexpr int kDeleteTouchDialog = 20014;
inline constexpr int kDeleteConfirm = 552;
inline constexpr int kDeleteCancel = 553;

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
