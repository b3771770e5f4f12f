// Whole-file and folder services for the layers above: existence, wildcard listings with sizes
// and dates, erase, rename, copy, whole-file read and write, folders, the current folder,
// temporary files and full paths.
//
// Every call keeps its OS code as the thread's LastOsError() (see file_error.h for the codes):
// 2 file not found, 3 folder not found, 5 access denied, 32 sharing violation (the file is open),
// 80/183 the target exists. Natively names are found without regard to case and "\" separates
// folders, as under Windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/date.h"
#include "xbase/file_error.h"
#include "xbase/temporary_names.h"

namespace xb {

// One entry of a folder listing or of GetFileInfo.
struct DirEntry {
  std::string name;      // as stored on disk
  int64_t size = 0;      // bytes (0 for a folder)
  int64_t modified = 0;  // seconds since 1970-01-01 UTC
  Date date;             // local date of the last change
  std::string time;      // local time of day of the last change, "hh:mm:ss"
  bool folder = false;
  bool read_only = false;
  bool hidden = false;  // Windows hidden or system attribute; natively a name starting with "."
};

struct ListOptions {
  bool files = true;
  bool folders = false;  // "." and ".." are never listed
  bool hidden = false;   // also hidden and system entries
};

// The entries of pattern's folder whose names match pattern's last part ("C:\X\*.dbf",
// "GESPRN*.DBF", "DBF??", or a folder path ending in a separator for all entries; see
// WildcardMatch), sorted by name without regard to case. No match is an empty list and success;
// a missing folder is 3.
OsStatus ListDirectory(std::string_view pattern, std::vector<DirEntry>* entries,
                       const ListOptions& options = {});

// Size, dates and kind of one file or folder; 2 or 3 when missing.
OsStatus GetFileInfo(std::string_view path, DirEntry* entry);

bool FileExists(std::string_view path);    // an existing file (not a folder)
bool FolderExists(std::string_view path);  // an existing folder

// Erases a file (not a folder: 5); 32 while any handle has it open.
OsStatus EraseFile(std::string_view path);
// Renames or moves a file or folder; 183 when the target exists (a change of case only is
// allowed), 32 while the file is open.
OsStatus RenameFile(std::string_view from, std::string_view to);
// Puts the file `from` in the place of `to` in one step: `to`, when it exists, is replaced, and
// at no moment is there no file under its name. 32 while either is open. (Not named ReplaceFile:
// <windows.h> makes that name a macro.)
OsStatus MoveFileOver(std::string_view from, std::string_view to);
// Copies a file, replacing the target unless overwrite is false (then 80 when it exists); a
// read-only target or a folder is never replaced (5), an open target neither (32). The
// source is read in blocks under deny-write sharing; the copy is written under a temporary name
// in the target's folder, committed and only then put in the target's place (the old target is
// replaced in one step), so a failed or stopped copy leaves the target as it was and no half
// file under its name (a stopped one may leave its temporary file, see below). The copy keeps the
// source's modification time. (Not named CopyFile: <windows.h> makes that name a macro.)
OsStatus CopyFileTo(std::string_view from, std::string_view to, bool overwrite = true);
// The first half of CopyFileTo: the copy written whole under a new temporary name in `folder`
// (committed, closed, with the source's modification time), answered in *temp_path, for a caller
// that puts several files in their places together. Nothing is left on failure.
OsStatus CopyToTemporaryFile(std::string_view from, std::string_view folder,
                             std::string* temp_path);

// The whole file's bytes (opened read-only, deny none).
OsStatus ReadWholeFile(std::string_view path, std::string* contents);
// Writes the file whole, replacing it as CopyFileTo does (no half-written file under its name).
OsStatus WriteWholeFile(std::string_view path, std::string_view contents);

// Makes one folder (183 when it exists, 3 when its parent is missing).
OsStatus MakeFolder(std::string_view path);
// Makes a folder and every missing folder above it; success when it already exists.
OsStatus MakeFolders(std::string_view path);
// Removes an empty folder (145 when not empty).
OsStatus RemoveFolder(std::string_view path);
// Removes a folder with everything in it, read-only files included; links to folders are
// removed, never followed. Stops at the first failure and answers it.
OsStatus RemoveTree(std::string_view path);

// The process's current folder (without a trailing separator except at a root).
std::string CurrentFolder();
OsStatus SetCurrentFolder(std::string_view path);

// The full path of a name relative to the current folder ("..\X.DBF"); text only, the file
// need not exist. Natively the separators become "/".
std::string FullPath(std::string_view path);

// The system's folder for temporary files (TMP, TEMP, then the OS default).
std::string TempFolder();
// Creates a new empty file named folder + prefix + a unique part + extension (extension with
// or without its dot; folder "" is the current folder) and answers its path in *path.
OsStatus CreateTempFile(std::string_view folder, std::string_view prefix,
                        std::string_view extension, std::string* path);

// Creates a new empty file of one of the data core's temporary forms (temporary_names.h).
OsStatus CreateTempFile(std::string_view folder, const TemporaryName& name, std::string* path);

// Erases what the data core's writes leave in a folder of tables when a process stops in the
// middle of them: the files made beside their targets (the copies, whole-file writes, rebuilt
// indexes and packed tables of temporary_names.h, PACK's earlier name included), none of which is
// ever the only copy of anything (a file takes its target's place in one step). No other name is
// touched; a file in use (a copy under way in another process) stays. Old files that earlier
// versions set aside while replacing ("~xb" ... ".old") stay too: one may be the only copy of a
// table whose replace stopped before the new file took its place, and neither its name nor its
// bytes say which table it was. Answers how many were erased.
int EraseLeftoverTemporaryFiles(std::string_view folder);
// Erases the data core's work files (stand-in and rebuilt indexes, sort runs) that a stopped
// process left in `folder`, the system's folder for temporary files, which other programs share:
// only files of those forms last changed before `made_before` (seconds since 1970, UTC; a
// process's own are newer), and none in use. Answers how many were erased.
int EraseLeftoverWorkFiles(std::string_view folder, int64_t made_before);
// When this process began, in seconds since 1970 (UTC), as file times count.
int64_t ProcessStartTime();

}  // namespace xb
