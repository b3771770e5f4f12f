// Running an action while input to the program's windows is blocked, without showing anything:
// a modal dialog placed below every screen runs the action as it starts and ends itself.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace window {

class TDialog;

// MSGRUNHIDE: runs bAction (default: wait one second) inside the hidden modal dialog.
void MSGRUNHIDE(const std::string& cMsg = "Please, wait...",
                const std::optional<std::string>& cTitle = {},
                std::function<void(TDialog&)> bAction = {});
// MSGWAITHIDE: MSGRUNHIDE with an action that waits nSeconds.
void MSGWAITHIDE(const std::string& cMsg, const std::optional<std::string>& cTitle = {},
                 int nSeconds = 4);

}  // namespace window
