// The preview's page view: a child control that shows one enhanced-metafile page file (or an
// old-style metafile) scaled into its rectangle with a drop shadow on its owner, and zooms into a
// part of the page (the logical extent divided by the zoom divisors, from a movable origin).
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "window/tcontrol.h"
#include "kit/gdi_object.h"

namespace printing {

struct MetaFileArgs {
  int nTop = 0, nLeft = 0, nWidth = 100, nHeight = 100;
  std::string cFile;
  window::TWindow* oWnd = nullptr;
  COLORREF nClrFore = 0, nClrBack = 0xFFFFFF;
  int nHorzRes = 100, nVertRes = 100;  // the page's size in device units
};

class TMetaFile final : public window::TControl {
 public:
  std::string ClassName() const override { return "_TMETAFILE"; }
  bool IsKindOf(std::string_view cClass) const override;
  ~TMetaFile() override;

  // A bordered child of oWnd showing cFile; shadow on; not zoomed; divisors 2 and 4.
  static std::shared_ptr<TMetaFile> New(const MetaFileArgs& args);
  // The same view bound to the child nId of a dialog (its window exists once the dialog
  // initiates it): extent 100 x 100, shadow on.
  static std::shared_ptr<TMetaFile> Redefine(int nId, const std::string& cFile,
                                             window::TWindow* oWnd, COLORREF nClrFore = 0,
                                             COLORREF nClrBack = 0xFFFFFF);

  // Shows cFile when it exists, else nothing; the next paint loads it.
  void SetFile(const std::string& cFile);
  // The zoom origin on the axes given.
  void SetOrg(std::optional<int> nX, std::optional<int> nY);
  void ZoomIn();
  void ZoomOut();
  // New divisors (applied at once when zoomed).
  void SetZoomFactor(int nX, int nY);
  // The shadow along the bottom and right edges, on the owner.
  void Shadow();

  window::Answer Display() override;
  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC hDC) override;
  bool End() override;
  // Its window went (with its dialog, say): the page and the pen go with it.
  void Destroy() override;

  HENHMETAFILE hMeta = nullptr;
  HMETAFILE hOldMeta = nullptr;  // the old-style metafile when the file is one
  kit::OwnedPen hShadowPen;
  // The logical extent shown (the page, or its zoomed part) and the zoomed origin. (The kit's
  // nWidth and nHeight are the window's own.)
  int nExtWidth = 0, nExtHeight = 0;
  int nXorig = 0, nYorig = 0;
  int nXZoom = 2, nYZoom = 4;
  bool lZoom = false, lShadow = true, lEMF = true;
  int nWidthOrig = 0, nHeightOrig = 0;

 private:
  // The members both constructors set.
  static std::shared_ptr<TMetaFile> Make(const MetaFileArgs& args);
  void FreeMeta();
  // The page's handle and the shadow pen, each freed once.
  void FreeHandles();
  void ApplyZoom();
  bool missing_told_ = false;  // the missing file's alert shown for this file
};

}  // namespace printing
