// The data core's invariant checks: debug builds check, as they go, the states that would
// corrupt a file if this code broke them (a tree's order and links, a table's record count and
// its header, the memos waiting to be written) and abort at a broken one. That is a fault of
// this code, never of a file: a damaged file is raised as an error and never reaches a check.
// Release builds compile the checks out.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace xb {

#ifdef NDEBUG
inline constexpr bool kInvariantChecks = false;
#else
inline constexpr bool kInvariantChecks = true;
#endif

[[noreturn]] inline void InvariantBroken(const char* layer, const char* what) {
  std::fprintf(stderr, "%s invariant broken: %s\n", layer, what);
  std::abort();
}

// Checks that `holds()` answers true, naming the layer and what broke when it does not; in a
// release build `holds` is not even called.
template <typename Holds>
void Invariant(const char* layer, const char* what, Holds holds) {
  if constexpr (kInvariantChecks) {
    if (!holds()) InvariantBroken(layer, what);
  }
}

}  // namespace xb
