// Brelko's command line: origin, destination and product line, the "/D" switch, and the
// installation roots the run derives from the two folders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace migration {

struct CommandLine {
  std::string origin;           // as typed ("" when none was given); "VACIO" counts as none
  std::string destination;      // as typed
  std::string product_line;     // third argument, "" when missing
  bool lBorrarDestino = false;  // an argument that is exactly "/D"
  bool vacio = false;           // the raw origin argument was "VACIO" (trimmed, any case)
};

// The arguments of a whole command line (as GetCommandLine gives it), without the program's own
// name. A double quote starts or ends a quoted part, blanks outside one separate arguments, and
// every other character is kept as typed: a backslash is always part of the path, so that
// "C:\Old 2012\EXE\" is C:\Old 2012\EXE\ (the usual rule would read its \" as a quote).
// "" alone is an empty argument.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The longest path the run makes below an installation root whatever the origin holds: a
// company's document ("\DBF01\Images\EM00000.BMP"). The files it copies from the origin may
// make longer ones (LongestPathBelowRoot).
inline constexpr size_t kLongestPathBelowRoot = 25;
// The longest path the file system takes (MAX_PATH, its terminating zero included).
inline constexpr size_t kLongestPath = 260;

// Whether a path `below` characters long under the root would pass the longest path the file
// system takes.
bool RootTooLong(std::string_view root, size_t below = kLongestPathBelowRoot);

// The longest path below an installation root that a run from this origin reads or writes: the
// company documents, and every file it copies under the same name (the dashboard's layouts and
// icons, the companies' BMP and F64 files, the bank files), or the copy's temporary file
// ("~xb" + 8 digits + ".tmp") in the same folder when that is longer.
size_t LongestPathBelowRoot(const std::string& origin_root);

// Reads the arguments (without the program's own name): argument 1 the origin, 2 the destination,
// 3 the product line; any argument that is exactly "/D" sets the switch and takes no position.
// Surrounding blanks and double quotes of each argument are removed.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Whether the origin still has to be chosen by the user: empty, or the two characters "".
bool OriginMissing(const CommandLine& line);

// The installation root of a folder typed on the command line: the part before the LAST path
// component equal to "EXE" (any case); a path without such a component is the root as given.
// Quotes and a trailing "\" are removed ("C:\Inst\EXE\" -> "C:\Inst", "D:\" stays "D:\").
std::string InstallationRoot(std::string_view folder);

// The root made comparable: full path, upper case, no trailing "\" (except a drive root "C:\").
std::string NormalisedRoot(std::string_view root);

// True when both folders lead to the same installation root (after the cut, normalised).
bool SameInstallation(std::string_view origin, std::string_view destination);

}  // namespace migration
