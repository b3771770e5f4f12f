/*
 * Puts text and bitmaps on the Windows clipboard and reads them back. Each transfer holds the
 * clipboard open through OpenClipboardScope, whose destructor closes it on every return path. Data
 * that was set successfully belongs to the clipboard, while data read is copied before the
 * clipboard closes, so callers get results of their own.
 */
#include "kit/clipboard.h"

#include <cstring>

namespace kit {
namespace {

// The clipboard open for the length of one operation.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND hOwner) : open_(OpenClipboard(hOwner) != FALSE) {}
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

// Zero width and height keep the original size. The result is a separate bitmap that its holder
// must delete.
HBITMAP CopyBitmap(HBITMAP hBitmap) {
  return static_cast<HBITMAP>(CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, 0));
}

}  // namespace

bool ClipboardSetText(const std::string& text, HWND hOwner) {
  const OpenClipboardScope clipboard(hOwner);
  if (!clipboard || !EmptyClipboard()) return false;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!memory) return false;
  char* bytes = static_cast<char*>(GlobalLock(memory));
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  if (!SetClipboardData(CF_TEXT, memory)) {
    GlobalFree(memory);
    return false;
  }
  return true;  // the clipboard owns the memory now
}

std::optional<std::string> ClipboardGetText(HWND hOwner) {
  const OpenClipboardScope clipboard(hOwner);
  if (!clipboard) return std::nullopt;
  HANDLE data = GetClipboardData(CF_TEXT);
  // An open clipboard without text gives an empty string; nullopt is kept for one that could not
  // be opened.
  if (!data) return std::string();
  const char* bytes = static_cast<const char*>(GlobalLock(data));
  if (!bytes) return std::string();
  // The text ends at its zero or at the end of the memory, whichever comes first.
  const size_t size = GlobalSize(data);
  std::string text(bytes, strnlen(bytes, size));
  GlobalUnlock(data);
  return text;
}

bool ClipboardSetBitmap(HBITMAP hBitmap, HWND hOwner) {
  // Copied before the clipboard is opened and emptied, so a failed copy leaves its present
  // contents alone.
  HBITMAP copy = CopyBitmap(hBitmap);
  if (!copy) return false;
  const OpenClipboardScope clipboard(hOwner);
  if (!clipboard || !EmptyClipboard() || !SetClipboardData(CF_BITMAP, copy)) {
    DeleteObject(copy);
    return false;
  }
  return true;
}

HBITMAP ClipboardGetBitmap(HWND hOwner) {
  const OpenClipboardScope clipboard(hOwner);
  if (!clipboard) return nullptr;
  // This handle stays the clipboard's and must not be deleted; the caller gets a copy to delete.
  HBITMAP shared = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  return shared ? CopyBitmap(shared) : nullptr;
}

bool ClipboardHasText() { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }
bool ClipboardHasBitmap() { return IsClipboardFormatAvailable(CF_BITMAP) != FALSE; }

}  // namespace kit
