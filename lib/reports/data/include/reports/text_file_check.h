// LFICHERO: whether a report's text file can be written, checked before the run starts. A file
// that does not exist is created and removed again; an existing file is opened for appending and
// closed, its contents untouched (the run may still be cancelled).
#pragma once

#include <string_view>

namespace reports {

// True when the file can be written; an empty name cannot.
bool LFICHERO(std::string_view path);

}  // namespace reports
