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
  // The bytes the disk's files take now, as the system counts them.
  int64_t Used() const {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!GetDiskFreeSpaceExA((folder_ + "\\").c_str(), &available, &total, &free)) return -1;
    return static_cast<int64_t>(total.QuadPart - free.QuadPart);
  }

 private:
  std::string work_, folder_;
  bool mounted_ = false;
};

// The destination "DEST" built below `root`, with the programs of `programs` in its EXE folder.
RunLayout PlaceDestination(const std::string& origin, const std::string& root,
                           const std::string& programs) {
  const RunLayout layout{origin, root + "\\DEST"};
  install_builder::Build(install_builder::NamedInstallation("DEST"), layout.destination);
  for (const char* file : {"Brelko.exe", "Tamblor.exe", "Actualiza.ini"}) {
    EXPECT_TRUE(xb::CopyFileTo(programs + "\\" + file, layout.destination + "\\EXE\\" + file));
  }
  return layout;
}

TEST(SmallDestinationDisk, ARunThatFindsNoRoomStopsWithOneBoxNamingTheFile) {
  base::testing::ScratchFolder folder;
  if (support::UnixPathOf(folder.path()).empty())
    GTEST_SKIP() << "not under wine: no tmpfs to mount";
  // The origin, and a destination whose EXE folder holds the programs as a run needs them.
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string programs = layout.destination + "\\EXE";
  // The room a whole run needs: what the disk's files take before and after an unhindered run
  // on a disk of the same kind.
  int64_t before = 0, needed = 0;
  {
    const SmallDisk roomy(folder.path(), folder.path() + "\\roomy", 512 * 1024);
    if (!roomy.mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    const RunLayout measured = PlaceDestination(layout.origin, folder.path() + "\\roomy", programs);
    before = roomy.Used();
    const AttendedRun whole = RunBrelkoChecked(measured);
    ASSERT_EQ(whole.boxes, (std::vector<std::string>{kCompleted}));
    needed = roomy.Used() - before;
  }
  ASSERT_GT(before, 0);
  ASSERT_GT(needed, 0);

  // Where the room ends decides how the write that finds none fails: one that finds no page left
  // is told as a full disk (112), one that fits in part as another code (87 under wine). So
  // each share is tried with a few pages more as well.
  for (const int percent : {30, 60, 95}) {
    for (const int more : {0, 12, 24, 36}) {
      SCOPED_TRACE(std::to_string(percent) + " % and " + std::to_string(more) + " KiB");
      const std::string small =
          folder.path() + "\\small" + std::to_string(percent) + "_" + std::to_string(more);
      const SmallDisk disk(folder.path(), small, (before + needed * percent / 100) / 1024 + more);
      ASSERT_TRUE(disk.mounted());
      const RunLayout tight = PlaceDestination(layout.origin, small, programs);
      const AttendedRun run = RunBrelkoChecked(tight);
      EXPECT_FALSE(xb::FileExists(tight.destination + "\\EXE\\Correcto.txt"));
      ASSERT_EQ(run.boxes.size(), 1u) << ::testing::PrintToString(run.boxes);
      const std::string& box = run.boxes[0];
      // "El disco ... está lleno: no se ha podido escribir <file>", or "No se ha podido escribir
      // <file> (error <code> del sistema)".
      const std::string named = "o se ha podido escribir " + tight.destination + "\\";
      EXPECT_NE(box.find(named), std::string::npos) << box;
      EXPECT_NE(box.find("no se ha marcado la instalación como actualizada"), std::string::npos)
          << box;
      EXPECT_EQ(box.find("Error DOS"), std::string::npos) << box;
    }
  }
}

}  // namespace
}  // namespace end_to_end
