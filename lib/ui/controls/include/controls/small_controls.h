// The small controls of dialog resources: TSayTranspEx, a label drawn straight on its dialog's
// background (no pane of its own), whose caption may follow a closure; THLine, a line (or block)
// of one colour; TGroup, a group box whose caption may follow a closure.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/font.h"
#include "window/tcontrol.h"

namespace controls {

using kit::Answer;

// The closure a caption follows: (control) -> text.
using CaptionBlock = std::function<std::string(window::TControl&)>;

// Registers the window class of TSayTranspEx or THLINE for resource dialogs; true when known.
bool RegisterSmallControlClass(const std::string& cClassName);

struct SayTranspArgs {
  std::string cCaption;
  COLORREF nClrText = 0;
  std::shared_ptr<kit::TFont> oFont;  // unset: the default GUI font
  bool lRight = false;
  std::optional<UINT> nAlign;  // DrawText format; unset: right (lRight) or word-wrapped
};

class TSayTranspEx : public window::TControl {
 public:
  std::string ClassName() const override { return "TSAYTRANSPEX"; }
  bool IsKindOf(std::string_view cClass) const override;
  static std::shared_ptr<TSayTranspEx> Redefine(window::TWindow* oDlg, int nId,
                                                const SayTranspArgs& args = {});
  void Initiate(HWND hDlg) override;
  Answer Display() override;
  Answer Paint() override;
  Answer EraseBkGnd(HDC) override { return Answer::Number(1); }
  // The DrawText format the caption is drawn with.
  UINT Format() const;

  bool lRight = false;
  std::optional<UINT> nAlign;
  CaptionBlock bGet;
};

class THLine : public window::TControl {
 public:
  std::string ClassName() const override { return "THLINE"; }
  bool IsKindOf(std::string_view cClass) const override;
  static std::shared_ptr<THLine> Redefine(window::TWindow* oDlg, int nId, COLORREF nColor = 0);
  Answer Display() override;
  Answer Paint() override;
  Answer EraseBkGnd(HDC) override { return Answer::Number(1); }

  COLORREF nColor = 0;
};

struct GroupArgs {
  int nTop = 0, nLeft = 0, nBottom = 3, nRight = 3;  // rows of 14 and columns of 7 pixels
  std::string cCaption;
  window::TWindow* oWnd = nullptr;
  std::optional<COLORREF> nClrFore, nClrBack;  // colours set only when a background is given
  bool lPixel = false, lDesign = false;
};

class TGroup : public window::TControl {
 public:
  std::string ClassName() const override { return "TGROUP"; }
  bool IsKindOf(std::string_view cClass) const override;
  static std::shared_ptr<TGroup> New(const GroupArgs& args);
  static std::shared_ptr<TGroup> ReDefine(int nId, window::TWindow* oWnd,
                                          const std::string& cCaption = "",
                                          std::optional<COLORREF> nClrFore = {},
                                          std::optional<COLORREF> nClrBack = {});
  void Register(UINT) override {}  // over the system's "BUTTON"
  kit::DialogTemplate cToChar(const std::string& = "") override {
    return TControl::cToChar("BUTTON");
  }
  void Initiate(HWND hDlg) override;
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  // Writes the caption from bGet when it is set, then repaints.
  void Refresh(bool lErase = true) override;

  CaptionBlock bGet;
};

}  // namespace controls
