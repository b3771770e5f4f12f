// File and folder services: listings, existence, erase, rename, folders, the current folder and
// full paths. Copies, whole-file I/O and temporary files are in file_copy.cpp.
#include "xbase/file_services.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "os/file_os.h"
#include "xbase/date_functions.h"
#include "xbase/file_path.h"
#include "xbase/file_system.h"

namespace xb {
namespace {

// A folder's size is given as 0 whatever the OS reports. The raw modified seconds are set before
// the conversion to local time, so they are there even when date and time stay unset.
DirEntry ToDirEntry(const os::RawEntry& raw) {
  DirEntry entry;
  entry.name = raw.name;
  entry.size = raw.folder ? 0 : raw.size;
  entry.modified = raw.modified;
  entry.folder = raw.folder;
  entry.read_only = raw.read_only;
  entry.hidden = raw.hidden;
  std::tm local = {};
  if (!os::ToLocalTime(raw.modified, &local)) return entry;  // no date rather than a wrong one
  // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is January 2024.
  entry.date = MakeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  entry.time = time;
  return entry;
}

// Orders names without regard to case, then by their bytes, so that listings are alike on
// every build.
bool NameBefore(const DirEntry& a, const DirEntry& b) {
  const size_t n = std::min(a.name.size(), b.name.size());
  for (size_t i = 0; i < n; ++i) {
    // The cast to unsigned makes bytes from 0x80 up sort after ASCII whether or not plain char is
    // signed.
    const auto fa = static_cast<unsigned char>(FoldFileNameChar(a.name[i]));
    const auto fb = static_cast<unsigned char>(FoldFileNameChar(b.name[i]));
    if (fa != fb) return fa < fb;
  }
  // When one name is the start of the other, the shorter comes first. Names equal but for case
  // reach the byte comparison, which puts "A" before "a"; without it their order in the sorted
  // list would be unspecified.
  if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
  return a.name < b.name;
}

OsStatus Done(int code) { return SetLastOsError(code); }

}  // namespace

// The part after the last separator is the pattern, so "data" looks for an entry of that name,
// while "data/" lists the folder's contents. When listing fails, entries is left empty.
OsStatus ListDirectory(std::string_view pattern, std::vector<DirEntry>* entries,
                       const ListOptions& options) {
  entries->clear();
  const std::string folder = FolderOf(pattern);
  std::string name_pattern = NameOf(pattern);
  if (name_pattern.empty()) name_pattern = "*";
  std::vector<os::RawEntry> raw;
  if (const int code =
          os::ListFolder(folder.empty() ? folder : WithoutTrailingSeparator(folder), &raw);
      code != kOsOk) {
    return Done(code);
  }
  for (const os::RawEntry& one : raw) {
    // Folders and files each have their own option. The hidden test comes on top, so a hidden
    // folder needs both options.folders and options.hidden.
    if (one.folder ? !options.folders : !options.files) continue;
    if (one.hidden && !options.hidden) continue;
    if (!WildcardMatch(name_pattern, one.name)) continue;
    entries->push_back(ToDirEntry(one));
  }
  std::sort(entries->begin(), entries->end(), NameBefore);
  return Done(kOsOk);
}

OsStatus GetFileInfo(std::string_view path, DirEntry* entry) {
  os::RawEntry raw;
  if (const int code = os::Stat(std::string(path), &raw); code != kOsOk) {
    *entry = DirEntry();
    return Done(code);
  }
  // Stat leaves the name empty, so it is taken from the path. The trailing separator has to go
  // first, or "data/" would give an empty name; a root such as "/" still gives one.
  raw.name = NameOf(WithoutTrailingSeparator(path));
  *entry = ToDirEntry(raw);
  return Done(kOsOk);
}

namespace {

// Whether path exists as a folder (want_folder) or as a file; the last OS error says why not.
bool ExistsAs(std::string_view path, bool want_folder) {
  FileProbe raw;
  int code = CurrentFileSystem().Probe(std::string(path), &raw);
  // Something of the other kind counts as missing: a folder called "x" makes FileExists("x")
  // false, with kOsFileNotFound as the last OS error.
  if (code == kOsOk && raw.folder != want_folder)
    code = want_folder ? kOsPathNotFound : kOsFileNotFound;
  (void)Done(code);
  return code == kOsOk;
}

}  // namespace

bool FileExists(std::string_view path) { return ExistsAs(path, false); }

bool FolderExists(std::string_view path) { return ExistsAs(path, true); }

OsStatus EraseFile(std::string_view path) {
  return Done(CurrentFileSystem().Erase(std::string(path)));
}

OsStatus RenameFile(std::string_view from, std::string_view to) {
  return Done(CurrentFileSystem().Rename(std::string(from), std::string(to)));
}

OsStatus MoveFileOver(std::string_view from, std::string_view to) {
  return Done(CurrentFileSystem().Replace(std::string(from), std::string(to)));
}

OsStatus MakeFolder(std::string_view path) { return Done(os::MakeFolder(std::string(path))); }

// Works from the top down by recursion: for "a/b/c" with only "a" present, it makes "a/b" and then
// "a/b/c". An empty path or an existing folder is a success. Folders made before a failure are
// left in place.
OsStatus MakeFolders(std::string_view path) {
  const std::string folder = WithoutTrailingSeparator(path);
  if (folder.empty() || os::IsFolder(folder)) return Done(kOsOk);
  const std::string parent = WithoutTrailingSeparator(FolderOf(folder));
  // A root is its own parent once the trailing separator is handled, so the comparison with folder
  // ends the recursion there. A bare name has an empty parent, the current folder.
  if (!parent.empty() && parent != folder && !os::IsFolder(parent)) {
    if (OsStatus made = MakeFolders(parent); !made) return made;
  }
  const int code = os::MakeFolder(folder);
  // Another process may have made it meanwhile: what counts is that it exists.
  if (code == kOsAlreadyExists && os::IsFolder(folder)) return Done(kOsOk);
  return Done(code);
}

OsStatus RemoveFolder(std::string_view path) { return Done(os::RemoveFolder(std::string(path))); }

// Goes depth first, because RemoveFolder takes only an empty folder. The first failure stops the
// work, and what was removed by then stays removed.
OsStatus RemoveTree(std::string_view path) {
  const std::string folder = WithoutTrailingSeparator(path);
  os::RawEntry top;
  if (const int code = os::Stat(folder, &top); code != kOsOk) return Done(code);
  if (!top.folder) return Done(kOsNotAFolder);
  std::vector<os::RawEntry> entries;
  if (const int code = os::ListFolder(folder, &entries); code != kOsOk) return Done(code);
  for (const os::RawEntry& entry : entries) {
    const std::string child = PathJoin(folder, entry.name);
    int code = kOsOk;
    // A link to a folder also reports folder as true, so link must be tested as well; otherwise
    // the recursion would empty the folder it points to.
    if (entry.folder && !entry.link) {
      code = RemoveTree(child).code();
    } else if (entry.folder) {
      code = os::RemoveFolder(child);  // the link only, never what it points to
    } else {
      // The result is ignored because the erase that follows reports the failure that matters.
      if (entry.read_only) (void)os::MakeWritable(child);
      code = os::EraseFile(child);
    }
    if (code != kOsOk) return Done(code);
  }
  if (top.read_only) (void)os::MakeWritable(folder);
  return Done(os::RemoveFolder(folder));
}

std::string CurrentFolder() {
  // The result is the folder itself, so a failure can be seen only through LastOsError().
  std::string folder;
  (void)Done(os::GetCurrentFolder(&folder));
  return folder;
}

OsStatus SetCurrentFolder(std::string_view path) {
  return Done(os::SetCurrentFolder(std::string(path)));
}

// Unlike most functions here, this and TempFolder leave the last OS error alone, so a caller must
// not consult it after them.
std::string FullPath(std::string_view path) { return os::FullPath(std::string(path)); }

std::string TempFolder() { return os::TempFolder(); }

}  // namespace xb
