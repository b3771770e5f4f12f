// What the data core's tests include: GoogleTest (the data core never sees the Windows API).
#pragma once

#include <gtest/gtest.h>
