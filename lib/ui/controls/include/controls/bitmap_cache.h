// The process-wide bitmap cache: pictures loaded by name (a resource name or id, or a file name
// with a dot) are shared by every holder, counted, and freed when the last holder lets go.
// GUI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "kit/gdi_object.h"

namespace controls {

// A picture's source: a text (with a "." a file, without one a resource name) or a resource id.
using BitmapName = std::variant<std::string, int>;

// Loads a picture without the cache: a number or a text without "." from the program's
// resources, a text with "." from the file; nullptr when it cannot be loaded.
HBITMAP LoadBitmapByName(const BitmapName& name);

class BitmapCache {
 public:
  using Loader = std::function<HBITMAP(const BitmapName&)>;
  // A cache that loads through `loader` (LoadBitmapByName for the process's cache).
  explicit BitmapCache(Loader loader = LoadBitmapByName) : loader_(std::move(loader)) {}
  static BitmapCache& Process();

  // One more holder of the picture: the shared handle when the name is in the cache (texts
  // compared without regard to case; a text never matches a number), else the picture loaded and
  // entered with one holder. nullptr for an empty name or a picture that cannot be loaded.
  HBITMAP Register(const BitmapName& name);
  // One holder less of the handle; the last one frees the bitmap and removes the entry. A handle
  // that is not in the cache (or nullptr) is left alone.
  void Release(HBITMAP hBitmap);

  // The holders of the handle; 0 when it is not in the cache.
  int Holders(HBITMAP hBitmap) const;
  // The names of the entries in the order they were entered.
  std::vector<BitmapName> Names() const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    BitmapName key;  // texts in upper case, trimmed
    kit::OwnedBitmap hBitmap;
    int nCount;
  };
  Loader loader_;
  std::vector<Entry> entries_;
};

// The name as text: the text itself or the number's digits.
std::string BitmapNameText(const BitmapName& name);
// Shows the name of every cache entry in an information box, one box per entry.
void LENBMPS();

}  // namespace controls
