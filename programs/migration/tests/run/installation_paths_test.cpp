// Paths below an installation root: a normal root gives exactly the paths glued by hand before
// ("D:\W" + "\DBF\"), a drive root gives one separator after the drive, not two.
#include "migration/installation_paths.h"

#include <gtest/gtest.h>

#include "migration/origin_grading.h"

namespace migration {
namespace {

TEST(InstallationPaths, FoldersAndVersionTablesBelowARoot) {
  struct Case {
    const char* root;
    const char* dbf;      // FolderBelow(root, "DBF")
    const char* version;  // VersionTableFile(root, "\DBF\Version.Dbf")
  };
  const Case cases[] = {
      {"D:\\W", "D:\\W\\DBF\\", "D:\\W\\DBF\\Version.Dbf"},
      {"D:\\Programas\\Wendric 2012", "D:\\Programas\\Wendric 2012\\DBF\\",
       "D:\\Programas\\Wendric 2012\\DBF\\Version.Dbf"},
      {"C:\\", "C:\\DBF\\", "C:\\DBF\\Version.Dbf"},
      {"\\\\server\\share\\W", "\\\\server\\share\\W\\DBF\\",
       "\\\\server\\share\\W\\DBF\\Version.Dbf"},
      {".", ".\\DBF\\", ".\\DBF\\Version.Dbf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderBelow(c.root, "DBF"), c.dbf) << c.root;
    EXPECT_EQ(VersionTableFile(c.root, "\\DBF\\Version.Dbf"), c.version) << c.root;
  }
  EXPECT_EQ(FolderBelow("C:\\", "EXE\\DashBoard\\Iconos"), "C:\\EXE\\DashBoard\\Iconos\\");
  EXPECT_EQ(VersionTableFile("D:\\W", "DBF\\Version.Dbf"), "D:\\W\\DBF\\Version.Dbf")
      << "a table given without its leading separator";
}

}  // namespace
}  // namespace migration
