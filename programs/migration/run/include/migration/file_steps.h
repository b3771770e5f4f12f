// The run's single-file steps: each runs the progress pump. A copy that fails is a skipped step.
#pragma once

#include <string>

namespace migration {

// COPIAFICH: copies one file (over an existing target); true on success. A failure is reported
// and recorded as a skipped step.
bool COPIAFICH(const std::string& from, const std::string& to);
// BORRAFICH: erases one file; always true.
bool BORRAFICH(const std::string& file);

}  // namespace migration
