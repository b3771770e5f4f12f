#include "base/guid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "base/testing/base_test.h"

namespace base {
namespace {

// The text form the migration stores in CGUID: 8-4-4-4-12 lower-case hex digits, a version-4
// random GUID, and no two alike.
TEST(Guid, TextFormAndUniqueness) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string guid = CREATEGUID();
    ASSERT_EQ(guid.size(), 36u) << guid;
    for (size_t at = 0; at < guid.size(); ++at) {
      if (at == 8 || at == 13 || at == 18 || at == 23) {
        EXPECT_EQ(guid[at], '-') << guid;
      } else {
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(guid[at])) &&
                    !std::isupper(static_cast<unsigned char>(guid[at])))
            << guid;
      }
    }
    EXPECT_EQ(guid[14], '4') << "a random GUID: " << guid;
    EXPECT_TRUE(seen.insert(guid).second) << "repeated " << guid;
  }
  testing::EnsureBaseFunctions();
  EXPECT_EQ(xb::Functions().Call("CREATEGUID", {}).AsText().size(), 36u);
}

}  // namespace
}  // namespace base
