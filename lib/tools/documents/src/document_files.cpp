/*
 * Names, creates, copies and classifies the files of a document folder. A new name comes from
 * scanning the folder for the largest "GD" number and adding one; that is only a starting point,
 * and creating the file is what claims the name. The reservation therefore loops, moving to the
 * next number whenever the name or its number turns out to be in use. The remaining functions are
 * independent of it and keep no state here, apart from the process's current folder, which one of
 * them changes.
 */
#include "tools/document_files.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

#include "base/file_helpers.h"
#include "xbase/file_services.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/file_path.h"

namespace tools {
namespace {

constexpr int kLastGestDocNumber = 999999;

// Pads with zeros to six digits: 7 becomes "GD000007".
std::string GestDocName(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "GD%06d", number);
  return text;
}

// The number of a "GD" name (the six characters after "GD"), 0 when they are not digits.
int GestDocNumber(std::string_view name) {
  // A name that is too short or has another prefix gives -1. "gd000012.jpg" gives 12, as the
  // prefix is matched in any case and whatever follows the eighth character is ignored.
  if (name.size() < 8 || xb::Upper(name.substr(0, 2)) != "GD") return -1;
  int number = 0;
  for (char c : name.substr(2, 6)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

// Whether another file than `own` carries the number.
bool NumberTakenElsewhere(const std::string& folder, int number, const std::string& own) {
  // The folder must already end in a separator, since the pattern is appended directly. The
  // caller's own new file matches the pattern too, hence the comparison with `own`.
  std::vector<xb::DirEntry> entries;
  if (!xb::ListDirectory(folder + GestDocName(number) + "*", &entries, {.hidden = true})) {
    return false;
  }
  return std::any_of(entries.begin(), entries.end(), [&](const xb::DirEntry& entry) {
    return xb::Upper(entry.name) != xb::Upper(own);
  });
}

}  // namespace

// Extensions play no part: GD000004.jpg and GD000009.pdf lead to "GD000010". Hidden files count as
// well, and a folder that cannot be listed gives "GD000001".
std::string CGETNEXTGESTDOCFILENAME(const std::string& folder) {
  std::vector<xb::DirEntry> entries;
  int largest = 0;
  if (xb::ListDirectory(xb::WithTrailingSeparator(folder) + "*", &entries, {.hidden = true})) {
    for (const xb::DirEntry& entry : entries)
      largest = std::max(largest, GestDocNumber(entry.name));
  }
  return GestDocName(largest + 1);
}

std::optional<std::string> ReserveGestDocFile(const std::string& folder,
                                              std::string_view extension) {
  const std::string where = xb::WithTrailingSeparator(folder);
  const std::string dot_extension = extension.empty() ? "" : "." + std::string(extension);
  int number = GestDocNumber(CGETNEXTGESTDOCFILENAME(where));
  for (; number > 0 && number <= kLastGestDocNumber; ++number) {
    const std::string name = GestDocName(number) + dot_extension;
    // CREATE_NEW makes the test for an existing file and its creation one step, so two stations
    // cannot both get the same full name.
    const HANDLE file = CreateFileA((where + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return std::nullopt;  // the folder is missing or cannot be written
    }
    // Closed before the check below, because the handle shares nothing and would block erasing the
    // file.
    CloseHandle(file);
    // Another extension of the same number: the number belongs to someone else.
    if (NumberTakenElsewhere(where, number, name)) {
      (void)xb::EraseFile(where + name);
      continue;
    }
    return name;
  }
  return std::nullopt;
}

// A failure to set the attribute is ignored: the copy is already made and the answer is still 0.
int GD_QZCOPYFILE(const std::string& source, const std::string& target) {
  const xb::OsStatus copied = xb::CopyFileTo(source, target, true);
  if (!copied) return copied.code();
  (void)base::SetFileAttributesOf(target, FILE_ATTRIBUTE_ARCHIVE);
  return 0;
}

std::string GETFULLPATHNAMEOFDOCUMENT(const std::string& file) { return xb::FullPath(file); }

std::string GD_GETCURRENTDIRECTORY() { return xb::CurrentFolder(); }

bool GD_SETCURRENTDIRECTORY(const std::string& folder) {
  return static_cast<bool>(xb::SetCurrentFolder(folder));
}

bool GD_CREATEDIRECTORYIFNOTEXIST(const std::string& folder) {
  if (xb::FolderExists(folder)) return true;
  return static_cast<bool>(xb::MakeFolders(folder)) && xb::FolderExists(folder);
}

std::string FileExtension(std::string_view file) {
  // Folders are cut off first, so a dot in one is not mistaken for an extension: "C:\v1.2\carta"
  // gives "".
  const size_t slash = file.find_last_of("\\/:");
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return "";
  return std::string(name.substr(dot + 1));
}

bool IsExecutableDocument(std::string_view file) {
  // The size must equal the number of entries. A spare slot would hold an empty text, which equals
  // the extension of a file without one, and such files would be refused.
  static constexpr std::array<std::string_view, 24> kPrograms = {
      "COM", "EXE", "BAT", "PIF", "SCR", "CMD", "VBS", "VBE", "JS",  "JSE", "WSF", "WSH",
      "HTA", "MSI", "MSP", "LNK", "CPL", "PS1", "REG", "SCT", "JAR", "DLL", "OCX", "INF"};
  // Only the last extension counts, so "factura.pdf.exe" is a program. Blanks are trimmed around
  // the name and again around the extension, so "setup. exe " is caught too.
  const std::string extension = xb::Upper(xb::AllTrim(FileExtension(xb::AllTrim(file))));
  return std::find(kPrograms.begin(), kPrograms.end(), extension) != kPrograms.end();
}

}  // namespace tools
