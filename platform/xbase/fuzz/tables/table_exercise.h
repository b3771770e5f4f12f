// What a program does with a table it is given: open it, read every record and memo, then open
// it in a work area with its structural index and walk, seek and count through every tag.
#pragma once

#include <string>

namespace xb::fuzz {

// Goes through the table at `path` (read-only; `shared` picks the sharing mode) with an error
// handler that substitutes false, as the programs' handler does. Never throws for a bad file;
// answers a number made of what was read, so that nothing is optimised away.
size_t ExerciseTable(const std::string& path, bool shared);

// What a conversion does: opens the table at `path` exclusively for writing and changes its first
// record (every field), appends, deletes and walks its tags again; then appends every record of
// it into the good table at `into` (APPEND FROM, keeping that table's tags current).
size_t ChangeTable(const std::string& path, const std::string& into);

}  // namespace xb::fuzz
