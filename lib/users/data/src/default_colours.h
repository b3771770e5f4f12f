// The default record of a user in the colours table ColorW.
#pragma once

#include <string_view>

namespace xb {
class WorkArea;
}

namespace users {

// Appends the user's default colour record to the (exclusively open) colours table: system
// colours for fields and labels, listing fonts 1, the default dialog font for lists, and the
// list look's defaults. False when the record could not be appended.
bool AppendDefaultColours(xb::WorkArea& colours, std::string_view user);

}  // namespace users
