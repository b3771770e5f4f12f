// Path text helpers (pure; no file-system access). Both "\" and "/" separate folders on every
// build; new paths are joined with the build's own separator ("\" on Windows, "/" natively).
// File names compare without regard to case over code page 1252, as Windows compares them.
#pragma once

#include <string>
#include <string_view>

namespace xb {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// folder + separator + name; no separator is added when folder is empty or already ends in one.
std::string PathJoin(std::string_view folder, std::string_view name);

// The parts of "C:\A\B.DBF": folder "C:\A\" (with its trailing separator), name "B.DBF",
// stem "B", extension ".DBF" (with its dot; "" when the name has none).
struct PathParts {
  std::string folder;
  std::string name;
  std::string stem;
  std::string extension;
};
PathParts SplitPath(std::string_view path);

std::string FolderOf(std::string_view path);     // with its trailing separator; "" for a bare name
std::string NameOf(std::string_view path);       // after the last separator
std::string ExtensionOf(std::string_view path);  // ".dbf", or ""

// Replaces (or adds) the extension; extension given with or without its dot, "" removes it.
std::string ChangeExtension(std::string_view path, std::string_view extension);
// Whether the path's extension is this one (with or without dot), without regard to case.
bool HasExtension(std::string_view path, std::string_view extension);
// Adds the extension only when the name has none ("EMPRESA" -> "EMPRESA.DBF").
std::string DefaultExtension(std::string_view path, std::string_view extension);

// The folder without its trailing separators ("C:\A\" -> "C:\A"; a root keeps its separator).
std::string WithoutTrailingSeparator(std::string_view folder);
// The folder ready for a name to follow: the build's separator added unless the folder is empty
// or already ends in a separator ("C:\A" -> "C:\A\"; "" stays "", the current folder).
std::string WithTrailingSeparator(std::string_view folder);

// A code-page-1252 byte folded to upper case as Windows file names compare.
char FoldFileNameChar(char c);
// Whether two file names (or paths) are the same without regard to case; "\" equals "/".
bool SameFileName(std::string_view a, std::string_view b);
// Whether a name has wildcard characters ('*' or '?').
bool HasWildcards(std::string_view name);
// Matches a name against a pattern without regard to case: '*' any run of characters, '?'
// exactly one character; "*.*" matches every name, with or without an extension.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace xb
