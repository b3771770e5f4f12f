/*
 * Makes a folder with a unique name for one test and deletes its whole tree afterwards.
 */
#include "base/testing/scratch_folder.h"

#include <gtest/gtest.h>

#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace base::testing {

ScratchFolder::ScratchFolder() {
  std::string reserved;
  EXPECT_TRUE(xb::CreateTempFile(xb::TempFolder(), "base", "", &reserved));
  // The temporary file only reserves a unique name; it must go before a folder can take that name.
  EXPECT_TRUE(xb::EraseFile(reserved));
  path_ = reserved;
  EXPECT_TRUE(xb::MakeFolder(path_));
}

ScratchFolder::~ScratchFolder() { EXPECT_TRUE(xb::RemoveTree(path_)) << path_; }

std::string ScratchFolder::operator/(std::string_view name) const {
  return xb::PathJoin(path_, name);
}

}  // namespace base::testing
