// The current folder through Kernel32 (and its load failure), short paths and MSGDEBUG.
#include "base/folder_services.h"

#include <gtest/gtest.h>

#include "base/testing/base_test.h"
#include "kit/dll_function.h"
#include "kit/testing/no_dlls.h"

namespace base {
namespace {

using testing::BaseTest;

using kit::testing::NoDlls;

// Changes and reads the process's current folder through functions loaded from Kernel32, and
// checks short path names and the debug message box. The fixture remembers the folder it started
// in and returns to it, because the current folder belongs to the whole process.
class FolderServicesTest : public BaseTest {
 protected:
  FolderServicesTest() : saved_(xb::CurrentFolder()) {}
  ~FolderServicesTest() override { (void)xb::SetCurrentFolder(saved_); }
  std::string saved_;
};

TEST_F(FolderServicesTest, CurrentFolderThroughKernel32) {
  // The optional separates two failures: false means that Kernel32 was called and refused, nullopt
  // that it could not be loaded.
  ASSERT_EQ(SETCURRENTDIRECTORY(folder_.path()), std::optional<bool>(true));
  EXPECT_EQ(GETCURRENTDIRECTORY(), std::optional<std::string>(xb::CurrentFolder()));
  EXPECT_EQ(SETCURRENTDIRECTORY(folder_ / "NoHay"), std::optional<bool>(false));
  EXPECT_EQ(xb::CurrentFolder(), *GETCURRENTDIRECTORY()) << "the folder stays";
}

TEST_F(FolderServicesTest, Kernel32ThatCannotLoadIsReported) {
  NoDlls no_dlls;
  kit::ScopedOverride<kit::DllLoader> loader(no_dlls);
  EXPECT_EQ(SETCURRENTDIRECTORY(folder_.path()), std::nullopt);
  EXPECT_EQ(GETCURRENTDIRECTORY(), std::nullopt);
  // One box for each of the two calls.
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].text, "Error code: 126 loading Kernel32");
  EXPECT_NE(xb::CurrentFolder(), folder_.path());
}

TEST_F(FolderServicesTest, ShortPathsAndTheDebugBox) {
  const std::string long_name = folder_ / "Nombre largo de carpeta";
  ASSERT_TRUE(xb::MakeFolder(long_name));
  const std::string short_form = GETPATHSHORT(long_name);
  EXPECT_FALSE(short_form.empty());
  // A short 8.3 name holds no spaces, so finding one would mean the long form had come back.
  EXPECT_EQ(short_form.find(' '), std::string::npos);
  EXPECT_EQ(PATHCORTO(folder_ / "NoHay"), "");
  // Without arguments both text and title become a single dot.
  MSGDEBUG();
  MSGDEBUG("texto", "título");
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].text, ".");
  EXPECT_EQ(boxes_.shown()[0].title, ".");
  EXPECT_EQ(boxes_.shown()[1].kind, kit::BoxKind::Info);
  EXPECT_EQ(boxes_.shown()[1].title, "título");
}

}  // namespace
}  // namespace base
