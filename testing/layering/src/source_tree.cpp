/*
 * Lists the files of a source tree, reads the include lines out of a file's text and finds the
 * file of the tree that an include names. Paths are relative to the root with forward slashes, and
 * an empty string stands for no file. IncludeResolver builds its sorted list, its index by bare
 * name and its include roots once, in the constructor, and Resolve only reads them. Lookups
 * compare text against that list and never touch the disk.
 */
#include "layering/source_tree.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "layering/layer_table.h"

namespace layering {
namespace {

std::string FolderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string{} : file.substr(0, slash);
}

std::string NameOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& rest) {
  return folder.empty() ? rest : folder + "/" + rest;
}

// A build tree (it holds CMakeCache.txt) or a hidden folder is not part of the sources.
bool Skipped(const std::filesystem::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  std::error_code ignored;
  return name.starts_with('.') || std::filesystem::exists(entry.path() / "CMakeCache.txt", ignored);
}

}  // namespace

std::vector<std::string> ListTree(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_directory(error)) {
      const std::string folder = fs::relative(it->path(), root, error).generic_string();
      // Only a top-level folder is asked whether it lies under a module root; deeper ones were
      // reached through one that does. The call must come before the loop's increment, which would
      // otherwise step into the folder.
      if (Skipped(*it) || (it.depth() == 0 && !UnderModuleRoot(folder))) {
        it.disable_recursion_pending();
      }
      continue;
    }
    if (!it->is_regular_file(error)) continue;
    std::string file = fs::relative(it->path(), root, error).generic_string();
    if (UnderModuleRoot(file)) files.push_back(std::move(file));
  }
  // Directory iteration has no fixed order, so sorting keeps the result the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// Works on the text alone: "a/./b//../c" becomes "a/c". A path that climbs above the root gives an
// empty string, which Resolve takes as no match.
std::string NormalPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream in(path);
  std::string part;
  while (std::getline(in, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return {};
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string joined;
  for (const std::string& p : parts) joined = Join(joined, p);
  return joined;
}

IncludeResolver::IncludeResolver(const std::vector<std::string>& files) : files_(files) {
  std::sort(files_.begin(), files_.end());
  for (const std::string& file : files_) {
    by_name_[NameOf(file)].push_back(file);
    // Every folder named include/ on the way to the file is an include root.
    for (size_t at = file.find("include/"); at != std::string::npos;
         at = file.find("include/", at + 1)) {
      // The slash check keeps a folder such as "myinclude/" from counting. The root kept is cut
      // after the 7 letters of "include", without the slash.
      if (at == 0 || file[at - 1] == '/') {
        const std::string include_root = file.substr(0, at + 7);
        if (std::find(include_roots_.begin(), include_roots_.end(), include_root) ==
            include_roots_.end()) {
          include_roots_.push_back(include_root);
        }
      }
    }
  }
}

// Tries the including file's own folder (quoted form only), then the include roots in order, then,
// again only when quoted, any file whose path ends with the text.
std::string IncludeResolver::Resolve(const std::string& from_file, const std::string& text,
                                     bool quoted) const {
  const auto exists = [this](const std::string& path) {
    return !path.empty() && std::binary_search(files_.begin(), files_.end(), path);
  };
  if (quoted) {
    if (std::string beside = NormalPath(Join(FolderOf(from_file), text)); exists(beside)) {
      return beside;
    }
  }
  for (const std::string& include_root : include_roots_) {
    if (std::string found = NormalPath(include_root + "/" + text); exists(found)) return found;
  }
  // A bracketed name that no include root holds, such as <string>, ends here and is not guessed
  // from its tail.
  if (!quoted) return {};
  // Anywhere in the tree, by the path's end: the including module's own file first.
  const std::string wanted = NormalPath(text);
  const auto it = by_name_.find(NameOf(wanted));
  if (wanted.empty() || it == by_name_.end()) return {};
  const std::optional<Place> home = PlaceOf(from_file);
  std::string first;
  for (const std::string& candidate : it->second) {
    // The added slash makes the match start at a folder boundary: "ids.h" does not match
    // "src/grids.h".
    if (candidate != wanted && !candidate.ends_with("/" + wanted)) continue;
    const std::optional<Place> there = PlaceOf(candidate);
    if (home && there && there->module == home->module) return candidate;
    if (first.empty()) first = candidate;
  }
  return first;
}

std::vector<Include> ReadIncludes(const std::string& file, const std::string& text) {
  std::vector<Include> includes;
  std::stringstream in(text);
  std::string line;
  // Reads line by line without preprocessing, so an include inside an #if branch counts whatever
  // its condition.
  for (int number = 1; std::getline(in, line); ++number) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') continue;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) continue;
    const char close = line[at] == '"' ? '"' : '>';
    const size_t end = line.find(close, at + 1);
    if (end == std::string::npos) continue;
    includes.push_back(Include{.file = file,
                               .line = number,
                               .text = line.substr(at + 1, end - at - 1),
                               .quoted = close == '"'});
  }
  return includes;
}

bool IsSource(const std::string& file) {
  static constexpr std::string_view kExtensions[] = {".h", ".hpp", ".c", ".cc", ".cpp", ".rc"};
  std::string lower = file;
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                     [&](std::string_view ext) { return lower.ends_with(ext); });
}

}  // namespace layering
