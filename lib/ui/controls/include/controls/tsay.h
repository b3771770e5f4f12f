// TSay: the text label. In the non-classic look a label inside a dialog has no pane colour of
// its own and shows the dialog's background; elsewhere it takes its owner's pane. A label can take
// mouse clicks (lWantClick), and when its text changes it repaints the part of its owner under it
// (unless lFondo), so that a shorter text leaves nothing of the longer one behind.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/font.h"
#include "window/tcontrol.h"
#include "xbase/value.h"

namespace controls {

using kit::Answer;

// The closure whose value a label shows.
using SayBlock = std::function<xb::Value()>;

// The frame a label may be drawn with.
enum class SayFrame { None, Shaded, Box, Raised };

// The arguments of TSay::New, with their defaults.
struct SayNewArgs {
  int nRow = 0, nCol = 0;  // text cells of the font (15 x 6 without font) unless lPixel
  SayBlock bText;          // unset: an empty text
  window::TWindow* oWnd = nullptr;
  std::string cPicture;
  std::shared_ptr<kit::TFont> oFont;
  bool lCentered = false, lRight = false, lBorder = false, lPixel = false;
  std::optional<COLORREF> nClrText;  // unset: the owner's text colour
  std::optional<COLORREF> nClrBack;  // unset: by the look (see TSay)
  std::optional<int> nWidth, nHeight;
  bool lDesign = false, lUpdate = false;
  bool lShaded = false, lBox = false, lRaised = false;
};

// The optional arguments of TSay::ReDefine.
struct SayRedefineArgs {
  SayBlock bText;  // unset: the resource's own text
  std::string cPicture;
  std::optional<COLORREF> nClrText, nClrBack;
  bool lUpdate = false;
  std::shared_ptr<kit::TFont> oFont;
};

class TSay : public window::TControl {
 public:
  std::string ClassName() const override { return "TSAY"; }
  bool IsKindOf(std::string_view cClass) const override;

  // A label created in the owner's window at once (when the owner has one), else handed to the
  // owner to be created with it.
  static std::shared_ptr<TSay> New(const SayNewArgs& args = {});
  // The label nId of the owner's dialog resource.
  static std::shared_ptr<TSay> ReDefine(int nId, window::TWindow* oWnd,
                                        const SayRedefineArgs& args = {});

  // The label's window class is the system's "STATIC": nothing to register.
  void Register(UINT) override {}
  void Initiate(HWND hDlg) override;
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  // The label's font, else the owner's.
  void Default();

  // Shows the value (through cPicture, else as text).
  void SetText(const xb::Value& uValue);
  // Re-reads bGet when there is one and shows the caption again.
  void Refresh();
  // bGet becomes a closure answering the value's text.
  void VarPut(const xb::Value& uValue);
  // The placement line of the design tool: CR LF " @ tt, lll SAY "caption" SIZE www, hhh PIXEL
  // OF oWnd" CR LF.
  std::string cGenPrg() override;

  // The text a value shows as: through the picture when there is one, else as text.
  static std::string ValueText(const xb::Value& uValue, std::string_view cPicture);

  SayFrame n3DFrame = SayFrame::None;
  std::string cPicture;
  SayBlock bGet;
  bool lWantClick = false;

 protected:
  // The work of New and ReDefine on an object already held by a shared pointer (a subclass's).
  void InitSay(const SayNewArgs& args);
  void RedefineSay(int nId, window::TWindow* oWnd, const SayRedefineArgs& args);

 private:
  // Colours by the look: see the class comment.
  void Colours(std::optional<COLORREF> nText, std::optional<COLORREF> nBack);
  // Invalidates (with erase) the owner's area under the label.
  void InvalidateUnder();
};

}  // namespace controls
