/*
 * Turns the argument list into a run's settings: the first argument, cleaned, gives the
 * executables folder, from which the root is cut.
 */
#include "revision/command_line.h"

#include <algorithm>

#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace revision {

std::string StripQuotes(std::string_view text) {
  std::string stripped(text);
  std::erase(stripped, '"');
  return stripped;
}

std::string ParentFolder(std::string_view folder) {
  const std::string path = xb::WithoutTrailingSeparator(folder);
  const size_t slash = path.find_last_of("\\/");
  // A root ("C:\", "\") has no parent here, as a bare name has none.
  if (slash == std::string::npos || slash + 1 == path.size()) return ".";
  // In "C:\W\EXE" the last separator is at index 4, so the first four characters remain.
  return path.substr(0, slash);
}

std::optional<RevisionArguments> ParseArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  RevisionArguments parsed;
  // Quotes go first, so blanks inside them are trimmed too.
  parsed.executables_folder = xb::AllTrim(StripQuotes(arguments.front()));
  if (parsed.executables_folder.empty()) return std::nullopt;
  parsed.root = ParentFolder(parsed.executables_folder);
  // Skips the folder argument, present after the check above; case counts, so "/v" is ignored.
  parsed.after_migration = std::any_of(arguments.begin() + 1, arguments.end(),
                                       [](const std::string& a) { return StripQuotes(a) == "/V"; });
  return parsed;
}

}  // namespace revision
