// The files of a source tree under the module roots, and the includes of its sources resolved
// to files of the tree.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layering {

// Every file below the module roots of `root` (hidden folders and build trees skipped), as
// '/'-separated paths relative to root, sorted.
std::vector<std::string> ListTree(const std::filesystem::path& root);

struct Include {
  std::string file;  // the including file
  int line = 0;
  std::string text;    // as written between the quotes or brackets
  bool quoted = true;  // "..." (false: <...>)
  std::string target;  // the file of the tree it names; empty when none was found
};

// Finds the file an include names the way the build's include paths do: beside the including
// file, below any include/ folder of the tree, then anywhere in the tree (the including
// module's own file first). Bracketed includes are looked for below the include/ folders only
// (the rest are the system's).
class IncludeResolver {
 public:
  explicit IncludeResolver(const std::vector<std::string>& files);
  std::string Resolve(const std::string& from_file, const std::string& text, bool quoted) const;

 private:
  std::vector<std::string> files_;                           // sorted
  std::vector<std::string> include_roots_;                   // "platform/xbase/include", ...
  std::map<std::string, std::vector<std::string>> by_name_;  // file name -> paths
};

// The includes of one source text (a C or C++ source, a header or a resource script).
std::vector<Include> ReadIncludes(const std::string& file, const std::string& text);

// Whether the file is a source whose includes are read.
bool IsSource(const std::string& file);

// "a/./b/../c" -> "a/c"; a path that climbs above the root answers empty.
std::string NormalPath(const std::string& path);

}  // namespace layering
