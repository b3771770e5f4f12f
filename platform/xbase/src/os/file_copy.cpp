// Copies, whole-file read and write, and temporary files. A file is never written in place:
// the new contents go to a temporary file in the target's folder, which is committed and then
// put in the target's place, so no failure leaves a half file under the target's name.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "os/file_os.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/file_system.h"

namespace xb {
namespace {

constexpr size_t kCopyBlock = 256 * 1024;
constexpr size_t kUniqueDigits = 8;  // UniquePart's length

// A block for copies, not cleared first: only what a read filled is used (a company copy is a
// thousand files, most of them far smaller than the block).
std::unique_ptr<char[]> NewCopyBlock() {
  return std::make_unique_for_overwrite<char[]>(kCopyBlock);
}

OsStatus Done(int code) { return SetLastOsError(code); }

std::string WithDot(std::string_view extension) {
  if (extension.empty() || extension.front() == '.') return std::string(extension);
  return "." + std::string(extension);
}

// Eight hex digits that differ between calls, threads and processes.
std::string UniquePart() {
  static std::atomic<uint32_t> counter{0};
  const auto ticks =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint32_t mixed = static_cast<uint32_t>(ticks ^ (ticks >> 32)) * 2654435761u +
                         static_cast<uint32_t>(os::ProcessId()) * 40503u +
                         counter.fetch_add(1) * 97u;
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", static_cast<int>(kUniqueDigits),
                static_cast<unsigned>(mixed));
  return text;
}

// Creates a new file folder + prefix + unique part + extension and keeps it open in *handle.
OsStatus CreateUniqueFile(std::string_view folder, std::string_view prefix,
                          std::string_view extension, FileShare share, FileHandle* handle,
                          std::string* path) {
  const std::string dotted = WithDot(extension);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string candidate = PathJoin(folder, std::string(prefix) + UniquePart() + dotted);
    OsStatus created = handle->Open(candidate, {.access = FileAccess::kReadWrite,
                                                .share = share,
                                                .disposition = FileDisposition::kCreateNew});
    if (created) {
      *path = std::move(candidate);
      return created;
    }
    if (created.code() != kOsFileExists && created.code() != kOsAlreadyExists) return created;
  }
  return Done(kOsFileExists);
}

// What a copy that may not overwrite answers for a target that is there: a folder is refused as
// the system's own copy refuses it, a file as existing.
OsStatus NotOverwritten(const FileProbe& existing) {
  return Done(existing.folder ? kOsAccessDenied : kOsFileExists);
}

// Puts the finished (closed) file temp in the place of an existing target, in one step (the
// system's replacing move), so that the target's name always holds a whole file, the old or the
// new one, whenever the process stops. The temporary file is erased on failure.
OsStatus ReplaceExisting(const std::string& temp, const std::string& target,
                         const FileProbe& existing) {
  // A folder or a read-only file is not replaced (as the system's own copy refuses it). A file
  // named in other case is replaced under the spelling it has (names are found without regard to
  // case): putting the asked one on it would take a second rename, with a moment between the two
  // when the name holds nothing.
  int code = (existing.folder || existing.read_only) ? kOsAccessDenied
                                                     : CurrentFileSystem().Replace(temp, target);
  if (code != kOsOk) (void)CurrentFileSystem().Erase(temp);
  if (code == kOsAccessDenied && !existing.folder && !existing.read_only) {
    // Refused because the target is open elsewhere: said as such (32), as a rename says it.
    FileHandle probe;
    const OsStatus opened =
        probe.Open(target, {.access = FileAccess::kRead, .share = FileShare::kDenyAll});
    if (opened.code() == kOsSharingViolation) code = kOsSharingViolation;
  }
  return Done(code);
}

// Puts the finished (closed) file temp in the target's place. The rename never replaces a file,
// so a new name takes the temporary file in one step, and the target is looked at only when it
// is there: with `overwrite` false it stays as it was, else it is replaced as above. (Each look
// at a name a folder does not hold costs a read of the whole folder on some systems: a copy to a
// new name asks for it once.) The temporary file is erased on failure.
OsStatus PutInPlace(const std::string& temp, std::string_view target_view, bool overwrite) {
  const std::string target(target_view);
  const int renamed = CurrentFileSystem().Rename(temp, target);
  if (renamed == kOsOk) return Done(kOsOk);
  FileProbe existing;
  if (CurrentFileSystem().Probe(target, &existing) != kOsOk) {
    (void)CurrentFileSystem().Erase(temp);
    return Done(renamed);
  }
  if (!overwrite) {
    (void)CurrentFileSystem().Erase(temp);
    return NotOverwritten(existing);
  }
  return ReplaceExisting(temp, target, existing);
}

// Finishes a temporary file: commit, optional modification time, close; erased on failure.
OsStatus FinishTemp(FileHandle& temp, const std::string& temp_path, const int64_t* modified) {
  OsStatus status = temp.Commit();
  if (status && modified != nullptr) status = temp.SetModificationTime(*modified);
  OsStatus closed = temp.Close();
  if (status) status = closed;
  if (!status) {
    (void)CurrentFileSystem().Erase(temp_path);
    return Done(status.code());
  }
  return status;
}

// Whether the name is prefix + UniquePart + extension, compared without regard to case.
bool IsUniqueName(std::string_view name, std::string_view prefix, std::string_view extension) {
  if (name.size() != prefix.size() + kUniqueDigits + extension.size()) return false;
  const std::string_view digits = name.substr(prefix.size(), kUniqueDigits);
  return SameFileName(name.substr(0, prefix.size()), prefix) &&
         SameFileName(name.substr(name.size() - extension.size()), extension) &&
         std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

int EraseLeftoverTemporaryFiles(std::string_view folder) {
  std::vector<DirEntry> entries;
  if (!ListDirectory(PathJoin(folder, "~*"), &entries, {.files = true, .hidden = true})) return 0;
  int erased = 0;
  for (const DirEntry& entry : entries) {
    // "~xb" ... ".old" is not among them: an earlier replace set its target aside under such a
    // name and may have stopped before the new file took the target's place, and nothing on disk
    // says which file it was; it may be the only copy of a table.
    if (!IsUniqueName(entry.name, "~xb", ".tmp") && !IsUniqueName(entry.name, "~cdx", ".tmp")) {
      continue;
    }
    if (CurrentFileSystem().Erase(PathJoin(folder, entry.name)) == kOsOk) ++erased;
  }
  return erased;
}

OsStatus CopyFileTo(std::string_view from, std::string_view to, bool overwrite) {
  // Deny write, as the system's own copy does: nobody changes the source while it is copied.
  // The source stays open until the end, so copying a file onto itself fails (32) at the erase.
  FileHandle source;
  if (OsStatus opened =
          source.Open(from, {.access = FileAccess::kRead, .share = FileShare::kDenyWrite});
      !opened) {
    return opened;
  }
  // A copy that may not replace its target is refused before any work when the target is there
  // (the final rename refuses it too, should it appear meanwhile).
  FileProbe existing;
  if (!overwrite && CurrentFileSystem().Probe(std::string(to), &existing) == kOsOk) {
    return NotOverwritten(existing);
  }
  FileHandle temp;
  std::string temp_path;
  if (OsStatus created =
          CreateUniqueFile(FolderOf(to), "~xb", ".tmp", FileShare::kDenyAll, &temp, &temp_path);
      !created) {
    return created;
  }
  const std::unique_ptr<char[]> block = NewCopyBlock();
  int64_t offset = 0;
  OsStatus status;
  for (;;) {
    size_t count = 0;
    status = source.ReadAt(offset, block.get(), kCopyBlock, &count);
    if (!status || count == 0) break;
    status = temp.WriteAt(offset, block.get(), count);
    if (!status) break;
    offset += static_cast<int64_t>(count);
  }
  int64_t modified = 0;
  if (status) status = source.GetModificationTime(&modified);
  if (!status) {
    (void)temp.Close();
    (void)CurrentFileSystem().Erase(temp_path);
    return Done(status.code());
  }
  if (OsStatus finished = FinishTemp(temp, temp_path, &modified); !finished) return finished;
  return PutInPlace(temp_path, to, overwrite);
}

OsStatus ReadWholeFile(std::string_view path, std::string* contents) {
  contents->clear();
  FileHandle file;
  if (OsStatus opened = file.Open(path, {.access = FileAccess::kRead}); !opened) return opened;
  int64_t size = 0;
  if (OsStatus sized = file.GetSize(&size); !sized) return sized;
  contents->reserve(static_cast<size_t>(size));
  // Read to the end even when the file grew or shrank since its size was taken.
  const std::unique_ptr<char[]> block = NewCopyBlock();
  for (int64_t offset = 0;;) {
    size_t count = 0;
    if (OsStatus read = file.ReadAt(offset, block.get(), kCopyBlock, &count); !read) {
      contents->clear();
      return read;
    }
    if (count == 0) break;
    contents->append(block.get(), count);
    offset += static_cast<int64_t>(count);
  }
  return file.Close();
}

OsStatus WriteWholeFile(std::string_view path, std::string_view contents) {
  FileHandle temp;
  std::string temp_path;
  if (OsStatus created =
          CreateUniqueFile(FolderOf(path), "~xb", ".tmp", FileShare::kDenyAll, &temp, &temp_path);
      !created) {
    return created;
  }
  if (OsStatus written = temp.WriteAt(0, contents.data(), contents.size()); !written) {
    (void)temp.Close();
    (void)CurrentFileSystem().Erase(temp_path);
    return Done(written.code());
  }
  if (OsStatus finished = FinishTemp(temp, temp_path, nullptr); !finished) return finished;
  return PutInPlace(temp_path, path, true);
}

OsStatus CreateTempFile(std::string_view folder, std::string_view prefix,
                        std::string_view extension, std::string* path) {
  path->clear();
  FileHandle file;
  if (OsStatus created =
          CreateUniqueFile(folder, prefix, extension, FileShare::kDenyNone, &file, path);
      !created) {
    return created;
  }
  return file.Close();
}

}  // namespace xb
