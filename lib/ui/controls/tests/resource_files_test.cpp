// Data resources to temporary files: the bytes, the name and extension, a stale target of the
// same name, a missing resource and a rename that cannot be done.
#include <gtest/gtest.h>

#include <windows.h>

#include "controls/resource_files.h"
#include "xbase/file_services.h"

namespace {

// The first two ids must exist as data resources in the test program, and 19989 must stay unused,
// because the missing-resource cases depend on it.
constexpr int kPageResource = 19990;
constexpr int kBinaryResource = 19991;
constexpr int kMissingResource = 19989;

// A failed read is reported but does not stop the test; the caller then compares whatever was
// read.
std::string ReadFileBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(xb::ReadWholeFile(path, &bytes).ok()) << path;
  return bytes;
}

std::string Lower(std::string text) {
  // The step through unsigned char is needed because tolower is undefined for negative values,
  // which accented letters would give.
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(ResourceFilesTest, ResourceBytes) {
  // A data resource keeps the script's own bytes (UTF-8), unconverted.
  EXPECT_EQ(controls::GetRcDataEx(kPageResource), "<html>P\xC3\xA1gina de prueba</html>");
  // The length is given because the bytes hold zeros; without it the string would end at the first
  // one and be empty.
  EXPECT_EQ(controls::GetRcDataEx(kBinaryResource), std::string("\x00\x01\x02\x03\x04\x00", 6));
  EXPECT_EQ(controls::GetRcDataEx(kMissingResource), "");
}

TEST(ResourceFilesTest, ResourceBytesOfALibraryByName) {
  // The test program's own file, loaded by name as a library, holds the same resources.
  char self[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
  struct Case {
    std::string library;
    int id;
    std::string bytes;
  };
  const Case cases[] = {
      {self, kPageResource, controls::GetRcDataEx(kPageResource)},
      {self, kBinaryResource, std::string("\x00\x01\x02\x03\x04\x00", 6)},
      {self, kMissingResource, ""},
      {"no_existe_esta_biblioteca.dll", kPageResource, ""},
  };
  // A missing resource and a library that cannot be loaded both answer empty bytes.
  for (const Case& c : cases) {
    EXPECT_EQ(controls::GetRcDataExFrom(c.library, c.id), c.bytes) << c.library << " " << c.id;
  }
  // Without this the first case would also pass if both calls had answered nothing.
  EXPECT_FALSE(controls::GetRcDataEx(kPageResource).empty());
}

TEST(ResourceFilesTest, ExtractsIntoTheTemporaryFolder) {
  struct Case {
    int id;
    const char* extension;
    std::string bytes;
  };
  // A missing resource still produces a file, with nothing in it.
  const Case cases[] = {
      {kPageResource, "html", controls::GetRcDataEx(kPageResource)},
      {kBinaryResource, "", controls::GetRcDataEx(kBinaryResource)},
      {kMissingResource, "html", ""},
  };
  const std::string folder = Lower(xb::TempFolder());
  for (const Case& c : cases) {
    const std::string name = controls::CExtractFileTmp(c.id, c.extension);
    ASSERT_FALSE(name.empty()) << c.id;
    // An empty extension keeps the temporary file's own ".tmp".
    const std::string ending = std::string(".") + (*c.extension ? c.extension : "tmp");
    EXPECT_EQ(Lower(name.substr(name.size() - ending.size())), ending) << name;
    EXPECT_EQ(Lower(name).rfind(folder, 0), 0u) << name << " not in " << folder;
    EXPECT_EQ(name.substr(name.find_last_of('\\') + 1, 3), "TMP") << name;
    EXPECT_EQ(ReadFileBytes(name), c.bytes) << name;
    // With another extension the file has been renamed, so nothing may remain under its first
    // name.
    if (*c.extension) {
      const std::string temporary = name.substr(0, name.size() - ending.size()) + ".tmp";
      EXPECT_FALSE(xb::FileExists(temporary)) << temporary;
    }
    (void)xb::EraseFile(name);
  }
  // Two extractions answer two different files.
  const std::string one = controls::CExtractFileTmp(kPageResource, "html");
  // The first file still exists at this point, so the second call has to find another name.
  const std::string two = controls::CExtractFileTmp(kPageResource, "html");
  EXPECT_NE(one, two);
  (void)xb::EraseFile(one);
  (void)xb::EraseFile(two);
}

TEST(ResourceFilesTest, StaleTargetIsReplacedAndAFailedRenameLeavesNothing) {
  const std::string temporary = controls::GetTempFileNameTmp();
  ASSERT_FALSE(temporary.empty());
  // Cuts off the four characters of ".tmp" to get the name that the renamed file will have.
  const std::string stem = temporary.substr(0, temporary.size() - 4);
  // The target already exists, so a plain rename would fail; the old page has to make way for the
  // new bytes.
  ASSERT_TRUE(xb::WriteWholeFile(stem + ".html", "stale page of an earlier run").ok());
  EXPECT_EQ(controls::ExtractResourceInto(kPageResource, temporary, "html"), stem + ".html");
  EXPECT_EQ(ReadFileBytes(stem + ".html"), controls::GetRcDataEx(kPageResource));
  EXPECT_FALSE(xb::FileExists(temporary));
  (void)xb::EraseFile(stem + ".html");

  // A folder under the target name can be neither erased nor replaced.
  const std::string again = controls::GetTempFileNameTmp();
  const std::string blocked = again.substr(0, again.size() - 4) + ".html";
  ASSERT_TRUE(xb::MakeFolder(blocked).ok());
  // The failure is told by an empty name. The temporary file is removed as well, and the folder in
  // the way is left as it was.
  EXPECT_EQ(controls::ExtractResourceInto(kPageResource, again, "html"), "");
  EXPECT_FALSE(xb::FileExists(again));
  EXPECT_TRUE(xb::FolderExists(blocked));
  (void)xb::RemoveFolder(blocked);
}

}  // namespace
