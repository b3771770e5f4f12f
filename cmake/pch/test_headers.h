// What the test programs and test helpers include: GoogleTest and, on Windows, what our Windows
// libraries include.
#pragma once

#ifdef _WIN32
#include "library_headers.h"
#endif

#include <gtest/gtest.h>
