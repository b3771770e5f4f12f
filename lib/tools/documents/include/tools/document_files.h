// The document folder's files: the "GD" + six digits naming rule, reserving a new name, copies,
// full paths, the current folder and the executable refusal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tools {

// The next name of the folder (no extension): among its files whose name starts with "GD" (in
// any case), the largest value of the six characters after "GD", plus one, as "GD" + six digits
// ("GD000001" in an empty folder).
std::string CGETNEXTGESTDOCFILENAME(const std::string& folder);

// A new file name (name + "." + extension) in the folder that no one else has: the file is
// created empty with create-new semantics, and the number moves on while a name of that number
// is taken. Unset when no name could be had (folder missing or unwritable, numbers exhausted).
std::optional<std::string> ReserveGestDocFile(const std::string& folder,
                                              std::string_view extension);

// Copies the file (replacing the target); 0 on success, when the target's attributes are set to
// archive; else the system error.
int GD_QZCOPYFILE(const std::string& source, const std::string& target);
// The full path of a file name.
std::string GETFULLPATHNAMEOFDOCUMENT(const std::string& file);
std::string GD_GETCURRENTDIRECTORY();
bool GD_SETCURRENTDIRECTORY(const std::string& folder);
// True when the folder exists or was created.
bool GD_CREATEDIRECTORYIFNOTEXIST(const std::string& folder);

// The file's extension (after the last dot of its name), as written; "" when none.
std::string FileExtension(std::string_view file);
// True for a program or script file, which is never attached (COM, EXE, BAT, PIF and the other
// program and script types, in any case).
bool IsExecutableDocument(std::string_view file);

}  // namespace tools
