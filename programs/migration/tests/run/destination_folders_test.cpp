// The destination's old company folders: set aside under "_" names, or removed with "/D" (only
// DBF + two characters, through the file API).
#include <gtest/gtest.h>

#include "migration/destination_folders.h"
#include "migration_test.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

using testing::MigrationTest;

class DestinationFoldersTest : public MigrationTest {
 protected:
  DestinationFoldersTest() {
    root_ = folder_ / "dest";
    State().destination_root = root_;
    WriteFile(root_ + "\\DBF\\Empresa.dbf");
    WriteFile(root_ + "\\DBF01\\Clientes.dbf", "company 1");
    WriteFile(root_ + "\\_DBF01\\Clientes.dbf", "an older set-aside");
    WriteFile(root_ + "\\DBF07\\Clientes.dbf", "company 7");
    WriteFile(root_ + "\\DBFOLD\\Clientes.dbf", "a user's own folder");
    WriteFile(root_ + "\\DBFNOTES.TXT", "notes");
    WriteFile(root_ + "\\DBF02", "a file named like a company folder");
    WriteFile(root_ + "\\EXE\\Brelko.exe");
  }
  std::string root_;
};

TEST(DestinationFolderRules, WhichEntriesAreSetAsideOrRemoved) {
  struct Case {
    const char* name;
    bool aside;
    bool removed;
  };
  const Case cases[] = {
      {"DBF", false, false},    {"DBF0", false, false},   {"DBF01", true, true},
      {"dbf07", true, true},    {"DBF1A", true, true},    {"DBF123", true, false},
      {"DBFOLD", true, false},  {"_DBF01", false, false}, {"DBFNOTES.TXT", true, false},
      {"XDBF01", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetAsideEntry(c.name), c.aside) << c.name;
    EXPECT_EQ(RemovedCompanyFolder(c.name), c.removed) << c.name;
  }
}

TEST_F(DestinationFoldersTest, SetAsideTakesTheFirstFreeUnderscoreName) {
  RENOMBRADIRECTORIOSDESTINO();
  EXPECT_EQ(ReadFile(root_ + "\\__DBF01\\Clientes.dbf"), "company 1");
  EXPECT_EQ(ReadFile(root_ + "\\_DBF01\\Clientes.dbf"), "an older set-aside");
  EXPECT_EQ(ReadFile(root_ + "\\_DBF07\\Clientes.dbf"), "company 7");
  EXPECT_EQ(ReadFile(root_ + "\\_DBFOLD\\Clientes.dbf"), "a user's own folder");
  EXPECT_EQ(ReadFile(root_ + "\\_DBFNOTES.TXT"), "notes");
  EXPECT_TRUE(xb::FileExists(root_ + "\\DBF\\Empresa.dbf"));
  EXPECT_FALSE(xb::FolderExists(root_ + "\\DBF01"));
  EXPECT_FALSE(xb::FolderExists(root_ + "\\DBF07"));
  EXPECT_TRUE(SkippedSteps().empty());
}

// A company folder set aside loses what a stopped run's copy left in it and in its picture
// folders (the data core's temporary names), and nothing else.
TEST_F(DestinationFoldersTest, SettingAsideRemovesTheLeftoversOfAStoppedCopy) {
  const std::vector<std::string> leftovers = {"~xb0123ABCD.tmp", "BMP\\~xb89abcdef.TMP",
                                              "F64\\~cdx00FF00FF.tmp"};
  const std::vector<std::string> kept = {"Clientes.dbf", "~xbNOTOURS.tmp", "BMP\\Logo.bmp",
                                         "Images\\~xb0123ABCD.jpg"};
  for (const std::string& file : leftovers) WriteFile(root_ + "\\DBF01\\" + file);
  for (const std::string& file : kept) {
    if (!xb::FileExists(root_ + "\\DBF01\\" + file)) WriteFile(root_ + "\\DBF01\\" + file);
  }
  RENOMBRADIRECTORIOSDESTINO();
  for (const std::string& file : leftovers) {
    EXPECT_FALSE(xb::FileExists(root_ + "\\__DBF01\\" + file)) << file;
  }
  for (const std::string& file : kept) {
    EXPECT_TRUE(xb::FileExists(root_ + "\\__DBF01\\" + file)) << file;
  }
  EXPECT_EQ(ReadFile(root_ + "\\__DBF01\\Clientes.dbf"), "company 1");
  EXPECT_TRUE(SkippedSteps().empty());
}

TEST_F(DestinationFoldersTest, RemovalTakesOnlyCompanyFoldersAndNoBatchFile) {
  BORRAREMPRESASDESTINO();
  EXPECT_FALSE(xb::FolderExists(root_ + "\\DBF01"));
  EXPECT_FALSE(xb::FolderExists(root_ + "\\DBF07"));
  EXPECT_EQ(ReadFile(root_ + "\\DBFOLD\\Clientes.dbf"), "a user's own folder");
  EXPECT_EQ(ReadFile(root_ + "\\_DBF01\\Clientes.dbf"), "an older set-aside");
  EXPECT_EQ(ReadFile(root_ + "\\DBF02"), "a file named like a company folder");
  EXPECT_EQ(ReadFile(root_ + "\\DBFNOTES.TXT"), "notes");
  EXPECT_TRUE(xb::FileExists(root_ + "\\DBF\\Empresa.dbf"));
  EXPECT_FALSE(xb::FileExists("delete.bat"));
  EXPECT_TRUE(services_.started.empty()) << "no program is started to remove folders";
}

// The origin kept inside the destination root is only ever read: the folder that is the origin, or
// holds it, is neither set aside nor removed (its name compared without regard to case).
TEST_F(DestinationFoldersTest, AFolderThatIsOrHoldsTheOriginIsLeftAlone) {
  const auto dbf07 = Fingerprint(root_ + "\\DBF07");
  State().origin_root = root_ + "\\dbf07";
  RENOMBRADIRECTORIOSDESTINO();
  EXPECT_EQ(Fingerprint(root_ + "\\DBF07"), dbf07);
  EXPECT_FALSE(xb::FolderExists(root_ + "\\_DBF07"));
  EXPECT_TRUE(xb::FolderExists(root_ + "\\__DBF01")) << "the others are set aside";

  const auto dbf01 = Fingerprint(root_ + "\\__DBF01");
  ASSERT_TRUE(xb::RenameFile(root_ + "\\__DBF01", root_ + "\\DBF01"));
  State().origin_root = root_ + "\\DBF01\\Wendric2012";
  BORRAREMPRESASDESTINO();
  EXPECT_EQ(Fingerprint(root_ + "\\DBF01"), dbf01);
  EXPECT_FALSE(xb::FolderExists(root_ + "\\DBF07")) << "the others are removed";
  EXPECT_TRUE(SkippedSteps().empty());
}

// The folder is compared as a full path in capitals without its trailing separators: the origin
// itself or a folder above it, however typed, holds it; a sibling with a longer name does not.
TEST_F(DestinationFoldersTest, HoldsOriginComparesFullPathsWithoutTrailingSeparators) {
  State().origin_root = root_ + "\\DBF07\\";
  struct Case {
    std::string folder;
    bool holds;
  };
  const Case cases[] = {
      {root_ + "\\DBF07", true},
      {root_ + "\\dbf07\\", true},
      {root_ + "\\DBF07\\\\", true},
      {root_ + "/DBF07/", true},
      {root_ + "\\DBF07\\..\\DBF07", true},
      {root_, true},
      {root_ + "\\", true},
      {root_ + "\\DBF0", false},
      {root_ + "\\DBF07X", false},
      {root_ + "\\DBF07\\Sub", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HoldsOrigin(c.folder), c.holds) << c.folder;
  State().origin_root.clear();
  EXPECT_FALSE(HoldsOrigin(root_ + "\\DBF07")) << "no origin, nothing held";
}

// At a drive root or a network share the root keeps (or is given) its separator: a folder there
// that holds the origin is still seen to hold it, and a root is compared as itself.
using HoldsOriginAtRoots = MigrationTest;

TEST_F(HoldsOriginAtRoots, ComparesDriveAndShareRootsAsFolders) {
  struct Case {
    const char* origin;
    const char* folder;
    bool holds;
  };
  const Case cases[] = {
      {"C:\\DBF07", "C:\\", true},
      {"C:\\DBF07", "c:\\", true},
      {"C:\\DBF07\\Wendric2012", "C:\\", true},
      {"C:\\DBF07", "C:\\DBF07", true},
      {"C:\\DBF07", "C:\\\\DBF07", true},
      {"C:\\", "C:\\", true},
      {"C:\\", "C:\\DBF07", false},
      {"C:\\DBF070", "C:\\DBF07", false},
      {"D:\\DBF07", "C:\\", false},
      {"D:\\Wendric\\DBF07", "D:\\Wendric", true},
      {"D:\\Wendric\\DBF07", "D:\\Wendric\\", true},
      {"\\\\server\\share\\DBF07", "\\\\server\\share", true},
      {"\\\\server\\share\\DBF07", "\\\\SERVER\\share\\", true},
      {"\\\\server\\share\\DBF07", "\\\\server\\share\\DBF0", false},
      {"\\\\server\\share\\DBF07", "\\\\server\\other", false},
  };
  for (const Case& c : cases) {
    State().origin_root = c.origin;
    EXPECT_EQ(HoldsOrigin(c.folder), c.holds) << c.origin << " in " << c.folder;
  }
}

}  // namespace
}  // namespace migration
