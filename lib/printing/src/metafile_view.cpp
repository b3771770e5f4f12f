/*
 * Shows one page of a report, stored as a metafile, in a child window. A view is given a file name
 * and loads the file only when it first paints, then keeps the handle until another file is set or
 * the view ends. Painting takes one of two ways: an unzoomed enhanced metafile is stretched over
 * the client area, while a zoomed page or an old-format metafile goes through a window and
 * viewport mapping. The zoom calls and SetOrg change only the extents and origin which that
 * mapping reads.
 */
#include "printing/metafile_view.h"

#include "controls/tbitmap_paint.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/message_boxes.h"
#include "kit/window_glue.h"
#include "printing/metafiles.h"
#include "printing/preview_geometry.h"
#include "stock/child_placement.h"

namespace printing {
namespace {

void RegisterMetaFileClass() {
  kit::WindowClassSpec spec;
  spec.cClassName = "_TMETAFILE";
  // The redraw styles repaint the whole page when the size changes, as it is scaled to the client
  // area; without CS_DBLCLKS Windows would send no double clicks.
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  spec.hBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  kit::EnsureWindowClass(spec);
}

bool MetaFileExists(const std::string& cFile) {
  return !cFile.empty() && GetFileAttributesA(cFile.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool TMetaFile::IsKindOf(std::string_view cClass) const {
  return cClass == "_TMETAFILE" || TControl::IsKindOf(cClass);
}

TMetaFile::~TMetaFile() { FreeHandles(); }

std::shared_ptr<TMetaFile> TMetaFile::Make(const MetaFileArgs& args) {
  auto view = std::make_shared<TMetaFile>();
  view->oWnd = args.oWnd;
  // A file that does not exist leaves the caption empty, and the view then stays blank without a
  // message.
  view->cCaption = MetaFileExists(args.cFile) ? args.cFile : std::string();
  // The original pair keeps the page's full extent; the other pair is what the mapping uses and
  // changes with the zoom.
  view->nExtWidth = view->nWidthOrig = args.nHorzRes;
  view->nExtHeight = view->nHeightOrig = args.nVertRes;
  view->hShadowPen.reset(CreatePen(PS_SOLID, 5, RGB(128, 128, 128)));
  view->SetColor(args.nClrFore, args.nClrBack);
  RegisterMetaFileClass();
  return view;
}

std::shared_ptr<TMetaFile> TMetaFile::Redefine(int nId, const std::string& cFile,
                                               window::TWindow* oWnd, COLORREF nClrFore,
                                               COLORREF nClrBack) {
  auto view = Make({.cFile = cFile, .oWnd = oWnd, .nClrFore = nClrFore, .nClrBack = nClrBack});
  window::RedefineChild(*view, nId, oWnd);
  return view;
}

std::shared_ptr<TMetaFile> TMetaFile::New(const MetaFileArgs& args) {
  auto view = Make(args);
  stock::CreateChild(*view, args.oWnd, "_TMETAFILE", WS_VISIBLE | WS_BORDER,
                     {.nRow = args.nTop,
                      .nCol = args.nLeft,
                      .nWidth = args.nWidth,
                      .nHeight = args.nHeight,
                      .lPixel = true});
  return view;
}

// Clears the handles after deleting them, so it can run again: End, Destroy and the destructor all
// come through here.
void TMetaFile::FreeMeta() {
  if (hMeta) DeleteEnhMetaFile(hMeta);
  if (hOldMeta) DeleteMetaFile(hOldMeta);
  hMeta = nullptr;
  hOldMeta = nullptr;
}

void TMetaFile::SetFile(const std::string& cFile) {
  cCaption = MetaFileExists(cFile) ? cFile : std::string();
  missing_told_ = false;
  FreeMeta();
  // Paint lowers this flag when it falls back to the old format, so each new file has to start as
  // enhanced again.
  lEMF = true;
  if (hWnd) InvalidateRect(hWnd, nullptr, TRUE);
}

// An axis left empty keeps its origin. Nothing is repainted here; the caller refreshes.
void TMetaFile::SetOrg(std::optional<int> nX, std::optional<int> nY) {
  if (nX) nXorig = *nX;
  if (nY) nYorig = *nY;
}

// Works from the original extent, not the current one, so that changing the factor several times
// does not multiply the zooms.
void TMetaFile::ApplyZoom() {
  const PreviewExtent extent = lZoom
                                   ? PreviewZoomedExtent({nWidthOrig, nHeightOrig}, nXZoom, nYZoom)
                                   : PreviewExtent{nWidthOrig, nHeightOrig};
  nExtWidth = extent.width;
  nExtHeight = extent.height;
  if (hWnd) InvalidateRect(hWnd, nullptr, TRUE);
}

void TMetaFile::ZoomIn() {
  if (lZoom) return;
  lZoom = true;
  ApplyZoom();
}

void TMetaFile::ZoomOut() {
  if (!lZoom) return;
  lZoom = false;
  // An unzoomed page starts at its corner, so the scrolled origin is dropped.
  nXorig = nYorig = 0;
  ApplyZoom();
}

// While the page is not zoomed the factors are only stored, and ZoomIn applies them later.
void TMetaFile::SetZoomFactor(int nX, int nY) {
  nXZoom = nX;
  nYZoom = nY;
  if (lZoom) ApplyZoom();
}

void TMetaFile::Shadow() {
  if (!lShadow || !hWnd || !oWnd || !oWnd->hWnd) return;
  RECT place{};
  GetWindowRect(hWnd, &place);
  // Converts both corners of the rectangle, taken as two points, from screen to owner coordinates.
  MapWindowPoints(nullptr, oWnd->hWnd, reinterpret_cast<POINT*>(&place), 2);
  // The lines lie just outside the view's right and bottom edges, so they are drawn on the owner's
  // DC.
  const kit::WindowDC owner(oWnd->hWnd);
  HDC hOwner = owner.hdc();
  const kit::SelectedObject pen(hOwner, hShadowPen);
  MoveToEx(hOwner, place.left + 5, place.bottom + 2, nullptr);
  LineTo(hOwner, place.right + 2, place.bottom + 2);
  MoveToEx(hOwner, place.right + 2, place.top + 5, nullptr);
  LineTo(hOwner, place.right + 2, place.bottom + 2);
}

window::Answer TMetaFile::Display() { return controls::DisplayThroughPaint(*this); }

window::Answer TMetaFile::EraseBkGnd(HDC hDC) {
  RECT all{};
  GetClientRect(hWnd, &all);
  FillRect(hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // A nonzero answer tells Windows that the background is done.
  return window::Answer::Number(1);
}

window::Answer TMetaFile::Paint() {
  if (!hWnd) return window::Answer::Pass();
  // Loads on the first paint after a file is set; the enhanced format is tried first and the old
  // one after it.
  if (!hMeta && !hOldMeta) {
    if (MetaFileExists(cCaption)) {
      hMeta = GETENHMETAFILE(cCaption);
      if (!hMeta) {
        hOldMeta = GetMetaFileA(cCaption.c_str());
        lEMF = false;
      }
    } else if (!cCaption.empty() && !missing_told_) {
      // This branch is for a file that existed when it was set and has since gone. The flag goes
      // up before the box opens, so a paint arriving meanwhile does not open another.
      missing_told_ = true;
      kit::ShowBox(kit::BoxKind::Alert,
                   "Could not find the Metafile,\r\nplease check your TEMP environment variable");
    }
  }
  if (!hMeta && !hOldMeta) return window::Answer::Number(0);
  const controls::ControlDC dc(*this);
  HDC hPaint = dc.get();
  Shadow();
  RECT client{};
  GetClientRect(hWnd, &client);
  if (!lEMF || lZoom) {
    // The zoomed part through the window and viewport mapping (the GDI calls made directly).
    const kit::SavedDC saved(hPaint);
    // Has to come before the extents, which Windows ignores in the fixed mapping modes. The client
    // area then shows nExtWidth by nExtHeight logical units starting at the origin, so halving the
    // extents doubles the size of what is seen.
    SetMapMode(hPaint, MM_ANISOTROPIC);
    SetWindowOrgEx(hPaint, nXorig, nYorig, nullptr);
    SetWindowExtEx(hPaint, nExtWidth, nExtHeight, nullptr);
    SetViewportExtEx(hPaint, client.right, client.bottom, nullptr);
    if (lEMF) {
      PLAYEMF(hPaint, hMeta);
    } else {
      HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
      PlayMetaFile(hPaint, hOldMeta);
      SetCursor(previous);
    }
  } else {
    PLAYENHMETAFILE(hPaint, hMeta, hWnd, false);
  }
  return window::Answer::Number(0);
}

void TMetaFile::FreeHandles() {
  FreeMeta();
  hShadowPen.reset();
}

bool TMetaFile::End() {
  FreeHandles();
  return TControl::End();
}

void TMetaFile::Destroy() {
  FreeHandles();
  TControl::Destroy();
}

}  // namespace printing
