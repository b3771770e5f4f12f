/*
 * Keeps named pictures side by side in one bitmap strip and draws them from it by a position that
 * starts at 1. Adding first looks the name up, then loads the picture, builds a strip one cell
 * longer, paints the new cell and records name and size in aBmps. Strip and records must grow
 * together, because a position selects both the record and the place in the strip. Unpainted parts
 * hold kTransparent, which drawing leaves out.
 */
#include "menus/tc5imglist.h"

#include <cctype>
#include <utility>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"

namespace menus {

namespace {

// A bitmap by resource number ("#12" or "12"), resource name, or ".bmp" file; nullptr when none.
HBITMAP ImgListLoadBitmap(const std::string& cName) {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  if (cName.find('.') != std::string::npos) {
    return static_cast<HBITMAP>(LoadImageA(nullptr, cName.c_str(), IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  }
  // "#12" and "12" both load resource 12, while "#12a" fails the digit test and is passed on whole
  // as a name.
  const std::string digits = !cName.empty() && cName[0] == '#' ? cName.substr(1) : cName;
  bool numeric = !digits.empty();
  for (char c : digits) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
  const char* res = numeric ? MAKEINTRESOURCEA(std::stoi(digits)) : cName.c_str();
  return static_cast<HBITMAP>(LoadImageA(inst, res, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

HICON ImgListLoadIcon(const std::string& cName) {
  if (cName.find('.') != std::string::npos) {
    return static_cast<HICON>(
        LoadImageA(nullptr, cName.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
  }
  return static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), cName.c_str(), IMAGE_ICON, 32, 32, 0));
}

SIZE ImgListBitmapSize(HBITMAP hBmp) {
  BITMAP info{};
  GetObjectA(hBmp, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

}  // namespace

TC5ImgList::TC5ImgList(int nWidth, int nHeight) : nWSize(nWidth), nHSize(nHeight) {}

TC5ImgList::~TC5ImgList() { End(); }

void TC5ImgList::End() {
  hBmpMem.reset();
  aBmps.clear();
}

// Position 0 may come with a bitmap that the caller has to free; nobody here wants it, so refused
// takes it and the list is returned empty.
std::unique_ptr<TC5ImgList> TC5ImgList::File(const std::string& cName, bool lIcon) {
  auto list = std::make_unique<TC5ImgList>();
  const Added added = list->Add(cName, lIcon);
  const kit::OwnedBitmap refused(added.nPos == 0 ? added.hBmp : nullptr);
  return list;
}

int TC5ImgList::Find(const std::string& cName) const {
  for (size_t i = 0; i < aBmps.size(); ++i) {
    if (aBmps[i].cName == cName) return static_cast<int>(i) + 1;
  }
  return 0;
}

int TC5ImgList::nWidth(int n) const {
  return n >= 1 && n <= GetCount() ? aBmps[static_cast<size_t>(n - 1)].nWidth : 0;
}

int TC5ImgList::nHeight(int n) const {
  return n >= 1 && n <= GetCount() ? aBmps[static_cast<size_t>(n - 1)].nHeight : 0;
}

int TC5ImgList::AppendCell(const std::string& cName, int nW, int nH,
                           const std::function<void(HDC, const RECT&)>& paint) {
  const int count = GetCount();
  // The inner scope closes the DCs before the strips change hands, since a bitmap still selected
  // into a DC cannot be deleted. With nWSize 20 and two cells, the new strip is 60 wide, the old
  // 40 are copied and painting starts at x = 40.
  kit::OwnedBitmap strip;
  {
    const kit::WindowDC screen(nullptr);
    strip.reset(CreateCompatibleBitmap(screen.hdc(), (count + 1) * nWSize, nHSize));
    const kit::MemoryDC dst(screen.hdc(), strip);
    kit::FillSolid(dst.hdc(), {0, 0, (count + 1) * nWSize, nHSize}, kTransparent);
    if (hBmpMem) {
      const kit::MemoryDC src(screen.hdc(), hBmpMem);
      BitBlt(dst.hdc(), 0, 0, count * nWSize, nHSize, src.hdc(), 0, 0, SRCCOPY);
    }
    paint(dst.hdc(), RECT{count * nWSize, 0, count * nWSize + nW, nH});
  }
  hBmpMem = std::move(strip);  // the strip it replaces goes
  aBmps.push_back({cName, nW, nH});
  return count + 1;
}

// The caller keeps hBmp in every case: it is either painted into the strip or, when larger than a
// cell, answered with a copy that the receiver must free.
TC5ImgList::Added TC5ImgList::AddBitmap(const std::string& cName, HBITMAP hBmp, bool lResize) {
  if (const int known = Find(cName)) return {known, nullptr, nWidth(known), nHeight(known)};
  if (!hBmp) return {};
  const SIZE size = ImgListBitmapSize(hBmp);
  if (!lResize && (size.cx > nWSize || size.cy > nHSize)) {
    return {0, static_cast<HBITMAP>(CopyImage(hBmp, IMAGE_BITMAP, 0, 0, 0)),
            static_cast<int>(size.cx), static_cast<int>(size.cy)};
  }
  const int w = lResize ? nWSize : static_cast<int>(size.cx);
  const int h = lResize ? nHSize : static_cast<int>(size.cy);
  const int n = AppendCell(cName, w, h, [&](HDC hDC, const RECT& cell) {
    const kit::MemoryDC src(hDC, hBmp);
    // COLORONCOLOR drops pixels instead of blending them, so areas in kTransparent keep exactly
    // that colour and stay see-through.
    SetStretchBltMode(hDC, COLORONCOLOR);
    StretchBlt(hDC, cell.left, cell.top, w, h, src.hdc(), 0, 0, size.cx, size.cy, SRCCOPY);
  });
  return {n, nullptr, w, h};
}

TC5ImgList::Added TC5ImgList::Add(const std::string& cName, bool lIcon, bool lResize) {
  if (const int known = Find(cName)) return {known, nullptr, nWidth(known), nHeight(known)};
  if (lIcon) {
    HICON icon = ImgListLoadIcon(cName);
    if (!icon) return {};
    const int n = AppendCell(cName, 32, 32, [&](HDC hDC, const RECT& cell) {
      DrawIconEx(hDC, cell.left, cell.top, icon, 32, 32, 0, nullptr, DI_NORMAL);
    });
    // AppendCell has already run the painting callback, so the icon is no longer needed.
    DestroyIcon(icon);
    return {n, nullptr, 32, 32};
  }
  kit::OwnedBitmap bmp(ImgListLoadBitmap(cName));
  if (!bmp) return {};
  Added added = AddBitmap(cName, bmp, lResize);
  if (added.nPos == 0) {
    // The loaded bitmap itself goes to the caller, and the copy made of it is let go.
    const kit::OwnedBitmap copy(std::exchange(added.hBmp, bmp.release()));
  }
  return added;
}

// The source starts at the cell but has the recorded size: with nWSize 20, picture 3 is read from
// x = 40.
void TC5ImgList::Draw(HDC hDC, int n, int nX, int nY) const {
  if (n < 1 || n > GetCount() || !hBmpMem) return;
  const kit::MemoryDC src(hDC, hBmpMem);
  TransparentBlt(hDC, nX, nY, nWidth(n), nHeight(n), src.hdc(), (n - 1) * nWSize, 0, nWidth(n),
                 nHeight(n), kTransparent);
}

}  // namespace menus
