// The clipboard: text (CF_TEXT, code page 1252) and bitmaps (CF_BITMAP). Every operation opens
// the clipboard for itself and closes it; a clipboard that another program holds open makes it
// fail, so that the caller can say "El portapapeles no está disponible".
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace kit {

// Replaces the clipboard's contents by the text; false when the clipboard is not available.
bool ClipboardSetText(const std::string& text, HWND hOwner = nullptr);
// The clipboard's text: "" when it holds none, unset when the clipboard is not available.
std::optional<std::string> ClipboardGetText(HWND hOwner = nullptr);
// Replaces the clipboard's contents by a copy of the bitmap; false when not available.
bool ClipboardSetBitmap(HBITMAP hBitmap, HWND hOwner = nullptr);
// A copy of the clipboard's bitmap, which the caller deletes; nullptr when there is none or the
// clipboard is not available.
HBITMAP ClipboardGetBitmap(HWND hOwner = nullptr);
bool ClipboardHasText();
bool ClipboardHasBitmap();

}  // namespace kit
