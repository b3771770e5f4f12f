// A program's data resources as files: the bytes of a resource, a new temporary file, and the
// two together (the About box writes its pages out this way).
#pragma once

#include <string>

namespace controls {

// GETRCDATAEX: the bytes of the program's data resource (RT_RCDATA) `id`; "" when missing.
std::string GetRcDataEx(int id);

// GETRCDATAEX's twin over a library loaded (as data) by name: its data resource `id`; "" when
// the library or the resource is missing.
std::string GetRcDataExFrom(const std::string& library, int id);

// GETTEMPFILENAME: the full path of a new empty file "TMP....tmp" in the temporary folder;
// "" when none can be made.
std::string GetTempFileNameTmp();

// CEXTRACTFILETMP: resource `id` written to a new temporary file (empty when the resource is
// missing); with `extension` the file then takes the same name ending in "." + extension, a
// stale file of that name being replaced. Answers the file's path, or "" (and no file left
// behind) when it cannot be written or renamed.
std::string CExtractFileTmp(int id, const std::string& extension = "");

// CEXTRACTFILETMP's steps after the temporary file `temporary` (ending in ".tmp") is made.
std::string ExtractResourceInto(int id, const std::string& temporary, const std::string& extension);

}  // namespace controls
