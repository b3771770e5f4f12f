// TGet2: the edit field of the column browses' cell and row editors. Up, Down and Tab act as
// Enter, which validates the field and ends the editor through its default button, so that the
// browse moves on.
#pragma once

#include <memory>

#include "window/tget.h"

namespace controls {

class TGet2 : public window::TGet {
 public:
  std::string ClassName() const override { return "TGET2"; }
  bool IsKindOf(std::string_view cClass) const override {
    return cClass == "TGET2" || TGet::IsKindOf(cClass);
  }
  static std::shared_ptr<TGet2> New(const window::GetArgs& args);

  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer KeyChar(int nKey, LPARAM nFlags) override;

  inline static bool lRegistered = false;
};

}  // namespace controls
