// The texts the spools make of lists: recipients and attachments joined for the mail component,
// tokens split back out, and the attachments grouped by folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// ARRAY2STRING: "" for no items; one item holding "," is first split at ","; the trimmed items
// joined by cSep, an item holding a blank enclosed in double quotes; the result trimmed, then
// padded with blanks (or cut) to nWidth characters.
std::string ARRAY2STRING(const std::vector<std::string>& aItems, size_t nWidth = 512,
                         std::string_view cSep = ";");
// The joined text before it is padded or cut to a width (what must fit the field).
std::string JoinedItems(const std::vector<std::string>& aItems, std::string_view cSep = ";");

// STRING2ARRAY: the tokens of the text between separators (default a blank), in order, up to
// the first empty one.
std::vector<std::string> STRING2ARRAY(std::string_view cText, std::string_view cSep = " ");

// ARRAY2XML: "" for no files; the same one-item split at ","; the file names grouped by folder
// in the order folders first appear: per folder "<DIR " + folder + ">" + the trimmed names
// separated by ";" + "</DIR>". A folder is the path up to and including its last "\".
std::string ARRAY2XML(const std::vector<std::string>& aFiles);

}  // namespace services
