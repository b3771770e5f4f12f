// The dashboard layouts and icons the origin's users made, carried into the destination.
#include <gtest/gtest.h>

#include "migration/dashboard_files.h"
#include "migration_test.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

using testing::MigrationTest;

// Fills an origin with layouts and icons, runs ACTUALIZADASHBOARD and checks which names reach the
// same relative folders of the destination. The second test leaves the layouts out and expects no
// dashboard folder at all.
TEST_F(MigrationTest, DashboardLayoutsAndIconsAreCarriedOver) {
  const std::string origin = folder_ / "origin", dest = folder_ / "dest";
  State().origin_root = origin;
  State().destination_root = dest;
  const std::string area = "\\EXE\\DashBoard\\UI\\WorkingArea\\";
  struct Case {
    const char* name;
    bool carried;
  };
  // The carried names differ in prefix, letter case and the text after the shell's name; each
  // refused one breaks a single condition, such as another prefix or extension.
  const Case cases[] = {
      {"WENDRIC.WorkingAreaShell01.xml", true},     {"jorvel.workingareashell_ventas.xml", true},
      {"WENDRIC.WorkingAreaShell.xml", false},  // the delivered shell itself
      {"JORVEL.WorkingAreaShell_Shell.xml", false}, {"Otro.WorkingAreaShell01.xml", false},
      {"WENDRIC.WorkingAreaShell01.txt", false},
  };
  for (const Case& c : cases) WriteFile(origin + area + c.name, c.name);
  WriteFile(origin + "\\EXE\\DashBoard\\Iconos\\icono1.tmp", "icon");
  WriteFile(origin + "\\EXE\\DashBoard\\Iconos\\icono1.bmp", "not an icon file");

  ACTUALIZADASHBOARD();

  for (const Case& c : cases) {
    EXPECT_EQ(xb::FileExists(dest + area + c.name), c.carried) << c.name;
  }
  EXPECT_EQ(ReadFile(dest + "\\EXE\\DashBoard\\Iconos\\icono1.tmp"), "icon");
  EXPECT_FALSE(xb::FileExists(dest + "\\EXE\\DashBoard\\Iconos\\icono1.bmp"));
}

TEST_F(MigrationTest, NoDashboardFolderNoDashboardFiles) {
  State().origin_root = folder_ / "origin";
  State().destination_root = folder_ / "dest";
  // The / operator binds tighter than +, so the text is appended to the joined path.
  WriteFile(folder_ / "origin" + "\\EXE\\DashBoard\\Iconos\\icono1.tmp", "icon");
  ACTUALIZADASHBOARD();
  // The same icon is carried when the origin has layouts; without them not even an empty folder is
  // made.
  EXPECT_FALSE(xb::FolderExists(folder_ / "dest" + "\\EXE\\DashBoard"));
}

}  // namespace
}  // namespace migration
