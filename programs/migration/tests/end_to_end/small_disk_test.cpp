// Brelko with its destination on a real disk too small for the run: a size-limited tmpfs mounted
// for the test (wine answers a plain write there with 112, and some index writes with 87). At 30,
// 60 and 95 % of the room a whole run needs, the run stops at the write that failed with the one
// Spanish box naming the file (Tamblor, which would say its own, is not started), writes no
// marker and shows no runtime error window. The test mounts through the system's own mount (wine
// runs the Unix shell for it); where that is not allowed (not under wine, not root, no tmpfs) it
// is skipped.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "checked_run.h"
#include "install_builder/builder.h"
#include "support/program_texts.h"
#include "support/test_printers.h"
#include "xbase/file_services.h"

namespace end_to_end {
namespace {

// Runs one line of the Unix shell (wine starts Unix programs as it starts its own); its exit
// status, -1 when it could not be run or did not end within a minute.
int RunShell(const std::string& folder, const std::string& line) {
  const std::string script = folder + "\\shell.sh", status = folder + "\\shell.status";
  (void)xb::EraseFile(status);
  const std::string unix_status = support::UnixPathOf(status),
                    unix_script = support::UnixPathOf(script);
  if (unix_status.empty() || unix_script.empty()) return -1;
  if (!xb::WriteWholeFile(script, line + "\necho $? > '" + unix_status + "'\n")) return -1;
  std::string command = "Z:\\bin\\sh " + unix_script;
  STARTUPINFOA startup{.cb = sizeof(STARTUPINFOA)};
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::string text;
  for (int i = 0; i < 600 && !xb::ReadWholeFile(status, &text); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  (void)xb::EraseFile(script);
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return -1;
  return std::stoi(text);
}

// A tmpfs of `kib` KiB mounted on a new folder while it lives.
class SmallDisk {
 public:
  SmallDisk(const std::string& work, const std::string& folder, int64_t kib)
      : work_(work), folder_(folder) {
    if (!xb::MakeFolders(folder_)) return;
    const std::string unix_folder = support::UnixPathOf(folder_);
    if (unix_folder.empty()) return;
    mounted_ = RunShell(work_, "mount -t tmpfs -o size=" + std::to_string(kib) + "k tmpfs '" +
                                   unix_folder + "' 2>/dev/null") == 0;
  }
  ~SmallDisk() {
    if (mounted_) (void)RunShell(work_, "umount '" + support::UnixPathOf(folder_) + "'");
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string work_, folder_;
  bool mounted_ = false;
};

// What the files below the root take on a disk that gives whole 4 KiB pages.
int64_t Room(const std::string& root) {
  int64_t bytes = 0;
  std::vector<xb::DirEntry> entries;
  if (!xb::ListDirectory(root + "\\", &entries, {.files = true, .folders = true}).ok()) return 0;
  for (const xb::DirEntry& entry : entries) {
    bytes += entry.folder ? 4096 + Room(root + "\\" + entry.name)
                          : (static_cast<int64_t>(entry.size) + 4095) / 4096 * 4096;
  }
  return bytes;
}

TEST(SmallDestinationDisk, ARunThatFindsNoRoomStopsWithOneBoxNamingTheFile) {
  base::testing::ScratchFolder folder;
  if (support::UnixPathOf(folder.path()).empty())
    GTEST_SKIP() << "not under wine: no tmpfs to mount";
  {
    const SmallDisk probe(folder.path(), folder.path() + "\\probe", 64);
    if (!probe.mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
  }
  // The room a whole run needs: the destination before and after an unhindered run.
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string programs = folder.path() + "\\programs";
  ASSERT_TRUE(xb::MakeFolders(programs));
  for (const char* file : {"Brelko.exe", "Tamblor.exe", "Actualiza.ini"}) {
    ASSERT_TRUE(xb::CopyFileTo(layout.destination + "\\EXE\\" + file, programs + "\\" + file));
  }
  const int64_t before = Room(layout.destination);
  const AttendedRun whole = RunBrelkoChecked(layout);
  ASSERT_EQ(whole.boxes, (std::vector<std::string>{kCompleted}));
  const int64_t needed = Room(layout.destination) - before;
  ASSERT_GT(needed, 0);

  for (const int percent : {30, 60, 95}) {
    SCOPED_TRACE(std::to_string(percent) + " %");
    const std::string small = folder.path() + "\\small" + std::to_string(percent);
    const SmallDisk disk(folder.path(), small, (before + needed * percent / 100) / 1024);
    ASSERT_TRUE(disk.mounted());
    const RunLayout tight{layout.origin, small + "\\DEST"};
    install_builder::Build(install_builder::NamedInstallation("DEST"), tight.destination);
    for (const char* file : {"Brelko.exe", "Tamblor.exe", "Actualiza.ini"}) {
      ASSERT_TRUE(xb::CopyFileTo(programs + "\\" + file, tight.destination + "\\EXE\\" + file));
    }

    const AttendedRun run = RunBrelkoChecked(tight);
    EXPECT_FALSE(xb::FileExists(tight.destination + "\\EXE\\Correcto.txt"));
    ASSERT_EQ(run.boxes.size(), 1u) << ::testing::PrintToString(run.boxes);
    const std::string& box = run.boxes[0];
    const std::string named = "no se ha podido escribir " + tight.destination + "\\";
    EXPECT_NE(box.find(named), std::string::npos) << box;
    EXPECT_NE(box.find("no se ha marcado la instalación como actualizada"), std::string::npos)
        << box;
    EXPECT_EQ(box.find("Error DOS"), std::string::npos) << box;
  }
}

}  // namespace
}  // namespace end_to_end
