#include "window/random_number.h"

#include <cmath>
#include <optional>

#include "xbase/clock.h"

namespace window {
namespace {
std::optional<double> seed;
}  // namespace

int64_t NRANDOM(int64_t nRange) {
  if (nRange <= 0) return 0;  // no number lies below an empty range
  if (!seed) seed = xb::Seconds();
  const double n = std::fmod(*seed * xb::Seconds(), static_cast<double>(nRange));
  seed = n + xb::Seconds();
  return static_cast<int64_t>(n);
}

void ResetRandomSeed() { seed.reset(); }

}  // namespace window
