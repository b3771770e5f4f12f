// Path text helpers and file-name matching without regard to case.
#include "xbase/file_path.h"

#include <cstddef>

namespace xb {
namespace {

// Position just after the folder part: after the last separator, or after a drive "C:".
size_t NameStart(std::string_view path) {
  // Scanning from the end finds the last separator first, so the drive test below counts only for
  // paths without one: "C:data.dbf" gives 2, "C:\data.dbf" gives 3.
  for (size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return i;
  }
  return (path.size() >= 2 && path[1] == ':') ? 2 : 0;
}

// Position of the extension's dot within the name part, or npos. A leading dot ("." and ".."
// included) starts no extension.
size_t ExtensionDot(std::string_view path) {
  const size_t start = NameStart(path);
  const std::string_view name = path.substr(start);
  // Without this test the second dot of ".." would lie after the name's start and count as an
  // extension.
  if (name == "..") return std::string_view::npos;
  const size_t dot = path.rfind('.');
  // A dot before start belongs to a folder, as in "a.b/c", where the dot is at 1 and the name
  // starts at 4. A dot at start is the leading dot of the name.
  if (dot == std::string_view::npos || dot <= start) return std::string_view::npos;
  return dot;
}

std::string_view WithoutDot(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  return extension;
}

// Compares byte by byte after folding. Separators get no special treatment here, unlike in
// SameFileName.
bool SameFoldedText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldFileNameChar(a[i]) != FoldFileNameChar(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string PathJoin(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  // No separator is added after an empty folder or a bare drive. "C:" joined with "x" gives "C:x",
  // which stays relative to the drive's current folder; "C:\x" would be another place.
  if (!joined.empty() && !IsPathSeparator(joined.back()) && NameStart(joined) != joined.size()) {
    joined += kPathSeparator;
  }
  joined += name;
  return joined;
}

// folder + name gives back the path, and stem + extension gives back the name. The folder keeps
// its trailing separator and the extension its dot: "a/b.txt" splits into "a/", "b" and ".txt".
PathParts SplitPath(std::string_view path) {
  const size_t start = NameStart(path);
  const size_t dot = ExtensionDot(path);
  PathParts parts;
  parts.folder = std::string(path.substr(0, start));
  parts.name = std::string(path.substr(start));
  if (dot == std::string_view::npos) {
    parts.stem = parts.name;
  } else {
    parts.stem = std::string(path.substr(start, dot - start));
    parts.extension = std::string(path.substr(dot));
  }
  return parts;
}

std::string FolderOf(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string NameOf(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string ExtensionOf(std::string_view path) {
  const size_t dot = ExtensionDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

// The new extension may come with or without its dot. An empty one, or a lone ".", removes the
// extension: "a.txt" becomes "a".
std::string ChangeExtension(std::string_view path, std::string_view extension) {
  const size_t dot = ExtensionDot(path);
  std::string changed(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
  extension = WithoutDot(extension);
  if (!extension.empty()) {
    changed += '.';
    changed += extension;
  }
  return changed;
}

// An empty extension matches both "a" and "a.", since neither has text after a dot.
bool HasExtension(std::string_view path, std::string_view extension) {
  const size_t dot = ExtensionDot(path);
  const std::string_view own =
      dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  return SameFoldedText(own, WithoutDot(extension));
}

std::string DefaultExtension(std::string_view path, std::string_view extension) {
  // A name ending in a dot, such as "data.", counts as having an extension and stays as it is,
  // which lets a caller ask for no extension. A path without a name part, such as "dir/", is left
  // alone too.
  if (ExtensionDot(path) != std::string_view::npos || NameStart(path) == path.size()) {
    return std::string(path);
  }
  return ChangeExtension(path, extension);
}

std::string WithoutTrailingSeparator(std::string_view folder) {
  size_t end = folder.size();
  while (end > 0 && IsPathSeparator(folder[end - 1])) --end;
  // A root keeps its separator: "/", "\", "C:\".
  if (end == 0 && !folder.empty()) return std::string(folder.substr(0, 1));
  // For "C:\" the loop stops at 2, which would leave "C:", the drive's current folder and not its
  // root. The first separator is therefore kept; a plain "C:" has size 2 and passes through
  // unchanged.
  if (end == 2 && folder[1] == ':' && folder.size() > 2) return std::string(folder.substr(0, 3));
  return std::string(folder.substr(0, end));
}

std::string WithTrailingSeparator(std::string_view folder) {
  std::string ready(folder);
  if (!ready.empty() && !IsPathSeparator(ready.back())) ready += kPathSeparator;
  return ready;
}

char FoldFileNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // The lower-case ASCII letters lie 0x20 above their capitals: 'a' is 0x61 and folds to 0x41.
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
  // Code page 1252: "\xE0".."\xFE" (a grave .. thorn) fold to "\xC0".."\xDE", except the
  // division sign "\xF7"; s caron, oe ligature, z caron and y diaeresis fold to their capitals.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
  switch (u) {
    case 0x9A:
      return '\x8A';  // s caron
    case 0x9C:
      return '\x8C';  // oe ligature
    case 0x9E:
      return '\x8E';  // z caron
    case 0xFF:
      return '\x9F';  // y diaeresis
    default:
      return c;
  }
}

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Two separators match whichever kind each is, so "a/b" and "a\b" are the same name. Nothing
    // else is normalised: "a//b" differs from "a/b" by its length.
    if (IsPathSeparator(a[i]) && IsPathSeparator(b[i])) continue;
    if (FoldFileNameChar(a[i]) != FoldFileNameChar(b[i])) return false;
  }
  return true;
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // This pattern also takes names without a dot, which the general match below would refuse.
  if (pattern == "*.*") return true;
  // Greedy match with one backtrack point: the position after the last '*' seen.
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, star_name = 0;
  while (n < name.size()) {
    // '*' is tested before the literal comparison, so it acts as a wildcard even when the name
    // holds a '*' at that place. At first it stands for no characters.
    if (p < pattern.size() && pattern[p] == '*') {
      star = ++p;
      star_name = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldFileNameChar(pattern[p]) == FoldFileNameChar(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last '*' takes one more character and matching resumes after it. With
      // "*ab" and "aab", the 'b' fails at index 1, the '*' then takes the first 'a', and "ab"
      // matches the rest.
      p = star;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here; the match holds only if nothing but '*' was left in the pattern.
  return p == pattern.size();
}

}  // namespace xb
