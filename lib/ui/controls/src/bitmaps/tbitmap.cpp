// TBitmap: loading through the cache, painting, size and placement.
#include "controls/tbitmap.h"

#include <algorithm>

#include "controls/tbitmap_paint.h"
#include "kit/dc_scopes.h"
#include "kit/clipboard.h"
#include "kit/gdi_objects.h"
#include "kit/messages.h"
#include "kit/window_glue.h"
#include "stock/child_placement.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace controls {
namespace {

// Builds picture controls in a parent window or over a dialog item, loads their bitmaps and paints
// them. LoadImage releases the old picture, registers the new one with the cache and stores the
// name it came from; clipboard and Define pictures bypass the cache and are marked with lOwned_.
// That flag tells ReleasePicture how to give hBitmap up, so both must change together. Paint
// places the picture at nX and nY, where nX is the vertical offset and nY the horizontal one.
constexpr int kCellHeight = 14;
constexpr int kCellWidth = 8;
// Resource names of the pictures that show the dialog's background under them.
constexpr std::string_view kBackgroundNames =
    "L1L2L3L4L5L6L7L8L9L10L11L12L13L14L15L16L17L18L19L20L21L22";

// A name is a resource number or a string; 0 and a string of blanks both count as "no name".
bool IsEmptyName(const BitmapName& name) {
  if (const int* id = std::get_if<int>(&name)) return *id == 0;
  return xb::AllTrim(std::get<std::string>(name)).empty();
}

// What New and ReDefine take alike from their arguments.
template <typename Args>
std::shared_ptr<TBitmap> Made(window::TWindow* oWnd, const Args& a) {
  // No window is created here, because New creates a child window while ReDefine attaches to an
  // item of a dialog.
  auto o = std::make_shared<TBitmap>();
  o->oWnd = oWnd;
  o->lScroll = a.lScroll;
  o->lStretch = a.lStretch;
  o->bLClicked = a.bLClicked;
  o->bRClicked = a.bRClicked;
  o->cMsg = a.cMsg;
  o->lUpdate = a.lUpdate;
  o->bWhen = a.bWhen;
  o->bValid = a.bValid;
  return o;
}

// A directory of that name counts as missing.
bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int PBMPHEIGHT(HBITMAP hBitmap) { return static_cast<int>(BitmapSize(hBitmap).cy); }
int PBMPWIDTH(HBITMAP hBitmap) { return static_cast<int>(BitmapSize(hBitmap).cx); }

// New and ReDefine both run this before their window step, since a child of class "TBITMAP" can
// only be created once the class is known. The brush is a system colour index plus one, the form
// Windows expects in a class, and CS_DBLCLKS is needed for double-click messages to arrive.
bool RegisterBitmapClass() {
  kit::WindowClassSpec spec;
  spec.cClassName = "TBITMAP";
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_GLOBALCLASS | CS_DBLCLKS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  spec.hBrush = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  TBitmap::lRegistered = kit::EnsureWindowClass(spec);
  return TBitmap::lRegistered;
}

bool TBitmap::IsKindOf(std::string_view cClass) const {
  return cClass == "TBITMAP" || TControl::IsKindOf(cClass);
}

TBitmap::~TBitmap() { ReleasePicture(); }

// The picture is loaded before the window exists because it supplies the default size, cut down to
// the owner's client area: a 640x480 picture in a 400x300 owner gives 400x300. With neither a name
// nor a file the default is 100x100. An explicit nWidth or nHeight replaces the default and is not
// cut down.
std::shared_ptr<TBitmap> TBitmap::New(const BitmapArgs& a) {
  auto o = Made(a.oWnd, a);
  o->lDesign = a.lDesign;
  o->LoadImage(a.cResName, a.cBmpFile);
  int width = 100, height = 100;
  if (!IsEmptyName(a.cResName) || !a.cBmpFile.empty()) {
    const kit::TRect owner = a.oWnd && a.oWnd->hWnd ? a.oWnd->GetCliRect() : kit::TRect{};
    width = PBMPWIDTH(o->hBitmap);
    height = PBMPHEIGHT(o->hBitmap);
    if (owner.nWidth() > 0) width = std::min(width, owner.nWidth());
    if (owner.nHeight() > 0) height = std::min(height, owner.nHeight());
  }
  width = a.nWidth.value_or(width);
  height = a.nHeight.value_or(height);
  o->SetColor(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE));
  // LoadImage stores the file name only when the file was the source that loaded. Setting it here
  // lets Paint try the file later while the control has no picture.
  if (!a.cBmpFile.empty()) o->cBmpFile = a.cBmpFile;
  RegisterBitmapClass();
  DWORD style = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_GROUP;
  if (!a.lNoBorder) style |= WS_BORDER;
  if (a.lScroll) style |= WS_VSCROLL | WS_HSCROLL;
  stock::CreateChild(*o, a.oWnd, "TBITMAP", style,
                     {.nRow = a.nRow,
                      .nCol = a.nCol,
                      .nWidth = width,
                      .nHeight = height,
                      .lPixel = a.lPixel,
                      .nCellHeight = kCellHeight,
                      .nCellWidth = kCellWidth});
  // This has to follow CreateChild, as ScrollAdjust does nothing without a window handle.
  if (o->hWnd && o->lScroll) o->ScrollAdjust();
  return o;
}

// Only prepares the object and ties it to item nId; Initiate sets the scroll bars once the dialog
// is there.
std::shared_ptr<TBitmap> TBitmap::ReDefine(int nId, window::TWindow* oWnd,
                                           const BitmapRedefineArgs& a) {
  auto o = Made(oWnd, a);
  o->lTransparent = a.lTransparent;
  o->LoadImage(a.cResName, a.cBmpFile);
  if (a.lTransparent) {
    o->oBrush = kit::TBrush::New("NULL");
    // The name is upper-cased and looked up as a substring of the list, so "l5" is found. The
    // empty check is needed because a search for an empty string succeeds at position 0.
    if (const auto* name = std::get_if<std::string>(&a.cResName);
        name && !name->empty() &&
        kBackgroundNames.find(xb::Upper(*name)) != std::string_view::npos) {
      o->lFondo = true;
    }
  }
  RegisterBitmapClass();
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

// Makes a picture holder without creating a window. It loads directly and not through the cache,
// so the object owns the handle and ReleasePicture deletes it. A resource name wins over the file.
std::shared_ptr<TBitmap> TBitmap::Define(const BitmapName& cResName, const std::string& cBmpFile,
                                         window::TWindow* oWnd) {
  auto o = std::make_shared<TBitmap>();
  o->oWnd = oWnd;
  if (!IsEmptyName(cResName)) {
    o->hBitmap = LoadBitmapByName(cResName);
    o->cResName = cResName;
  } else if (FileExists(cBmpFile)) {
    o->hBitmap = LoadBitmapByName(cBmpFile);
    o->cBmpFile = cBmpFile;
  }
  o->lOwned_ = o->hBitmap != nullptr;
  return o;
}

void TBitmap::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (hWnd && lScroll) ScrollAdjust();
}

// The low word of nWParam is a child's control id; the click is passed on to that child, and an
// unknown id is ignored.
Answer TBitmap::Command(WPARAM nWParam, LPARAM) {
  if (HWND hChild = GetDlgItem(hWnd, LOWORD(nWParam))) SendMessageA(hChild, kit::KM_CLICK, 0, 0);
  return Answer::Number(0);
}

// ---- Loading ----

HBITMAP TBitmap::RegBmp(const BitmapName& name) { return BitmapCache::Process().Register(name); }

HBITMAP TBitmap::DelBmp(HBITMAP hOld) {
  BitmapCache::Process().Release(hOld);
  return hOld;
}

// An owned handle is deleted, while a cached one is only handed back to the cache, as other
// controls may show it. Clearing hBitmap makes a second call harmless, which matters because
// Destroy and the destructor both come here.
void TBitmap::ReleasePicture() {
  if (!hBitmap) return;
  if (lOwned_) {
    DeleteObject(hBitmap);
  } else {
    DelBmp(hBitmap);
  }
  hBitmap = nullptr;
  lOwned_ = false;
}

// An argument left out keeps the present name. A resource name takes precedence, and the file is
// not tried when that name fails to load. The old picture goes first, so after a failure the
// control has no picture but still has its old names.
bool TBitmap::LoadImage(std::optional<BitmapName> cNewResName,
                        std::optional<std::string> cNewBmpFile) {
  const BitmapName resName = cNewResName.value_or(cResName);
  const std::string file = cNewBmpFile.value_or(cBmpFile);
  ReleasePicture();
  HBITMAP loaded = nullptr;
  if (!IsEmptyName(resName)) {
    loaded = RegBmp(resName);
  } else if (!file.empty() && FileExists(file)) {
    loaded = RegBmp(file);
  }
  if (!loaded) return false;
  hBitmap = loaded;
  cResName = resName;
  // Only one source is remembered, so a later reload without arguments goes back to the one that
  // worked.
  cBmpFile = IsEmptyName(resName) ? file : std::string();
  return true;
}

// A new picture starts at its top left corner, with scroll ranges recalculated for its size.
// Without a window only the picture changes.
bool TBitmap::ReLoad(const BitmapName& cNewResName, const std::string& cNewBmpFile) {
  const bool loaded = LoadImage(cNewResName, cNewBmpFile);
  if (loaded && hWnd) {
    ScrollAdjust();
    nX = nY = 0;
    InvalidateRect(hWnd, nullptr, TRUE);
  }
  return loaded;
}

bool TBitmap::LoadBMP(const std::string& cFile) {
  // The empty resource name is passed on purpose: leaving it out in LoadImage would keep the old
  // name, which wins over the file.
  return ReLoad(std::string(), xb::AllTrim(cFile));
}

bool TBitmap::CopyToClipboard() { return hBitmap && kit::ClipboardSetBitmap(hBitmap, hWnd); }

bool TBitmap::LoadFromClipboard() {
  // The copy is fetched before the old picture is released, so an empty clipboard leaves the
  // control as it was.
  HBITMAP copy = kit::ClipboardGetBitmap(hWnd);
  if (!copy) return false;
  ReleasePicture();
  hBitmap = copy;
  lOwned_ = true;
  if (hWnd) {
    ScrollAdjust();
    nX = nY = 0;
    InvalidateRect(hWnd, nullptr, TRUE);
  }
  return true;
}

// ---- Size and placement ----

int TBitmap::Zoom(std::optional<int> n) {
  // Values below 1 are ignored, and a call without a value just reads the zoom. Nothing is
  // repainted here.
  if (n && *n >= 1) nZoom = *n;
  return nZoom;
}

int TBitmap::nWidth() { return hBitmap ? PBMPWIDTH(hBitmap) * nZoom : 0; }
int TBitmap::nHeight() { return hBitmap ? PBMPHEIGHT(hBitmap) * nZoom : 0; }
// Vertical overflow in pixels plus one: a 300 pixel high picture in a 200 pixel client gives 101.
// ScrollAdjust and ScrollTo take their limits from it.
int TBitmap::nXExtra() { return nHeight() - GetCliRect().nHeight() + 1; }
int TBitmap::nYExtra() { return nWidth() - GetCliRect().nWidth() + 1; }

void TBitmap::Center() {
  if (!hWnd || !oWnd || !oWnd->hWnd) return;
  const kit::TRect owner = oWnd->GetCliRect();
  const kit::TRect self = GetRect();
  // The 0 floor keeps the top left corner in view when the control is larger than its owner.
  const int top = std::max((owner.nHeight() - self.nHeight()) / 2, 0);
  const int left = std::max((owner.nWidth() - self.nWidth()) / 2, 0);
  SetWindowPos(hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CoorsUpdate();
}

void TBitmap::Destroy() {
  ReleasePicture();
  TControl::Destroy();
}

void TBitmap::EndPicture() { ReleasePicture(); }

// ---- Painting ----

void TBitmap::PaintSpareArea(HDC hPaint, const kit::TRect& client, const RECT& picture) {
  const RECT all = client.ToRECT();
  RECT covered{};
  // Nothing is left to fill when the picture covers the whole client area. Otherwise `covered`
  // holds the visible part of the picture, or an empty rectangle if none is visible.
  if (IntersectRect(&covered, &all, &picture) && EqualRect(&covered, &all)) return;
  HBRUSH brush = nullptr;
  if (oWnd && oWnd->oBrush) {
    brush = oWnd->oBrush->hBrush();
  } else if (oBrush) {
    brush = BrushHandle();
  }
  if (!brush) return;
  // The narrowed clip region must last only for this fill, because Paint draws the picture into
  // the excluded part straight afterwards.
  const kit::SavedDC saved(hPaint);
  ExcludeClipRect(hPaint, covered.left, covered.top, covered.right, covered.bottom);
  FillRect(hPaint, &all, brush);
}

Answer TBitmap::Display() { return DisplayThroughPaint(*this); }

Answer TBitmap::Paint() {
  if (!hWnd) return Answer::Pass();
  const ControlDC dc(*this);
  HDC hPaint = dc.get();
  // Late loading from the file; as long as it fails, each paint tries again.
  if (!hBitmap && !cBmpFile.empty()) LoadImage(std::string(), cBmpFile);
  if (hBitmap) {
    const kit::TRect client = GetCliRect();
    const SIZE size = BitmapSize(hBitmap);
    // Stretching takes the client size as the target and ignores nZoom.
    if (lStretch) {
      DrawBitmap(hPaint, hBitmap, nY, nX, client.nWidth(), client.nHeight());
    } else if (nZoom == 1 && lTransparent && window::IsKindOf(oWnd, "TDIALOG")) {
      // No shared dialog background bitmap exists: the dialog's brush stands under the picture.
      if (oWnd->oBrush) {
        const RECT all = client.ToRECT();
        FillRect(hPaint, &all, oWnd->oBrush->hBrush());
      }
      DrawMasked(hPaint, hBitmap, 0, 0);
    } else {
      // A control larger than its picture shows its owner's background beside the picture,
      // not a square of its own colour.
      PaintSpareArea(hPaint, client, RECT{nY, nX, nY + size.cx * nZoom, nX + size.cy * nZoom});
      // Masked drawing is used at zoom 1 only; a zoomed picture goes through DrawBitmap even with
      // lTransparent set.
      if (nZoom == 1 && lTransparent) {
        DrawMasked(hPaint, hBitmap, nY, nX);
      } else {
        DrawBitmap(hPaint, hBitmap, nY, nX, size.cx * nZoom, size.cy * nZoom);
      }
    }
  }
  // Called last, so what it draws lies over the picture; it also runs when there is no picture.
  if (bPainted) bPainted(hPaint, &cPS, this);
  return Answer::Number(0);
}

}  // namespace controls
