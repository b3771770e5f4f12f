// The origin's tables the run reads before its company loop, checked before anything in the
// destination changes: for a level-9 origin its version table (the year every conversion rule
// tests) and its company list. Each must be there, whole, free of other programs, and the version
// table must hold a version; otherwise the run is refused with one box, as a destination that
// cannot take the run's writes is.
#pragma once

namespace migration {

// Whether the origin's tables read before the company loop can be read whole; false after the
// refusal's box. Origins of level 7 and below have neither table of their own: always true.
bool OriginReadable();

}  // namespace migration
