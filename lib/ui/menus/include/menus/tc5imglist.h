// TC5ImgList: a strip of images in equal cells (32 x 32 by default) on magenta, the transparent
// colour, that keeps the images of a vertical option menu by name. GUI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/gdi_object.h"

namespace menus {

class TC5ImgList {
 public:
  // What Add answers: the image's position in the strip (1 and up), or position 0 with a bitmap
  // of the caller's own (an image larger than the cell, not resized); position -1 when the
  // image could not be loaded.
  struct Added {
    int nPos = -1;
    HBITMAP hBmp = nullptr;
    int nWidth = 0, nHeight = 0;
  };
  struct Entry {
    std::string cName;
    int nWidth = 0, nHeight = 0;
  };
  static constexpr COLORREF kTransparent = RGB(255, 0, 255);  // 16711935

  TC5ImgList(int nWidth = 32, int nHeight = 32);
  ~TC5ImgList();
  TC5ImgList(const TC5ImgList&) = delete;
  TC5ImgList& operator=(const TC5ImgList&) = delete;

  // A list of the one image of that name.
  static std::unique_ptr<TC5ImgList> File(const std::string& cName, bool lIcon = false);
  // Puts the image in the strip and answers its position; an image already there answers its
  // position. Icons come from an icon file (a name with ".") or resource at 32 x 32; bitmaps from
  // a resource (by number or name) or a ".bmp" file. Without lResize an image larger than the
  // cell is not added: its bitmap is handed back at position 0.
  Added Add(const std::string& cName, bool lIcon = false, bool lResize = false);
  // The same for a bitmap already loaded (the list copies it; the caller keeps hBmp).
  Added AddBitmap(const std::string& cName, HBITMAP hBmp, bool lResize = false);
  // The position of the image of that name; 0 when it is not there.
  int Find(const std::string& cName) const;
  // Draws image n (1 and up) at (nX, nY), its magenta transparent.
  void Draw(HDC hDC, int n, int nX, int nY) const;
  int GetCount() const { return static_cast<int>(aBmps.size()); }
  int nWidth(int n) const;
  int nHeight(int n) const;
  void End();

  std::vector<Entry> aBmps;
  kit::OwnedBitmap hBmpMem;
  int nWSize = 32, nHSize = 32;

 private:
  // Grows the strip by one cell (magenta) and paints into it; answers the new position.
  int AppendCell(const std::string& cName, int nW, int nH,
                 const std::function<void(HDC, const RECT&)>& paint);
};

}  // namespace menus
