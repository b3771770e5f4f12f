// The registered messages between the main window and the hosted desktop program, and the global
// atoms that carry their texts to it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace desktop {

inline constexpr std::string_view kEventMessage = "EventNotificationMessage";
inline constexpr std::string_view kF11Message = "F11PressedNotificationMessage";
inline constexpr std::string_view kLoadDashboardMessage = "LoadDashboardNotificationMessage";
inline constexpr std::string_view kAddFavouriteMessage = "AddFavouriteNotificationMessage";
inline constexpr std::string_view kQelbRespondeMessage = "QelbRespondeNotificationMessage";
inline constexpr std::string_view kQelbSugerenciasMessage = "QelbSugerenciasNotificationMessage";
inline constexpr std::string_view kExclusivoClientesMessage =
    "ExclusivoClientesNotificationMessage";
inline constexpr std::string_view kSetDataPathMessage = "SetDataPathNotificationMessage";

// The most a global atom holds.
inline constexpr size_t kAtomTextMax = 255;

// Posts the message to the window with a new global atom holding the text (wParam) and its length
// (lParam); the receiver deletes the atom. Nothing is posted without a window, and a text longer
// than an atom holds is not sent (the output window says so); true when posted. Posted, not sent:
// a desktop program that hangs cannot hang the main window.
bool PostTextInAtom(HWND hTo, UINT nMessage, const std::string& cText);

}  // namespace desktop
