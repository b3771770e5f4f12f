// TC5Tooltip: the system's rich tooltip, a borderless popup clipped to a rounded rectangle,
// painted with a vertical gradient and a thin frame, holding a header (bold), a body (word-wrapped
// text or a table of label/value rows) and a footer (bold, under a double separator). This is the
// part the browse's row tooltip needs: creation, contents, size, painting, showing and hiding.
// Dialog designs (cResName) give the tooltip its fixed size; the transparent design dialog itself
// and the design files come with the rest of the rich-tooltip module.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  // among the main window's tool windows and takes the design's fixed size.
  void Show(std::optional<int> nNewTop = {}, std::optional<int> nNewLeft = {});
  // Hides a shown tooltip: it leaves the tool-window list (SACARDEMAIN, called by name so that a
  // program's own replaces the library's), pending messages run, the window hides. A tooltip
  // that is not shown is left alone.
  void Hide();
  bool IsShown() const;
  void AddLine(const std::string& cLabel, const std::string& cValue);

  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  void Destroy() override;

  bool lDisenio = false;
  std::string cHeader, cBody, cFoot, cResName;
  COLORREF nClrPane2 = 16777215;
  COLORREF nClrBorder = 7763574;  // grey 118,118,118
  COLORREF nClrSepara1 = 14400669, nClrSepara2 = 16777215;
  std::optional<COLORREF> nClrTextHeader, nClrTextFoot;
  std::vector<std::pair<std::string, std::string>> aTabla;
  std::optional<int> nFixWidth, nFixHeight;
  int nWRadio = 2, nHRadio = 2;

 private:
  void PaintBands(HDC hDC, const RECT& client);
  std::shared_ptr<kit::TFont> oFontHdr_, oFontBody_;
};

// The main window's tool windows (tooltips showing a design are listed while shown).
std::vector<window::TWindow*>& ToolWindows();
// SACARDEMAIN: takes the window out of the main window's tool-window list; never ends it.
void SACARDEMAIN(window::TWindow* oTool);

}  // namespace controls
