// Storing totals into numeric fields that may be too narrow for them: the value is clamped to
// the largest the field can hold, and every clamp is recorded for the closing message.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace migration::valuation {

// The largest absolute value a numeric field of that width and decimals stores for a value of
// that sign (GUARDARVALOR's limit).
double LargestStorable(int width, int decimals, bool negative);

struct StoredValue {
  double value = 0;
  bool clamped = false;
};
// GUARDARVALOR's value: unchanged when it fits, else the largest storable with its sign.
StoredValue ClampToField(double value, int width, int decimals);

// The clamps of a recalculation: which document, which field, what was asked and stored.
struct Clamp {
  std::string table;
  std::string document;  // the header's key, as the user reads it ("A/7")
  std::string field;
  double asked = 0;
  double stored = 0;
};

class ClampLog {
 public:
  void Record(Clamp clamp);
  const std::vector<Clamp>& clamps() const { return clamps_; }
  // Distinct documents (table and key) with at least one clamped field.
  size_t DocumentCount() const;
  void Clear() { clamps_.clear(); }

 private:
  std::vector<Clamp> clamps_;
};

}  // namespace migration::valuation
