// NRANDOM: a pseudo-random whole number below the range, from a seed that starts at the clock's
// seconds and moves on with them (the clock seam makes it repeatable in tests).
#pragma once

#include <cstdint>

namespace window {

int64_t NRANDOM(int64_t nRange = 65535);
// Starts the seed again from the clock on the next call (tests).
void ResetRandomSeed();

}  // namespace window
