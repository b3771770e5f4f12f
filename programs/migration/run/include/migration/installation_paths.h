// Paths below an installation root. A root is held without a trailing separator except a drive
// root, which keeps its own ("C:\"): a path is joined to it, never glued by hand, so that a root
// at a drive gives "C:\DBF" and not "C:\\DBF".
#pragma once

#include <string>
#include <string_view>

namespace migration {

// A folder of the installation ("DBF", "EXE\DashBoard\Iconos") ready for a file name to follow:
// "D:\Wendric\DBF\", "C:\DBF\" at a drive root.
std::string FolderBelow(std::string_view root, std::string_view folder);

}  // namespace migration
