// What the test programs and test helpers include: GoogleTest and, on Windows, the Windows API.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>
