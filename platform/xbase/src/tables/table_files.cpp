// The files of a table copied as one set: written aside whole, then put in place with the table
// last, after the old table has gone.
#include "xbase/table_files.h"

#include <string>
#include <vector>

#include "xbase/dbf_header_repair.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/file_system.h"

namespace xb {
namespace {

struct SetFile {
  std::string source;
  std::string target;
  std::string staged;  // the whole copy under a temporary name, until it takes its place
};

void EraseStaged(const std::vector<SetFile>& files) {
  for (const SetFile& file : files) {
    if (!file.staged.empty()) (void)CurrentFileSystem().Erase(file.staged);
  }
}

// What is at the target: nothing (false), or a file that may be replaced (true); a folder or a
// read-only file is refused (5), as a copy refuses it.
bool Present(const std::string& target, int* refused) {
  FileProbe probe;
  if (CurrentFileSystem().Probe(target, &probe) != kOsOk) return false;
  if (probe.folder || probe.read_only) *refused = kOsAccessDenied;
  return true;
}

}  // namespace

OsStatus CopyTableFiles(std::string_view from, std::string_view to, const TableFilesCopy& options) {
  // The table first, then its companions that the source has; the target's others go. Each
  // name is looked at once (a look at a name a folder lacks reads the whole folder on some
  // systems).
  int refused = kOsOk;
  std::vector<SetFile> set{{std::string(from), std::string(to), {}}};
  const bool table_there = Present(set.front().target, &refused);
  std::vector<std::string> stale;
  bool indexed = false;
  for (const std::string_view extension : {".fpt", ".cdx"}) {
    std::string source = ChangeExtension(from, extension);
    std::string target = ChangeExtension(to, extension);
    const bool index = extension == ".cdx";
    const bool there = Present(target, &refused);
    if ((!index || options.with_index) && FileExists(source)) {
      indexed = indexed || index;
      set.push_back({std::move(source), std::move(target), {}});
    } else if (there) {
      stale.push_back(std::move(target));
    }
  }
  if (refused != kOsOk) return SetLastOsError(refused);

  const std::string folder = FolderOf(to);
  for (SetFile& file : set) {
    if (OsStatus copied = CopyToTemporaryFile(file.source, folder, &file.staged); !copied) {
      EraseStaged(set);
      return copied;
    }
  }
  if (!indexed && !ClearDbfIndexFlag(set.front().staged)) {
    const int code = LastOsError();
    EraseStaged(set);
    return SetLastOsError(code != kOsOk ? code : kOsWriteFault);
  }

  // The old table goes first: until the new one is in place there is no table, so no stop
  // leaves one beside a memo file or an index that did not come with it.
  int code = table_there ? CurrentFileSystem().Erase(set.front().target) : kOsOk;
  if (code != kOsOk) {
    EraseStaged(set);
    return SetLastOsError(code);
  }
  for (const std::string& target : stale) {
    if (code == kOsOk) code = CurrentFileSystem().Erase(target);
  }
  // The companions, then the table.
  const auto place = [&code](SetFile& file) {
    if (code == kOsOk) code = CurrentFileSystem().Replace(file.staged, file.target);
    if (code == kOsOk) file.staged.clear();
  };
  for (size_t i = 1; i < set.size(); ++i) place(set[i]);
  place(set.front());
  if (code != kOsOk) EraseStaged(set);
  return SetLastOsError(code);
}

}  // namespace xb
