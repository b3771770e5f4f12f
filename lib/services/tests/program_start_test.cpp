#include "services/program_start.h"

#include <gtest/gtest.h>

#include "kit/message_boxes.h"
#include "kit/seam.h"
#include "stock/dialog_classes.h"
#include "xbase/error.h"

namespace {

// The program start as the two update programs run it: everything a layer expects is installed
// afterwards, and a second call changes nothing.
TEST(ProgramStart, InstallsEveryLinkTheLibraryExpects) {
  services::InstallLibraryLinks();
  const std::vector<services::LibraryLink> links = services::LibraryLinks();
  ASSERT_FALSE(links.empty());
  for (const services::LibraryLink& link : links) {
    EXPECT_TRUE(link.installed) << link.name << " is not installed";
  }
  EXPECT_EQ(links.size(), 8 + stock::ResourceControlClasses().size() + 25);

  services::InstallLibraryLinks();
  for (const services::LibraryLink& link : services::LibraryLinks()) {
    EXPECT_TRUE(link.installed) << link.name << " after a second start";
  }
}

}  // namespace
