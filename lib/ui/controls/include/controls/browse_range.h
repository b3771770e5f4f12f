// The browse's key ranges over a work area: the rows whose value of the key expression lies
// between a lower and an upper bound (inclusive; texts compared as the "=" operator compares them
// with SET EXACT off, so "01" takes every key beginning with "01"). The area's current order must
// be on that key: the first row is found by a soft seek of the lower bound, the last by a
// seek-last of the upper bound.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "xbase/value.h"
#include "xbase/work_area.h"

namespace controls {

// A key expression compiled once and evaluated in its alias's area.
class RangeKey {
 public:
  RangeKey(std::string cAlias, std::string_view cField);
  // The key's value at the alias's current record (NIL when the alias or the text is faulty).
  xb::Value Value() const;
  // Whether the current record's key lies between the bounds.
  bool InRange(const xb::Value& uValue1, const xb::Value& uValue2) const;
  const std::string& alias() const { return cAlias_; }

 private:
  std::string cAlias_;
  xb::BlockPtr block_;
};

// Whether the key lies between the bounds, each compared by its own type.
bool KeyBetween(const xb::Value& key, const xb::Value& uValue1, const xb::Value& uValue2);

// Moves n rows while bWhile holds, one record at a time, and answers the signed number of rows
// moved; ends on the last row that satisfies bWhile (or the first/last record of the table).
int64_t BRWGOTO(xb::WorkArea& area, int64_t n, const std::function<bool()>& bWhile);

// Goes to the last row whose key does not pass uValue2: a seek-last of the bound, and when no key
// equals it, one row back from where the soft seek stopped (the table's last record at its end).
void BRWGOBOTTOM(xb::WorkArea& area, const xb::Value& uValue2);

// The skip closure of the range: moves n rows within it and answers the rows moved.
std::function<int64_t(int64_t)> BUILDSKIP(const std::string& cAlias, const std::string& cField,
                                          const xb::Value& uValue1, const xb::Value& uValue2);

// The number of rows in the range (counting stops at nMax when given); the record pointer
// returns where it was.
int64_t RangeCount(xb::WorkArea& area, const RangeKey& key, const xb::Value& uValue1,
                   const xb::Value& uValue2, const std::function<int64_t(int64_t)>& bSkip,
                   std::optional<int64_t> nMax = std::nullopt);

}  // namespace controls
