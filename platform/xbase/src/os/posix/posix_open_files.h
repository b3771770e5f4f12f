// Whether a file is open through this layer anywhere (posix_file.cpp keeps the share markers).
#pragma once

#include <string>

namespace xb::os {

// 32 (sharing violation) when a handle of any process has native_path open, else 0: Windows
// refuses to erase or rename an open file, and so does the POSIX layer.
int IsOpenAnywhere(const std::string& native_path);

}  // namespace xb::os
