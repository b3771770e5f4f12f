// TImageList: a system image list of equal-sized images with masks (what tree views draw their
// pictures from), destroyed with its object; and the image-list wrappers that work on handles.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>

namespace stock {

class TImageList {
 public:
  // An empty list of images nWidth x nHeight; hImageList is nullptr when none could be made.
  static std::shared_ptr<TImageList> New(int nWidth = 16, int nHeight = 16);
  ~TImageList();
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;

  // Adds a copy of the bitmap (with its mask, or with that colour transparent); the new image's
  // index, -1 when refused. The caller keeps its bitmaps.
  int Add(HBITMAP hBitmap, HBITMAP hMask = nullptr);
  int AddMasked(HBITMAP hBitmap, COLORREF nMaskColour);
  // Adds the program's bitmap resource of that name with the colour transparent; -1 when there
  // is none or the list refused it.
  int AddMaskedResource(const char* cName, COLORREF nMaskColour);
  int Count() const;
  void End();

  HIMAGELIST hImageList = nullptr;

 private:
  TImageList() = default;
};

// ILCREATE: a list with masks, initial size 0, growing by 50.
HIMAGELIST ILCREATE(int nWidth, int nHeight);
bool ILDESTROY(HIMAGELIST hImageList);
int ILADD(HIMAGELIST hImageList, HBITMAP hBitmap, HBITMAP hMask);
int ILADDMASKED(HIMAGELIST hImageList, HBITMAP hBitmap, COLORREF nMaskColour);
// The background colour; answers the previous one.
COLORREF ILSETBKCOLOR(HIMAGELIST hImageList, COLORREF nColour);

}  // namespace stock
