/*
 * Wraps the Win32 image list: the IL functions check for a null handle before calling Windows, and
 * TImageList owns one handle that it destroys in End or its destructor. The Add methods return the
 * index of the new image, from 0, or -1 on failure.
 */
#include "stock/timage_list.h"

#include "kit/gdi_object.h"

namespace stock {

HIMAGELIST ILCREATE(int nWidth, int nHeight) {
  // The list starts empty, holds 24-bit images with a mask, and grows by 50 images at a time.
  return ImageList_Create(nWidth, nHeight, ILC_COLOR24 | ILC_MASK, 0, 50);
}

bool ILDESTROY(HIMAGELIST hImageList) {
  return hImageList != nullptr && ImageList_Destroy(hImageList) != FALSE;
}

int ILADD(HIMAGELIST hImageList, HBITMAP hBitmap, HBITMAP hMask) {
  return hImageList ? ImageList_Add(hImageList, hBitmap, hMask) : -1;
}

int ILADDMASKED(HIMAGELIST hImageList, HBITMAP hBitmap, COLORREF nMaskColour) {
  return hImageList ? ImageList_AddMasked(hImageList, hBitmap, nMaskColour) : -1;
}

COLORREF ILSETBKCOLOR(HIMAGELIST hImageList, COLORREF nColour) {
  // CLR_NONE can also be a real previous colour, so it does not prove a failure.
  return hImageList ? ImageList_SetBkColor(hImageList, nColour) : CLR_NONE;
}

std::shared_ptr<TImageList> TImageList::New(int nWidth, int nHeight) {
  std::shared_ptr<TImageList> list(new TImageList());
  list->hImageList = ILCREATE(nWidth, nHeight);
  return list;
}

TImageList::~TImageList() { End(); }

int TImageList::Add(HBITMAP hBitmap, HBITMAP hMask) { return ILADD(hImageList, hBitmap, hMask); }

int TImageList::AddMasked(HBITMAP hBitmap, COLORREF nMaskColour) {
  return ILADDMASKED(hImageList, hBitmap, nMaskColour);
}

int TImageList::AddMaskedResource(const char* cName, COLORREF nMaskColour) {
  // The list keeps its own copy: the loaded bitmap goes at the end of the call.
  const kit::OwnedBitmap bitmap(static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), cName, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  return bitmap ? AddMasked(bitmap, nMaskColour) : -1;
}

int TImageList::Count() const { return hImageList ? ImageList_GetImageCount(hImageList) : 0; }

// Clearing the handle makes a second End, or the destructor after End, do nothing.
void TImageList::End() {
  if (hImageList) ILDESTROY(hImageList);
  hImageList = nullptr;
}

}  // namespace stock
