// TC5Tooltip: the system's rich tooltip, a borderless popup clipped to a rounded rectangle,
// painted with a vertical gradient and a thin frame, holding a header (bold), a body (word-wrapped
// text or a table of label/value rows, with an optional bitmap at its left) and a footer (bold,
// under a double separator), each band with an optional bitmap. A closure may paint instead of
// the bands. Its contents may come from a design file (".c5t"), and a dialog design (cResName)
// may be shown instead of the bands, as a transparent dialog (TDialogTransp).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/gdi_object.h"
#include "kit/rect.h"
#include "window/tdialog.h"
#include "window/twindow.h"

namespace controls {

struct TooltipArgs {
  int nTop = 0, nLeft = 0, nWidth = 300, nHeight = 200;
  window::TWindow* oWnd = nullptr;
  bool lDisenio = false;
  COLORREF nClrPane = 16777215;
  std::optional<COLORREF> nClrPane2;  // unset: nClrPane
  COLORREF nClrText = 0;
  int nWRadio = 2, nHRadio = 2;
};

class TC5Tooltip : public window::TWindow {
 public:
  std::string ClassName() const override { return "TC5TOOLTIP"; }

  // Creates the popup window at once (title "Undefined") and gives it its rounded shape.
  static std::shared_ptr<TC5Tooltip> New(const TooltipArgs& args = {});
  // Clips the window to a rounded rectangle of its size.
  void Default();
  // {width, height}: the fixed size when both are set, else measured from the contents.
  std::pair<int, int> GetSize();
  // Shows the window (at the given screen point when given); with a dialog design it is listed
  // among the main window's tool windows and shows the design as a transparent dialog (a design
  // missing from the resources gives the tooltip its fixed size instead). False when bRedefine
  // refused the design: nothing shows and the owner has the focus back.
  bool Show(std::optional<int> nNewTop = {}, std::optional<int> nNewLeft = {});
  // Hides a shown tooltip: it leaves the tool-window list (SACARDEMAIN, called by name so that a
  // program's own replaces the library's), pending messages run, the window hides. A tooltip
  // that is not shown is left alone.
  void Hide();
  bool IsShown() const;
  void AddLine(const std::string& cLabel, const std::string& cValue);
  // Reads a design file (asking for one without a name); a missing file is reported through the
  // kit's text output ("No se encontró " + name) and leaves the contents. False when nothing was
  // read.
  bool Load(const std::string& cFile = "");
  // The design tool's sample contents n (1 by default).
  void DatosExamp(int n = 1);
  bool lHeader() const { return !cHeader.empty(); }
  bool lFoot() const { return !cFoot.empty(); }
  void SetSize(int nNewWidth, int nNewHeight);

  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  void Destroy() override;
  // The bands (the header's and the footer's bitmaps, the body's text or table) and the second
  // header band, which only owner-draw closures paint.
  void PaintHdr(HDC hDC, const RECT& client);
  void PaintBody(HDC hDC, const RECT& client);
  void PaintFoot(HDC hDC, const RECT& client);
  void PaintHdr2(HDC hDC, const RECT& client);

  bool lDisenio = false, lTest = false, lSplitHdr = false, lLeft = false, lLineHeader = false;
  bool lLineFoot = false, lBorder = true, lBtnClose = false, lRightAlignBody = false;
  std::string cHeader, cBody, cFoot, cResName, cBmpHeader, cTumbNail;
  std::string cHeader2 = std::string(255, ' ');
  // The band rectangles as last painted (or as a design file gave them).
  kit::TRect aHeader, aHeader2, aBody, aLeft, aRight, aFoot, aBtnClose;
  // The body bitmap when cBmpLeft names none; the closure that paints instead of the bands; the
  // check run with a design dialog before it shows (false: not shown).
  std::function<HBITMAP(TC5Tooltip&)> bBmpLeft;
  std::function<void(HDC)> bOwnerDraw;
  std::function<bool(window::TDialog&)> bRedefine;
  std::shared_ptr<window::TDialog> oDlg;
  COLORREF nClrPane2 = 16777215;
  COLORREF nClrBorder = 7763574;  // grey 118,118,118
  COLORREF nClrSepara1 = 14400669, nClrSepara2 = 16777215;
  std::optional<COLORREF> nClrTextHeader, nClrTextFoot;
  std::vector<std::pair<std::string, std::string>> aTabla;
  std::optional<int> nFixWidth, nFixHeight;
  int nWRadio = 2, nHRadio = 2;

 private:
  void PaintBands(HDC hDC, const RECT& client);
  bool ShowDesign(int nNewTop, int nNewLeft);
  // The body bitmap (named, else a copy of the closure's), the caller's; empty when none.
  kit::OwnedBitmap BodyBitmap();
  void ApplyDesignField(int nField, const std::string& cValue);
  std::shared_ptr<kit::TFont> oFontHdr_, oFontHdr2_, oFontBody_;
};

// The main window's tool windows (tooltips showing a design are listed while shown).
std::vector<window::TWindow*>& ToolWindows();
// SACARDEMAIN: takes the window out of the main window's tool-window list; never ends it.
void SACARDEMAIN(window::TWindow* oTool);

}  // namespace controls
