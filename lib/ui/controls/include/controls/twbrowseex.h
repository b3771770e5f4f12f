// TWBrowseEx: the data grid for key ranges of large tables. It never walks a large range to count
// it: its row count is nCuenta, exact only while the range fits one screen. It paints as TWBrowse
// does except that it knows it has rows without counting them and gives its empty rows the
// pattern's colours in every look.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/twbrowse.h"
#include "xbase/value.h"

namespace controls {

// The count nCuenta answers for a range too large to count.
inline constexpr int64_t kUncountedRows = 100000000;

// BBUILDBFILTER: a test true when, in the alias's area, the key expression cField lies between
// the bounds (inclusive, each compared by its own type); unset without a field or a lower bound.
std::function<bool()> BBUILDBFILTER(const std::string& cField, const xb::Value& uValue1,
                                    const xb::Value& uValue2, const std::string& cAlias);

class TWBrowseEx : public TWBrowse {
 public:
  std::string ClassName() const override { return "TWBROWSEEX"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TWBrowseEx> New(const BrowseArgs& args = {});

  // The rows of the source: 0 when empty; counted from the first row when the last row's record
  // number is below 1000 and the range fits nRowCount rows; kUncountedRows otherwise. The record
  // pointer returns where it was.
  int64_t nCuenta();
  // TWBrowse's SetFilter, with nCuenta as the row count.
  void SetFilter(const std::string& cNewField, const xb::Value& uNewValue1,
                 const xb::Value& uNewValue2 = {});

  inline static bool lRegistered = false;

 protected:
  bool HasRows() override;
  EmptyRowColours EmptyRow(int nRow, bool lLook07) override;
};

}  // namespace controls
