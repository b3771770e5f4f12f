#include "stock/timage_list.h"

namespace stock {

HIMAGELIST ILCREATE(int nWidth, int nHeight) {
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

int TImageList::Count() const { return hImageList ? ImageList_GetImageCount(hImageList) : 0; }

void TImageList::End() {
  if (hImageList) ILDESTROY(hImageList);
  hImageList = nullptr;
}

}  // namespace stock
