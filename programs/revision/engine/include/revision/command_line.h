// Tamblor's command line: the executables folder (quotes stripped) and "/V", given after a
// migration. The installation root is the parent folder of the executables folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace revision {

struct RevisionArguments {
  std::string executables_folder;  // as given, without quotes
  std::string root;                // its parent folder, no trailing backslash
  bool after_migration = false;    // an argument was exactly "/V"
};

// Nothing when no executables folder was given (or it is blank).
std::optional<RevisionArguments> ParseArguments(const std::vector<std::string>& arguments);

// The text without the double quotes around it or inside it.
std::string StripQuotes(std::string_view text);
// The parent of a folder, with or without a trailing backslash ("C:\W\EXE\" -> "C:\W",
// "C:\EXE" -> "C:"); "." for a bare name.
std::string ParentFolder(std::string_view folder);

}  // namespace revision
