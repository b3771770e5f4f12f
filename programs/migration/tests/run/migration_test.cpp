/*
 * Sets up and clears the surroundings in which the migration's run tests work. The process-wide
 * state, skipped steps and catalogue are emptied before and after a test, so one test leaves
 * nothing to the next. Named installations are built once per process, and Install copies them
 * into the scratch folder, where a test may change them freely. Install then moves the current
 * folder and sets the run's roots, and the installation fixture's destructor moves the folder
 * back.
 */
#include "migration_test.h"

#include <windows.h>

#include "base/program_settings.h"
#include "install_builder/builder.h"
#include "kit/ini_file.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"

namespace migration::testing {

MigrationTest::MigrationTest() : previous_collation_(xb::settings::CollationName()) {
  (void)xb::settings::SetCollationName("ESWIN");  // as the program selects it at start
  ResetState();
  ClearSkippedSteps();
  SetCatalogue({});
  SetProgressSink(&sink_);
}

MigrationTest::~MigrationTest() {
  // The sink is a member, destroyed after this body, so the pointer to it is withdrawn first.
  SetProgressSink(nullptr);
  SetCatalogue({});
  ClearSkippedSteps();
  ResetState();
  (void)xb::settings::SetCollationName(previous_collation_);
}

void MigrationTest::WriteFile(const std::string& path, const std::string& contents) {
  const size_t slash = path.find_last_of('\\');
  if (slash != std::string::npos) {
    ASSERT_TRUE(xb::MakeFolders(path.substr(0, slash)).ok()) << path;
  }
  ASSERT_TRUE(xb::WriteWholeFile(path, contents).ok()) << path;
}

std::string MigrationTest::ReadFile(const std::string& path) {
  std::string contents;
  (void)xb::ReadWholeFile(path, &contents);
  return contents;
}

// Walks the tree with a stack of relative folders, "" being the root. A folder DBF is pushed as
// "DBF\", so its file Menu.dbf gets the key "DBF\Menu.dbf". Folders get no entry, so an added
// empty folder does not show in a comparison.
std::map<std::string, std::string> MigrationTest::Fingerprint(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    const std::string relative = pending.back();
    pending.pop_back();
    std::vector<xb::DirEntry> entries;
    (void)xb::ListDirectory(folder + "\\" + relative, &entries,
                            {.files = true, .folders = true, .hidden = true});
    for (const xb::DirEntry& entry : entries) {
      const std::string path = relative + entry.name;
      if (entry.folder) {
        pending.push_back(path + "\\");
      } else {
        files[path] = ReadFile(folder + "\\" + path);
      }
    }
  }
  return files;
}

const std::string& MigrationTest::Built(const std::string& name) {
  static std::map<std::string, std::string> built;
  auto found = built.find(name);
  if (found != built.end()) return found->second;
  const std::string root = xb::TempFolder() + "\\migration_" + name;
  (void)xb::RemoveTree(root);
  install_builder::Build(install_builder::NamedInstallation(name), root);
  // Recorded only once the build has returned. The reference stays valid while other names are
  // added, because std::map does not move its elements.
  return built[name] = root;
}

void MigrationTest::CopyTree(const std::string& from, const std::string& to) {
  ASSERT_TRUE(xb::MakeFolders(to).ok());
  std::vector<xb::DirEntry> entries;
  (void)xb::ListDirectory(from + "\\", &entries, {.files = true, .folders = true, .hidden = true});
  for (const xb::DirEntry& entry : entries) {
    if (entry.folder) {
      CopyTree(from + "\\" + entry.name, to + "\\" + entry.name);
    } else {
      // The system's copy: a fixture needs no copy committed to the disk file by file.
      ASSERT_TRUE(
          CopyFileA((from + "\\" + entry.name).c_str(), (to + "\\" + entry.name).c_str(), FALSE));
    }
  }
}

std::vector<std::string> MigrationTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const kit::BoxRequest& box : boxes_.shown()) texts.push_back(box.text);
  return texts;
}

InstallationTest::InstallationTest() : previous_folder_(xb::CurrentFolder()) {
  const std::string settings = folder_ / "Actualiza.ini";
  const kit::TIni ini(settings);
  // EXPECT and not ASSERT: a constructor cannot use the return that ASSERT makes.
  EXPECT_TRUE(ini.Set("Ajustes", "ServidorFtp", "ftp.wendric.test"));
  EXPECT_TRUE(ini.Set("Ajustes", "ClaveEmpresa", "K3y#Emp0%1"));
  // The users' password key of a test installation (older origins' users are written anew).
  EXPECT_TRUE(ini.Set("Ajustes", "ClaveUsuarios", "Clave de prueba de 30 letras.."));
  base::UseProgramSettingsFile(settings);
}

InstallationTest::~InstallationTest() {
  // Open tables and a current folder inside the scratch folder can both keep Windows from deleting
  // it, so they are let go before the base destructors run.
  xb::Areas().CloseAll();
  (void)xb::SetCurrentFolder(previous_folder_);
  base::UseProgramSettingsFile(std::nullopt);
}

void InstallationTest::Install(const std::string& origin_name) {
  dest_ = folder_ / "dest";
  CopyTree(Built("DEST"), dest_);
  // Without an origin, origin_ stays empty and so does the run's origin root.
  if (!origin_name.empty()) {
    origin_ = folder_ / "origin";
    CopyTree(Built(origin_name), origin_);
    origin_before_ = Fingerprint(origin_);
  }
  ASSERT_TRUE(xb::SetCurrentFolder(dest_ + "\\EXE").ok());  // where Brelko.exe runs
  State().destination_root = dest_;
  State().origin_root = origin_;
}

}  // namespace migration::testing
