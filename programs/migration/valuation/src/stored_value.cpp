#include "migration/valuation/stored_value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "xbase/number_functions.h"

namespace migration::valuation {

namespace {

double WorkOutLargest(int width, int decimals, bool negative) {
  // The sign takes one position of the width. With more than two decimals the integer nines
  // still leave room for every decimal position and the point; only two decimal nines are kept.
  const int point = decimals > 0 ? 1 : 0;
  const int integer_nines = std::max(0, width - (negative ? 1 : 0) - decimals - point);
  const int decimal_nines = std::min(std::max(decimals, 0), 2);
  return xb::Round(std::pow(10.0, integer_nines) - std::pow(10.0, -decimal_nines), decimal_nines);
}

// Every numeric field's width (at most 20, the format's limit) and decimals, worked out once:
// a recalculation stores a hundred amounts a document.
constexpr int kKeptWidths = 21;
constexpr int kKeptDecimals = 16;
constexpr size_t kKeptSlots = 2 * kKeptWidths * kKeptDecimals;

// Where a width, decimals and sign lie in the table kept below.
constexpr size_t KeptSlot(int width, int decimals, bool negative) {
  return static_cast<size_t>((width * kKeptDecimals + decimals) * 2 + (negative ? 1 : 0));
}

}  // namespace

double LargestStorable(int width, int decimals, bool negative) {
  if (width < 0 || width >= kKeptWidths || decimals < 0 || decimals >= kKeptDecimals)
    return WorkOutLargest(width, decimals, negative);
  static const std::array<double, kKeptSlots> kept = [] {
    std::array<double, kKeptSlots> table{};
    for (int w = 0; w < kKeptWidths; ++w) {
      for (int d = 0; d < kKeptDecimals; ++d) {
        for (const bool sign : {false, true})
          table[KeptSlot(w, d, sign)] = WorkOutLargest(w, d, sign);
      }
    }
    return table;
  }();
  return kept[KeptSlot(width, decimals, negative)];
}

StoredValue ClampToField(double value, int width, int decimals) {
  const double largest = LargestStorable(width, decimals, value < 0);
  if (std::fabs(value) <= largest) return {value, false};
  return {value < 0 ? -largest : largest, true};
}

void ClampLog::Record(Clamp clamp) { clamps_.push_back(std::move(clamp)); }

size_t ClampLog::DocumentCount() const {
  std::set<std::pair<std::string, std::string>> documents;
  for (const Clamp& c : clamps_) documents.emplace(c.table, c.document);
  return documents.size();
}

}  // namespace migration::valuation
