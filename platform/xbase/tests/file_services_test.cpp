// File and folder services: listings with wildcards, sizes and dates; copy, rename and erase
// with the OS codes the xBase family reports; whole-file I/O; folders; names found without
// regard to case and "\" paths on every build.
#include "xbase/file_services.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#endif

#include "fault_file_system.h"
#include "file_test_folder.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_system.h"

namespace xb {
namespace {

using file_test::ReadAll;
using file_test::ScratchFolder;

std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) names.push_back(entry.name);
  return names;
}

std::vector<std::string> List(const std::string& pattern, const ListOptions& options = {}) {
  std::vector<DirEntry> entries;
  EXPECT_TRUE(ListDirectory(pattern, &entries, options)) << pattern << " code " << LastOsError();
  return Names(entries);
}

void MakeReadOnly(const std::string& path) {
#ifdef _WIN32
  ASSERT_EQ(_chmod(path.c_str(), _S_IREAD), 0);
#else
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
#endif
}

class FileServicesTest : public ::testing::Test {
 protected:
  ScratchFolder dir_;
};

TEST_F(FileServicesTest, ListsByWildcardWithoutRegardToCase) {
  dir_.Write("EMPRESA.DBF", "1234");
  dir_.Write("Clientes.dbf", "12");
  dir_.Write("notas.dbfx", "x");
  dir_.Write("GESPRN01.DBF", "");
  dir_.Write("gesprn02.Dbf", "");
  dir_.Write("README", "r");
  ASSERT_TRUE(MakeFolder(dir_ / "DBF01"));
  ASSERT_TRUE(MakeFolder(dir_ / "dbf02"));
  ASSERT_TRUE(MakeFolder(dir_ / "DBF"));
  ASSERT_TRUE(MakeFolder(dir_ / "DBF123"));
  const std::string folder = dir_.path() + kPathSeparator;

  EXPECT_EQ(List(dir_ / "*.dbf"), (std::vector<std::string>{"Clientes.dbf", "EMPRESA.DBF",
                                                            "GESPRN01.DBF", "gesprn02.Dbf"}));
  EXPECT_EQ(List(dir_ / "GESPRN*.DBF"), (std::vector<std::string>{"GESPRN01.DBF", "gesprn02.Dbf"}));
  EXPECT_EQ(List(dir_ / "DBF??", {.files = false, .folders = true}),
            (std::vector<std::string>{"DBF01", "dbf02"}));
  EXPECT_EQ(List(dir_ / "*.*").size(), 6u);  // files only: folders are asked for
  EXPECT_EQ(List(folder, {.files = true, .folders = true}).size(), 10u);
  EXPECT_TRUE(List(dir_ / "*.cdx").empty());
  EXPECT_EQ(List(dir_ / "empresa.dbf"), std::vector<std::string>{"EMPRESA.DBF"});
}

TEST_F(FileServicesTest, ListingGivesSizesDatesAndKinds) {
  dir_.Write("a.txt", std::string(1000, 'a'));
  ASSERT_TRUE(MakeFolder(dir_ / "Sub"));
  {
    FileHandle file;
    ASSERT_TRUE(file.Open(dir_ / "a.txt", {}));
    // 2012-06-12 09:05:31 local time.
    std::tm when = {};
    when.tm_year = 112;
    when.tm_mon = 5;
    when.tm_mday = 12;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 31;
    when.tm_isdst = -1;
    ASSERT_TRUE(file.SetModificationTime(static_cast<int64_t>(std::mktime(&when))));
  }
  std::vector<DirEntry> entries;
  ASSERT_TRUE(ListDirectory(dir_ / "*", &entries, {.files = true, .folders = true}));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a.txt");
  EXPECT_EQ(entries[0].size, 1000);
  EXPECT_FALSE(entries[0].folder);
  EXPECT_EQ(entries[0].date.DayNumber(), 2456091);  // 12 June 2012
  EXPECT_EQ(entries[0].time, "09:05:31");
  EXPECT_EQ(entries[1].name, "Sub");
  EXPECT_TRUE(entries[1].folder);
  EXPECT_EQ(entries[1].size, 0);

  DirEntry info;
  ASSERT_TRUE(GetFileInfo(dir_ / "A.TXT", &info));
  EXPECT_EQ(info.size, 1000);
  EXPECT_EQ(info.date, entries[0].date);
  EXPECT_EQ(info.time, "09:05:31");
}

TEST_F(FileServicesTest, MissingThingsAnswerTheirCodes) {
  dir_.Write("a.txt", "a");
  const std::string no_folder = dir_ / "nofolder";
  std::vector<DirEntry> entries;
  std::string contents;
  DirEntry info;
  FileHandle handle;
  struct Case {
    const char* what;
    OsStatus status;
    int code;
  };
  const Case cases[] = {
      {"list in missing folder", ListDirectory(PathJoin(no_folder, "*.dbf"), &entries),
       kOsPathNotFound},
      {"info of missing file", GetFileInfo(dir_ / "b.txt", &info), kOsFileNotFound},
      {"info in missing folder", GetFileInfo(PathJoin(no_folder, "b.txt"), &info), kOsPathNotFound},
      {"read missing file", ReadWholeFile(dir_ / "b.txt", &contents), kOsFileNotFound},
      {"read in missing folder", ReadWholeFile(PathJoin(no_folder, "b.txt"), &contents),
       kOsPathNotFound},
      {"open missing file", handle.Open(dir_ / "b.txt", {}), kOsFileNotFound},
      {"open in missing folder", handle.Open(PathJoin(no_folder, "b.txt"), {}), kOsPathNotFound},
      {"create in missing folder",
       handle.Open(PathJoin(no_folder, "b.txt"), {.disposition = FileDisposition::kCreateAlways}),
       kOsPathNotFound},
      {"open a folder", handle.Open(dir_.path(), {.access = FileAccess::kRead}), kOsAccessDenied},
      {"erase missing file", EraseFile(dir_ / "b.txt"), kOsFileNotFound},
      {"erase in missing folder", EraseFile(PathJoin(no_folder, "b.txt")), kOsPathNotFound},
      {"erase a folder", EraseFile(dir_.path()), kOsAccessDenied},
      {"rename missing file", RenameFile(dir_ / "b.txt", dir_ / "c.txt"), kOsFileNotFound},
      {"rename into missing folder", RenameFile(dir_ / "a.txt", PathJoin(no_folder, "a.txt")),
       kOsPathNotFound},
      {"copy missing file", CopyFileTo(dir_ / "b.txt", dir_ / "c.txt"), kOsFileNotFound},
      {"copy into missing folder", CopyFileTo(dir_ / "a.txt", PathJoin(no_folder, "a.txt")),
       kOsPathNotFound},
      {"write into missing folder", WriteWholeFile(PathJoin(no_folder, "a.txt"), "x"),
       kOsPathNotFound},
      {"make folder under missing folder", MakeFolder(PathJoin(no_folder, "x")), kOsPathNotFound},
      {"remove missing folder", RemoveFolder(no_folder), kOsFileNotFound},
      {"change to missing folder", SetCurrentFolder(PathJoin(no_folder, "x")), kOsPathNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status.code(), c.code) << c.what;
  }
  EXPECT_TRUE(FileExists(dir_ / "a.txt"));
  EXPECT_FALSE(FileExists(dir_ / "b.txt"));
  EXPECT_EQ(LastOsError(), kOsFileNotFound);
  EXPECT_FALSE(FileExists(dir_.path()));  // a folder is not a file
  EXPECT_TRUE(FolderExists(dir_.path()));
  EXPECT_FALSE(FolderExists(dir_ / "a.txt"));
  EXPECT_TRUE(FileExists(dir_ / "a.txt"));
  EXPECT_EQ(LastOsError(), kOsOk);
}

TEST_F(FileServicesTest, NamesAreFoundWithoutRegardToCaseAndWithBackslashes) {
  ASSERT_TRUE(MakeFolder(dir_ / "Dbf01"));
  dir_.Write(PathJoin("Dbf01", "Empresa.dbf"), "datos");
  // Windows paths as the product's tables hold them.
  const std::string windows_path = dir_.path() + "\\DBF01\\EMPRESA.DBF";
  EXPECT_TRUE(FileExists(windows_path));
  EXPECT_EQ(ReadAll(windows_path), "datos");
  FileHandle file;
  ASSERT_TRUE(file.Open(dir_.path() + "\\dbf01\\empresa.DBF", {.access = FileAccess::kRead}));
  ASSERT_TRUE(file.Close());
  // Opening an existing file under another spelling never makes a second one.
  ASSERT_TRUE(file.Open(windows_path, {.disposition = FileDisposition::kOpenAlways}));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(file.Open(windows_path, {.disposition = FileDisposition::kCreateNew}).code(),
            kOsFileExists);
  EXPECT_EQ(List(dir_.path() + "\\DBF01\\*.*"), std::vector<std::string>{"Empresa.dbf"});
  // A new name keeps the spelling it was given.
  ASSERT_TRUE(WriteWholeFile(dir_.path() + "\\DBF01\\NUEVA.DBF", "n"));
  EXPECT_EQ(List(dir_.path() + "\\dbf01\\*.dbf"),
            (std::vector<std::string>{"Empresa.dbf", "NUEVA.DBF"}));
  ASSERT_TRUE(EraseFile(dir_.path() + "\\DBF01\\nueva.dbf"));
  EXPECT_EQ(MakeFolder(dir_ / "DBF01").code(), kOsAlreadyExists);
}

TEST_F(FileServicesTest, CopyStreamsReplacesAndKeepsTheDate) {
  std::string big;
  for (int i = 0; i < 700000; ++i) big += static_cast<char>('A' + i % 23);
  const std::string from = dir_.Write("big.dbf", big);
  const std::string to = dir_.Write("copy.dbf", "old contents");
  {
    FileHandle file;
    ASSERT_TRUE(file.Open(from, {}));
    ASSERT_TRUE(file.SetModificationTime(1339491931));
  }
  ASSERT_TRUE(CopyFileTo(from, to));
  EXPECT_EQ(ReadAll(to), big);
  DirEntry info;
  ASSERT_TRUE(GetFileInfo(to, &info));
  EXPECT_EQ(info.modified, 1339491931);
  EXPECT_EQ(CopyFileTo(from, to, false).code(), kOsFileExists);
  EXPECT_EQ(ReadAll(to), big);
  // An empty source gives an empty copy.
  const std::string empty = dir_.Write("empty.dbf", "");
  ASSERT_TRUE(CopyFileTo(empty, to));
  EXPECT_EQ(ReadAll(to), "");
  EXPECT_EQ(List(dir_ / "*").size(), 3u);  // no temporary file left behind
}

TEST_F(FileServicesTest, FailedCopyLeavesTheTargetAsItWas) {
  const std::string from = dir_.Write("from.dbf", "new");
  const std::string to = dir_.Write("to.dbf", "old");
  {
    // The target open elsewhere: it cannot be replaced.
    FileHandle holder;
    ASSERT_TRUE(holder.Open(to, {.access = FileAccess::kRead, .share = FileShare::kDenyNone}));
    EXPECT_EQ(CopyFileTo(from, to).code(), kOsSharingViolation);
    EXPECT_EQ(ReadAll(to), "old");
  }
  {
    // The source opened exclusively elsewhere: it cannot be read.
    FileHandle holder;
    ASSERT_TRUE(holder.Open(from, {.share = FileShare::kDenyAll}));
    EXPECT_EQ(CopyFileTo(from, to).code(), kOsSharingViolation);
    EXPECT_EQ(ReadAll(to), "old");
  }
  // A copy onto itself never destroys the file.
  EXPECT_EQ(CopyFileTo(from, dir_.path() + "\\FROM.DBF").code(), kOsSharingViolation);
  EXPECT_EQ(ReadAll(from), "new");
  EXPECT_EQ(CopyFileTo(from, dir_.path()).code(), kOsAccessDenied);  // onto a folder
  MakeReadOnly(to);
  EXPECT_EQ(CopyFileTo(from, to).code(), kOsAccessDenied);
  EXPECT_EQ(WriteWholeFile(to, "new").code(), kOsAccessDenied);
  EXPECT_EQ(ReadAll(to), "old");
  EXPECT_EQ(List(dir_ / "*"), (std::vector<std::string>{"from.dbf", "to.dbf"}));
}

// What a copy or a whole-file write finds under the target's name, and what it must do there:
// a new name takes the file, a file is replaced only when the copy may overwrite it, and a folder
// or a read-only file never is. Nothing else is left in the folder.
TEST_F(FileServicesTest, CopiesAndWritesTreatEachKindOfTargetAsAsked) {
  enum class Target { kNone, kFile, kFileOtherCase, kFolder, kReadOnly };
  enum class Call { kCopy, kCopyNoOverwrite, kWrite };
  struct Case {
    const char* what;
    Target target;
    Call call;
    int code;
    const char* left;  // the target's contents afterwards ("" for a folder)
  };
  const Case cases[] = {
      {"copy to a new name", Target::kNone, Call::kCopy, kOsOk, "new"},
      {"copy without overwrite to a new name", Target::kNone, Call::kCopyNoOverwrite, kOsOk, "new"},
      {"write to a new name", Target::kNone, Call::kWrite, kOsOk, "new"},
      {"copy over a file", Target::kFile, Call::kCopy, kOsOk, "new"},
      {"copy without overwrite onto a file", Target::kFile, Call::kCopyNoOverwrite, kOsFileExists,
       "old"},
      {"write over a file", Target::kFile, Call::kWrite, kOsOk, "new"},
      {"copy over a file named in other case", Target::kFileOtherCase, Call::kCopy, kOsOk, "new"},
      {"copy without overwrite onto a file named in other case", Target::kFileOtherCase,
       Call::kCopyNoOverwrite, kOsFileExists, "old"},
      {"write over a file named in other case", Target::kFileOtherCase, Call::kWrite, kOsOk, "new"},
      {"copy onto a folder", Target::kFolder, Call::kCopy, kOsAccessDenied, ""},
      {"copy without overwrite onto a folder", Target::kFolder, Call::kCopyNoOverwrite,
       kOsAccessDenied, ""},
      {"write onto a folder", Target::kFolder, Call::kWrite, kOsAccessDenied, ""},
      {"copy over a read-only file", Target::kReadOnly, Call::kCopy, kOsAccessDenied, "old"},
      {"copy without overwrite onto a read-only file", Target::kReadOnly, Call::kCopyNoOverwrite,
       kOsFileExists, "old"},
      {"write over a read-only file", Target::kReadOnly, Call::kWrite, kOsAccessDenied, "old"},
  };
  for (const Case& c : cases) {
    const ScratchFolder folder;
    const std::string from = folder.Write("from.dbf", "new");
    const std::string to = folder / "to.dbf";
    std::vector<std::string> names = {"from.dbf"};
    switch (c.target) {
      case Target::kNone:
        names.push_back("to.dbf");
        break;
      case Target::kFile:
      case Target::kReadOnly:
        folder.Write("to.dbf", "old");
        if (c.target == Target::kReadOnly) MakeReadOnly(to);
        names.push_back("to.dbf");
        break;
      case Target::kFileOtherCase:
        folder.Write("TO.DBF", "old");
        // Replaced or left alone, the file keeps its own spelling: it is replaced in one step.
        names.push_back("TO.DBF");
        break;
      case Target::kFolder:
        ASSERT_TRUE(MakeFolder(to));
        names.push_back("to.dbf");
        break;
    }
    const OsStatus status = c.call == Call::kWrite ? WriteWholeFile(to, "new")
                                                   : CopyFileTo(from, to, c.call == Call::kCopy);
    EXPECT_EQ(status.code(), c.code) << c.what;
    if (c.target != Target::kFolder) {
      EXPECT_EQ(ReadAll(to), c.left) << c.what;
    }
    EXPECT_TRUE(FolderExists(to) == (c.target == Target::kFolder)) << c.what;
    EXPECT_EQ(List(folder / "*", {.files = true, .folders = true}), names) << c.what;
  }
}

// A copy or a whole-file write over a file (the target named as it is, or in other case), stopped
// at each of its steps in turn as a killed process stops: the target's name always holds a whole
// file, the old one or the new one.
TEST_F(FileServicesTest, AReplaceStoppedAtAnyStepLeavesTheOldFileOrTheNew) {
  using Fault = file_test::FaultFileSystem::Fault;
  for (const bool write : {false, true}) {
    for (const char* spelling : {"to.dbf", "TO.DBF"}) {
      const auto replace = [&](const ScratchFolder& folder) {
        const std::string to = folder / "to.dbf";
        return write ? WriteWholeFile(to, "new") : CopyFileTo(folder / "from.dbf", to, true);
      };
      file_test::FaultFileSystem counting;
      {
        const ScratchFolder folder;
        folder.Write(spelling, "old");
        folder.Write("from.dbf", "new");
        const file_test::ScopedFileSystem scope(counting);
        ASSERT_TRUE(replace(folder));
      }
      for (int step = 1; step <= counting.steps(); ++step) {
        SCOPED_TRACE(std::string(write ? "write" : "copy") + " over " + spelling + ", stopped at " +
                     std::to_string(step) + " of " + std::to_string(counting.steps()));
        const ScratchFolder folder;
        folder.Write(spelling, "old");
        folder.Write("from.dbf", "new");
        file_test::FaultFileSystem stopping(Fault::kCrash, step);
        {
          const file_test::ScopedFileSystem scope(stopping);
          (void)replace(folder);
        }
        const std::string left = ReadAll(folder / "to.dbf");
        EXPECT_TRUE(left == "old" || left == "new") << "the target holds \"" << left << "\"";
      }
    }
  }
}

// What stopped writes leave (a copy stopped before its file took the target's place, and names
// as this layer makes them) is erased; any other name, an old file set aside ("~xb" ... ".old")
// and a leftover in use stay.
TEST_F(FileServicesTest, TheLeftoversOfStoppedWritesAreErasedAndNothingElse) {
  const std::string from = dir_.Write("from.dbf", "new");
  dir_.Write("to.dbf", "old");
  file_test::FaultFileSystem counting;
  {
    const file_test::ScopedFileSystem scope(counting);
    ASSERT_TRUE(CopyFileTo(from, dir_ / "to.dbf"));
  }
  // Stopped at its last step, the copy leaves its temporary file.
  file_test::FaultFileSystem stopping(file_test::FaultFileSystem::Fault::kCrash, counting.steps());
  {
    const file_test::ScopedFileSystem scope(stopping);
    (void)CopyFileTo(from, dir_ / "to.dbf");
  }
  ASSERT_EQ(List(dir_ / "~xb*.tmp").size(), 1u);
  // An index rebuilt whole, a PACK's copy (and the name PACK gave it before).
  for (const char* name :
       {"~cdx12345678.tmp", "~xbfedcba98.tmp", "~XBPK0A1B2C3D.TMP", "xbpkABCDEF01.tmp"}) {
    dir_.Write(name, "left");
  }
  // The work indexes of the system's temporary folder are not looked for beside tables.
  const std::vector<std::string> kept = {"~XB0A1B2C3D.OLD", "~xb0A1B2C3.tmp",   "~xb0A1B2C3D.dbf",
                                         "~xbnothex1.tmp",  "~xb0A1B2C3D4.tmp", "data.tmp",
                                         "xb0A1B2C3D.tmp",  "~cdx0A1B2C3D.cdx", "xbpk0A1B2C3.tmp"};
  for (const std::string& name : kept) dir_.Write(name, "theirs");
  dir_.Write("~xb99999999.tmp", "in use");
  FileHandle in_use;
  ASSERT_TRUE(in_use.Open(dir_ / "~xb99999999.tmp", {.share = FileShare::kDenyAll}));

  EXPECT_EQ(EraseLeftoverTemporaryFiles(dir_.path()), 5);
  std::vector<std::string> left = List(dir_ / "*");
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = kept;
  for (const char* name : {"from.dbf", "to.dbf", "~xb99999999.tmp"}) expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

// The work files the data core makes in the system's temporary folder (stand-in and rebuilt
// indexes, sort runs), which other programs share: only those of its forms made before the time
// given (a stopped process's, older than the run) go; newer ones, other names and one in use stay.
TEST_F(FileServicesTest, LeftoverWorkFilesOlderThanTheRunAreErased) {
  const int64_t run_began = ProcessStartTime();
  EXPECT_LE(run_began, static_cast<int64_t>(std::time(nullptr)));
  const auto write_made = [&](const std::string& name, int64_t when) {
    FileHandle file;
    ASSERT_TRUE(file.Open(dir_ / name, {.access = FileAccess::kReadWrite,
                                        .disposition = FileDisposition::kCreateAlways}));
    ASSERT_TRUE(file.WriteAt(0, "x", 1));
    ASSERT_TRUE(file.SetModificationTime(when));
    ASSERT_TRUE(file.Close());
  };
  const int64_t before = run_began - 3600;
  const std::vector<std::string> left = {"~cdx0A1B2C3D.cdx", "~CDXS12345678.TMP"};
  for (const std::string& name : left) write_made(name, before);
  const std::vector<std::string> kept = {"~cdx0A1B2C3D.tmp", "~cdx0A1B2C3.cdx", "cdx0A1B2C3D.tmp",
                                         "~xb0A1B2C3D.tmp", "~cdxNOTHEXAB.cdx"};
  for (const std::string& name : kept) write_made(name, before);
  write_made("~cdxFFFF0000.cdx", run_began + 3600);  // made since the run began
  write_made("~cdx99999999.cdx", before);
  FileHandle in_use;
  ASSERT_TRUE(in_use.Open(dir_ / "~cdx99999999.cdx", {.share = FileShare::kDenyAll}));

  EXPECT_EQ(EraseLeftoverWorkFiles(dir_.path(), run_began), 2);
  std::vector<std::string> found = List(dir_ / "*");
  std::sort(found.begin(), found.end());
  std::vector<std::string> expected = kept;
  for (const char* name : {"~cdxFFFF0000.cdx", "~cdx99999999.cdx"}) expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
}

// An earlier form of the replace set the target aside as "~xb" + 8 hex digits + ".old" and then
// renamed the finished copy in; stopped between the two, it left the table's only copy under
// that name, and nothing on disk says which table it was. The cleanup keeps such a file, beside
// its table or not, and its bytes with it.
TEST_F(FileServicesTest, AnOldFileSetAsideIsNeverErasedByTheCleanup) {
  for (const bool table_there : {false, true}) {
    SCOPED_TRACE(table_there ? "the table is there" : "the table is missing");
    const ScratchFolder folder;
    folder.Write("~xb1A2B3C4D.old", "the table's rows");
    folder.Write("~xb5E6F7A8B.tmp", "the copy that was to take its place");
    if (table_there) folder.Write("Columnas.dbf", "the copy in place");
    EXPECT_EQ(EraseLeftoverTemporaryFiles(folder.path()), 1);
    EXPECT_EQ(ReadAll(folder / "~xb1A2B3C4D.old"), "the table's rows");
    EXPECT_FALSE(FileExists(folder / "~xb5E6F7A8B.tmp"));
  }
}

// A file system on which another program puts a file under the target's name while a copy or a
// write is under way: just before the finished file is renamed into its place.
class IntruderFileSystem final : public FileSystem {
 public:
  int Rename(const std::string& from, const std::string& to) override {
    if (!done_ && from.ends_with(".tmp")) {
      done_ = true;
      Descriptor descriptor{};
      if (const int code =
              FileSystem::Open(to, {.disposition = FileDisposition::kCreateNew}, &descriptor);
          code != kOsOk) {
        return code;
      }
      (void)FileSystem::WriteAt(descriptor, 0, "theirs", 6);
      (void)FileSystem::Close(descriptor);
    }
    return FileSystem::Rename(from, to);
  }

 private:
  bool done_ = false;
};

TEST_F(FileServicesTest, AFileThatAppearsMeanwhileIsReplacedOnlyWhenTheCopyMayOverwrite) {
  const std::string from = dir_.Write("from.dbf", "ours");
  for (const bool overwrite : {false, true}) {
    const std::string to = dir_ / (overwrite ? "may.dbf" : "maynot.dbf");
    IntruderFileSystem intruder;
    {
      const file_test::ScopedFileSystem scope(intruder);
      EXPECT_EQ(CopyFileTo(from, to, overwrite).code(), overwrite ? kOsOk : kOsFileExists);
    }
    EXPECT_EQ(ReadAll(to), overwrite ? "ours" : "theirs");
  }
  EXPECT_EQ(List(dir_ / "*"), (std::vector<std::string>{"from.dbf", "may.dbf", "maynot.dbf"}));
}

TEST_F(FileServicesTest, RenameAndEraseRespectOpenFilesAndExistingNames) {
  const std::string a = dir_.Write("a.dbf", "a");
  const std::string b = dir_.Write("b.dbf", "b");
  EXPECT_EQ(RenameFile(a, b).code(), kOsAlreadyExists);
  EXPECT_EQ(RenameFile(a, dir_ / "B.DBF").code(), kOsAlreadyExists);
  EXPECT_EQ(ReadAll(b), "b");
  {
    FileHandle open;
    ASSERT_TRUE(open.Open(a, {.access = FileAccess::kRead}));
    EXPECT_EQ(EraseFile(a).code(), kOsSharingViolation);
    EXPECT_EQ(RenameFile(a, dir_ / "c.dbf").code(), kOsSharingViolation);
  }
  ASSERT_TRUE(RenameFile(a, dir_ / "c.dbf"));
  EXPECT_FALSE(FileExists(a));
  EXPECT_EQ(ReadAll(dir_ / "c.dbf"), "a");
  // A change of case only.
  ASSERT_TRUE(RenameFile(dir_ / "c.dbf", dir_ / "C.DBF"));
  EXPECT_EQ(List(dir_ / "c*"), std::vector<std::string>{"C.DBF"});
  // Folders move too, with what they hold.
  ASSERT_TRUE(MakeFolder(dir_ / "DBF01"));
  dir_.Write(PathJoin("DBF01", "x.dbf"), "x");
  ASSERT_TRUE(RenameFile(dir_ / "DBF01", dir_ / "_DBF01"));
  EXPECT_EQ(ReadAll(PathJoin(dir_ / "_DBF01", "x.dbf")), "x");
  ASSERT_TRUE(EraseFile(dir_ / "c.DBF"));
  EXPECT_FALSE(FileExists(dir_ / "C.DBF"));
}

TEST_F(FileServicesTest, WholeFileWriteReplacesAndReadReturnsEveryByte) {
  std::string binary;
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  binary += "\r\n\x1A\r\n";
  const std::string path = dir_ / "data.bin";
  ASSERT_TRUE(WriteWholeFile(path, binary));
  EXPECT_EQ(ReadAll(path), binary);
  ASSERT_TRUE(WriteWholeFile(path, "short"));
  EXPECT_EQ(ReadAll(path), "short");
  ASSERT_TRUE(WriteWholeFile(path, ""));
  EXPECT_EQ(ReadAll(path), "");
  {
    FileHandle holder;
    ASSERT_TRUE(holder.Open(path, {.share = FileShare::kDenyAll}));
    EXPECT_EQ(WriteWholeFile(path, "lost?").code(), kOsSharingViolation);
    std::string contents;
    EXPECT_EQ(ReadWholeFile(path, &contents).code(), kOsSharingViolation);
  }
  EXPECT_EQ(ReadAll(path), "");
  EXPECT_EQ(List(dir_ / "*"), std::vector<std::string>{"data.bin"});
}

TEST_F(FileServicesTest, FoldersAreMadeAndRemoved) {
  const std::string deep = PathJoin(PathJoin(dir_ / "A", "B"), "C");
  EXPECT_EQ(MakeFolder(deep).code(), kOsPathNotFound);
  ASSERT_TRUE(MakeFolders(deep));
  ASSERT_TRUE(MakeFolders(deep + kPathSeparator));  // exists already: fine
  EXPECT_TRUE(FolderExists(deep));
  const std::string file = dir_.Write(PathJoin(PathJoin("A", "B"), "f.txt"), "f");
  MakeReadOnly(file);
  DirEntry info;
  ASSERT_TRUE(GetFileInfo(file, &info));
  EXPECT_TRUE(info.read_only);
  EXPECT_EQ(RemoveFolder(dir_ / "A").code(), kOsFolderNotEmpty);
  EXPECT_EQ(MakeFolders(PathJoin(PathJoin(dir_ / "A", "B"), "f.txt")).code(),
            kOsAlreadyExists);  // a file
  ASSERT_TRUE(RemoveFolder(deep));
  ASSERT_TRUE(RemoveTree(dir_ / "A"));
  EXPECT_FALSE(FolderExists(dir_ / "A"));
  EXPECT_EQ(RemoveTree(dir_ / "A").code(), kOsFileNotFound);
  dir_.Write("plain.txt", "p");
  EXPECT_EQ(RemoveTree(dir_ / "plain.txt").code(), kOsNotAFolder);
}

// The probe behind FileExists and the copies' checks skips the attributes a probe never needs;
// what it does answer must be what the full look at the path answers.
TEST_F(FileServicesTest, AProbeAnswersAsTheFullLookDoes) {
  ASSERT_TRUE(MakeFolder(dir_ / "Carpeta"));
  dir_.Write("Plain.txt", "p");
  MakeReadOnly(dir_.Write("Locked.txt", "l"));
  const std::string no_folder = dir_ / "Falta";
  const std::vector<std::string> paths = {
      dir_ / "Plain.txt",
      dir_ / "PLAIN.TXT",
      dir_ / "Locked.txt",
      dir_ / "Carpeta",
      (dir_ / "Carpeta") + kPathSeparator,
      dir_ / "missing.txt",
      PathJoin(no_folder, "x.txt"),
  };
  for (const std::string& path : paths) {
    FileProbe probe;
    const int code = OsFileSystem().Probe(path, &probe);
    DirEntry full;
    const OsStatus looked = GetFileInfo(path, &full);
    EXPECT_EQ(code, looked.code()) << path;
    if (code != kOsOk) continue;
    EXPECT_EQ(probe.folder, full.folder) << path;
    EXPECT_EQ(probe.read_only, full.read_only) << path;
    EXPECT_EQ(FileExists(path), !full.folder) << path;
    EXPECT_EQ(FolderExists(path), full.folder) << path;
  }
  FileProbe probe;
  ASSERT_EQ(OsFileSystem().Probe(dir_ / "Locked.txt", &probe), kOsOk);
  EXPECT_TRUE(probe.read_only);
  EXPECT_EQ(OsFileSystem().Probe(dir_ / "missing.txt", &probe), kOsFileNotFound);
  EXPECT_EQ(OsFileSystem().Probe(PathJoin(no_folder, "x.txt"), &probe), kOsPathNotFound);
}

// Puts the current folder back, whatever the test did.
class CurrentFolderGuard {
 public:
  CurrentFolderGuard() : saved_(CurrentFolder()) {}
  ~CurrentFolderGuard() { EXPECT_TRUE(SetCurrentFolder(saved_)); }
  CurrentFolderGuard(const CurrentFolderGuard&) = delete;
  CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;
  const std::string& saved() const { return saved_; }

 private:
  std::string saved_;
};

TEST_F(FileServicesTest, CurrentFolderAndFullPaths) {
  CurrentFolderGuard guard;
  const std::string before = guard.saved();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(MakeFolder(dir_ / "Work"));
  ASSERT_TRUE(SetCurrentFolder(dir_.path() + "\\WORK"));
  dir_.Write("up.txt", "u");
  EXPECT_EQ(ReadAll("..\\up.txt"), "u");
  EXPECT_TRUE(FileExists("..\\UP.TXT"));
  const std::string full = FullPath("..\\sub\\x.dbf");
  EXPECT_TRUE(SameFileName(full, PathJoin(PathJoin(dir_.path(), "sub"), "x.dbf"))) << full;
  EXPECT_TRUE(SameFileName(FullPath("."), CurrentFolder())) << FullPath(".");
  ASSERT_TRUE(SetCurrentFolder(before));
  EXPECT_EQ(CurrentFolder(), before);
}

TEST_F(FileServicesTest, TemporaryFilesAreNewAndDistinct) {
  std::string first, second;
  ASSERT_TRUE(CreateTempFile(dir_.path(), "TMP", ".tmp", &first));
  ASSERT_TRUE(CreateTempFile(dir_.path(), "TMP", "tmp", &second));
  EXPECT_NE(first, second);
  EXPECT_TRUE(FileExists(first));
  EXPECT_TRUE(HasExtension(second, "tmp"));
  EXPECT_EQ(NameOf(first).substr(0, 3), "TMP");
  EXPECT_TRUE(SameFileName(FolderOf(first), dir_.path() + kPathSeparator));
  EXPECT_EQ(ReadAll(first), "");
  EXPECT_TRUE(FolderExists(TempFolder()));
}

}  // namespace
}  // namespace xb
