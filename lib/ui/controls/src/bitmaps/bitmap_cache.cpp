// The process-wide bitmap cache and the loader behind it.
#include "controls/bitmap_cache.h"

#include <algorithm>
#include <optional>

#include "controls/message_box.h"
#include "kit/dialogs.h"
#include "kit/gdi_object.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace controls {
namespace {

// The cache key: trimmed upper-case text or the number; empty for an empty name.
std::optional<BitmapName> KeyOf(const BitmapName& name) {
  // The key keeps its alternative of the variant, so the number 5 and the text "5" are different
  // keys and get separate entries.
  if (const int* id = std::get_if<int>(&name)) {
    if (*id == 0) return std::nullopt;
    return BitmapName{*id};
  }
  std::string text = xb::Upper(xb::AllTrim(std::get<std::string>(name)));
  if (text.empty()) return std::nullopt;
  return BitmapName{std::move(text)};
}

}  // namespace

HBITMAP LoadBitmapByName(const BitmapName& name) {
  if (const int* id = std::get_if<int>(&name)) {
    // MAKEINTRESOURCE keeps only 16 bits; without the upper bound 65537 would load resource 1.
    if (*id <= 0 || *id > 0xFFFF) return nullptr;
    return static_cast<HBITMAP>(LoadImageA(kit::GETRESOURCES(), MAKEINTRESOURCEA(*id), IMAGE_BITMAP,
                                           0, 0, LR_CREATEDIBSECTION));
  }
  const std::string trimmed = xb::AllTrim(std::get<std::string>(name));
  if (trimmed.empty()) return nullptr;
  // A dot anywhere in the name selects the file system, so a resource whose name holds a dot can't
  // be loaded by that name.
  if (trimmed.find('.') != std::string::npos) {
    return static_cast<HBITMAP>(LoadImageA(nullptr, trimmed.c_str(), IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  }
  return static_cast<HBITMAP>(
      LoadImageA(kit::GETRESOURCES(), trimmed.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

BitmapCache& BitmapCache::Process() {
  static BitmapCache cache;
  return cache;
}

// Each successful call adds one holder, whether the bitmap was found or just loaded, and needs one
// Release of the handle to balance it.
HBITMAP BitmapCache::Register(const BitmapName& name) {
  const std::optional<BitmapName> key = KeyOf(name);
  if (!key) return nullptr;
  for (Entry& entry : entries_) {
    if (entry.key == *key) {
      ++entry.nCount;
      return entry.hBitmap;
    }
  }
  // The loader gets the name as the caller wrote it, not the folded key. A failed load leaves no
  // entry, so the next Register of that name tries again.
  HBITMAP hBitmap = loader_(name);
  if (hBitmap) entries_.push_back(Entry{*key, kit::OwnedBitmap(hBitmap), 1});
  return hBitmap;
}

void BitmapCache::Release(HBITMAP hBitmap) {
  if (!hBitmap) return;
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [hBitmap](const Entry& e) { return e.hBitmap == hBitmap; });
  // A handle that the cache doesn't hold is left alone, not deleted; its owner still has to free
  // it.
  if (it == entries_.end()) return;
  if (it->nCount > 1) {
    --it->nCount;
    return;
  }
  entries_.erase(it);  // the last holder let it go: the bitmap is deleted
}

int BitmapCache::Holders(HBITMAP hBitmap) const {
  for (const Entry& entry : entries_) {
    if (entry.hBitmap == hBitmap) return entry.nCount;
  }
  return 0;
}

std::vector<BitmapName> BitmapCache::Names() const {
  std::vector<BitmapName> names;
  for (const Entry& entry : entries_) names.push_back(entry.key);
  return names;
}

std::string BitmapNameText(const BitmapName& name) {
  if (const int* id = std::get_if<int>(&name)) return std::to_string(*id);
  return std::get<std::string>(name);
}

void LENBMPS() {
  // Names answers a copy, so the loop stays valid even if entries come or go while a message is
  // up.
  for (const BitmapName& name : BitmapCache::Process().Names()) MSGINFO(BitmapNameText(name));
}

}  // namespace controls
