// The names under which the data core keeps a file while it makes it, in one place: every file
// the core makes for a while takes its name from here, and the cleanup of what a stopped process
// left behind (file_services.h) knows exactly these names and no others. Each name is a prefix,
// 8 hexadecimal digits that differ between calls and processes, and an extension.
#pragma once

#include <string_view>

namespace xb {

struct TemporaryName {
  std::string_view prefix;
  std::string_view extension;  // with its dot
};

// Made beside the file they are to become (in the target's folder), and put in its place in one
// step once whole: never the only copy of anything.
inline constexpr TemporaryName kCopyName{"~xb", ".tmp"};         // copies, whole-file writes
inline constexpr TemporaryName kIndexBuildName{"~cdx", ".tmp"};  // an index file rebuilt whole
inline constexpr TemporaryName kPackName{"~xbpk", ".tmp"};       // the records a PACK keeps
// The name PACK gave its file before it had one of the forms above.
inline constexpr TemporaryName kEarlierPackName{"xbpk", ".tmp"};

// Made in the system's folder for temporary files, and erased when their work area closes or
// their sort ends: the stand-in index of a table without its own and the read-only rebuild of a
// damaged one, and the sorted runs of a large index build.
inline constexpr TemporaryName kWorkIndexName{"~cdx", ".cdx"};
inline constexpr TemporaryName kSortRunName{"~cdxs", ".tmp"};

// Whether `name` (a file name without its folder) has the form, compared without regard to case.
bool HasTemporaryForm(std::string_view name, const TemporaryName& form);

}  // namespace xb
