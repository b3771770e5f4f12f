// The program's help file and the help topic of the window in use: what the help services show.
#pragma once

#include <optional>
#include <string>

namespace kit {

// The help file's name (no folder; the help services look for it in the current folder).
std::string HelpFile(std::optional<std::string> name = {});
// The current help topic: a page name, "page#bookmark", or a number as text ("" none).
std::string HelpTopic(std::optional<std::string> topic = {});

}  // namespace kit
