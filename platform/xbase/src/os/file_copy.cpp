// Copies, whole-file read and write, and temporary files. A file is never written in place:
// the new contents go to a temporary file in the target's folder, which is committed and then
// put in the target's place, so no failure leaves a half file under the target's name.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "os/file_os.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/file_system.h"
#include "xbase/temporary_names.h"

namespace xb {
namespace {

// When this process began (seconds since 1970, UTC): taken as the program loads.
const int64_t process_started = static_cast<int64_t>(std::time(nullptr));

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

}  // namespace

bool HasTemporaryForm(std::string_view name, const TemporaryName& form) {
  if (name.size() != form.prefix.size() + kUniqueDigits + form.extension.size()) return false;
  const std::string_view digits = name.substr(form.prefix.size(), kUniqueDigits);
  return SameFileName(name.substr(0, form.prefix.size()), form.prefix) &&
         SameFileName(name.substr(name.size() - form.extension.size()), form.extension) &&
         std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

namespace {

// Erases the files of the folder that have one of the forms and were last changed before
// `made_before` (seconds since 1970); a file in use stays.
int EraseByForm(std::string_view folder, std::initializer_list<TemporaryName> forms,
                int64_t made_before) {
  int erased = 0;
  for (const TemporaryName& form : forms) {
    std::vector<DirEntry> entries;
    const std::string pattern = std::string(form.prefix) + "*" + std::string(form.extension);
    if (!ListDirectory(PathJoin(folder, pattern), &entries, {.files = true, .hidden = true})) {
      continue;
    }
    for (const DirEntry& entry : entries) {
      if (entry.modified >= made_before || !HasTemporaryForm(entry.name, form)) continue;
      if (CurrentFileSystem().Erase(PathJoin(folder, entry.name)) == kOsOk) ++erased;
    }
  }
  return erased;
}

}  // namespace

int EraseLeftoverTemporaryFiles(std::string_view folder) {
  // "~xb" ... ".old" is not among them: an earlier replace set its target aside under such a
  // name and may have stopped before the new file took the target's place, and nothing on disk
  // says which file it was; it may be the only copy of a table.
  return EraseByForm(folder, {kCopyName, kIndexBuildName, kPackName, kEarlierPackName}, INT64_MAX);
}

int EraseLeftoverWorkFiles(std::string_view folder, int64_t made_before) {
  return EraseByForm(folder, {kWorkIndexName, kSortRunName}, made_before);
}

int64_t ProcessStartTime() { return process_started; }

namespace {

// Copies the open source to a new temporary file in `folder`, committed, closed and with the
// source's modification time; erased again on failure.
OsStatus CopyToTemporary(FileHandle& source, std::string_view folder, std::string* temp_path) {
  FileHandle temp;
  if (OsStatus created = CreateUniqueFile(folder, kCopyName.prefix, kCopyName.extension,
                                          FileShare::kDenyAll, &temp, temp_path);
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
    (void)CurrentFileSystem().Erase(*temp_path);
    return Done(status.code());
  }
  return FinishTemp(temp, *temp_path, &modified);
}

OsStatus OpenCopySource(std::string_view from, FileHandle* source) {
  // Deny write, as the system's own copy does: nobody changes the source while it is copied.
  return source->Open(from, {.access = FileAccess::kRead, .share = FileShare::kDenyWrite});
}

}  // namespace

OsStatus CopyFileTo(std::string_view from, std::string_view to, bool overwrite) {
  // The source stays open until the end, so copying a file onto itself fails (32) at the erase.
  FileHandle source;
  if (OsStatus opened = OpenCopySource(from, &source); !opened) return opened;
  // A copy that may not replace its target is refused before any work when the target is there
  // (the final rename refuses it too, should it appear meanwhile).
  FileProbe existing;
  if (!overwrite && CurrentFileSystem().Probe(std::string(to), &existing) == kOsOk) {
    return NotOverwritten(existing);
  }
  std::string temp_path;
  if (OsStatus copied = CopyToTemporary(source, FolderOf(to), &temp_path); !copied) return copied;
  return PutInPlace(temp_path, to, overwrite);
}

OsStatus CopyToTemporaryFile(std::string_view from, std::string_view folder,
                             std::string* temp_path) {
  temp_path->clear();
  FileHandle source;
  if (OsStatus opened = OpenCopySource(from, &source); !opened) return opened;
  return CopyToTemporary(source, folder, temp_path);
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
  if (OsStatus created = CreateUniqueFile(FolderOf(path), kCopyName.prefix, kCopyName.extension,
                                          FileShare::kDenyAll, &temp, &temp_path);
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

OsStatus CreateTempFile(std::string_view folder, const TemporaryName& name, std::string* path) {
  return CreateTempFile(folder, name.prefix, name.extension, path);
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
