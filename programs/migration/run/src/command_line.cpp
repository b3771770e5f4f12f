#include "migration/command_line.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "migration/dashboard_files.h"
#include "migration/file_steps.h"

#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// The argument without surrounding blanks and one pair of surrounding double quotes.
std::string Unquoted(std::string_view text) {
  std::string plain = xb::AllTrim(text);
  if (plain.size() >= 2 && plain.front() == '"' && plain.back() == '"') {
    plain = xb::AllTrim(std::string_view(plain).substr(1, plain.size() - 2));
  }
  return plain;
}

// The path without trailing separators; a drive root keeps its "\", or gets it: a drive typed
// alone ("D:", "D:/") names its root here, not the drive's current folder.
std::string RootWithoutTrailingSeparator(std::string_view path) {
  const std::string folder = xb::WithoutTrailingSeparator(path);
  const bool drive_root = (folder.size() == 2 || folder.size() == 3) && folder[1] == ':' &&
                          (folder.size() == 2 || xb::IsPathSeparator(folder[2]));
  return drive_root ? folder.substr(0, 2) + '\\' : folder;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  size_t at = 0;
  const auto blank = [&line](size_t i) { return line[i] == ' ' || line[i] == '\t'; };
  bool program = true;  // the program's own name comes first
  while (at < line.size()) {
    while (at < line.size() && blank(at)) ++at;
    if (at >= line.size()) break;
    std::string argument;
    bool quoted = false;
    for (; at < line.size() && (quoted || !blank(at)); ++at) {
      if (line[at] == '"') {
        quoted = !quoted;
      } else {
        argument += line[at];
      }
    }
    if (!program) arguments.push_back(std::move(argument));
    program = false;
  }
  return arguments;
}

bool RootTooLong(std::string_view root, size_t below) {
  return root.size() + below >= kLongestPath;
}

size_t LongestPathBelowRoot(const std::string& origin_root) {
  constexpr size_t kCopyTemporary = 15;  // "~xb" + 8 digits + ".tmp"
  size_t longest = kLongestPathBelowRoot;
  // Files copied from origin_root\folder into the same folder of the destination: the length
  // below the root counts the separator before the folder and the one before the name.
  const auto copies = [&](const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      longest = std::max(longest, 1 + folder.size() + 1 + std::max(name.size(), kCopyTemporary));
    }
  };
  const auto in_origin = [&origin_root](const std::string& folder) {
    return xb::PathJoin(origin_root, folder);
  };
  const std::string area = "EXE\\DashBoard\\UI\\WorkingArea";
  std::vector<std::string> layouts = FileNames(in_origin(area + "\\*.xml"));
  std::erase_if(layouts, [](const std::string& name) { return !CarriedLayout(name); });
  copies(area, layouts);
  const std::string icons = "EXE\\DashBoard\\Iconos";
  copies(icons, FileNames(in_origin(icons + "\\*.tmp")));
  copies("BCO", FileNames(in_origin("BCO\\*")));
  copies("BCO", FileNames(in_origin("BCH\\*")));
  // The companies' folders (DBF + two characters) with their pictures.
  std::vector<xb::DirEntry> entries;
  if (xb::ListDirectory(in_origin("DBF??"), &entries, {.files = false, .folders = true})) {
    for (const xb::DirEntry& company : entries) {
      for (const char* pictures : {"\\BMP", "\\F64"}) {
        const std::string folder = company.name + pictures;
        copies(folder, FileNames(in_origin(folder + "\\*")));
      }
    }
  }
  return longest;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> positional;
  for (const std::string& argument : arguments) {
    if (argument == "/D") {
      line.lBorrarDestino = true;
    } else {
      positional.push_back(Unquoted(argument));
    }
  }
  if (!positional.empty()) line.origin = positional[0];
  if (positional.size() > 1) line.destination = positional[1];
  if (positional.size() > 2) line.product_line = positional[2];
  if (xb::Upper(line.origin) == "VACIO") {
    line.vacio = true;
    line.origin.clear();
  }
  return line;
}

bool OriginMissing(const CommandLine& line) {
  return !line.vacio && (line.origin.empty() || line.origin == "\"\"");
}

std::string InstallationRoot(std::string_view folder) {
  const std::string path = Unquoted(folder);
  // The start of the last component equal to "EXE".
  size_t cut = std::string::npos;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !xb::IsPathSeparator(path[end])) ++end;
    if (xb::Upper(std::string_view(path).substr(start, end - start)) == "EXE") cut = start;
    start = end + 1;
  }
  if (cut == std::string::npos) return RootWithoutTrailingSeparator(path);
  if (cut == 0) return ".";  // "EXE" alone: the current folder's parent is not known here
  return RootWithoutTrailingSeparator(path.substr(0, cut));
}

std::string NormalisedRoot(std::string_view root) {
  std::string full = xb::FullPath(root.empty() ? std::string_view(".") : root);
  for (char& c : full) {
    if (c == '/') c = '\\';
  }
  return xb::Upper(RootWithoutTrailingSeparator(full));
}

bool SameInstallation(std::string_view origin, std::string_view destination) {
  return NormalisedRoot(InstallationRoot(origin)) == NormalisedRoot(InstallationRoot(destination));
}

}  // namespace migration
