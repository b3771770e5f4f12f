// TTabs: a strip of tabs without pages that reports the chosen tab to a closure (bAction). Two
// looks: the system's own (rounded tabs in the user's list colours, with two small scroll
// buttons when the tabs do not fit) and the classic sheet tabs. In the 2007 look the strip hands
// its job to a "tab" combo box on its owner's button bar, when the owner has one. Tabs are
// numbered from 1.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/tcombobox.h"
#include "kit/font.h"
#include "stock/tscrollbar.h"
#include "window/tcontrol.h"

namespace controls {

// The closure run with the tab the user picks.
using TabsAction = std::function<void(int)>;

// The arguments of TTabs::New and NewTab. Row and column are cells of 15 x 6 pixels unless
// lPixel.
struct TabsArgs {
  int nRow = 0, nCol = 0;
  std::vector<std::string> aPrompts = {"&One", "&Two", "T&hree"};
  TabsAction bAction;
  window::TWindow* oWnd = nullptr;
  int nOption = 1;
  std::optional<COLORREF> nClrFore;  // unset: the owner's text colour
  std::optional<COLORREF> nClrBack;  // unset: the system's button face
  bool lPixel = false, lDesign = false;
  int nWidth = 200, nHeight = 21;
  std::string cMsg;
};

// TQZScrllBar: the kit's scroll bar without the tab-stop style (it never takes the focus).
std::shared_ptr<stock::TScrollBar> TQZScrllBar(stock::ScrollBarArgs args);

class TTabs : public window::TControl {
 public:
  std::string ClassName() const override { return "TTABS"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TTabs> New(const TabsArgs& args = {});
  static std::shared_ptr<TTabs> ReDefine(int nId, const std::vector<std::string>& aPrompts,
                                         TabsAction bAction, window::TWindow* oWnd,
                                         int nOption = 1);

  void Initiate(HWND hDlg) override;
  // Tab sizes, the scroll buttons (made once) and whether they show.
  void Default();
  window::Answer Display() override;
  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer SysCommand(WPARAM nType, int nLoWord, int nHiWord) override;
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  void Destroy() override;

  void PaintQZ(HDC hDC);
  void PaintClassic(HDC hDC);
  void AddItem(const std::string& cPrompt);
  // Removes tab n (the current one by default).
  void DelItem(int n = 0);
  void SetOption(int n);
  void SetTabs(const std::vector<std::string>& aNewPrompts, int nNewOption = 1);
  // The first tab whose letter after "&", in small letters, is the character of that code.
  int GetHotPos(int nChar) const;
  // The current tab (the combo's position first when a combo stands in for the strip).
  int nOption() const;
  void nOption(int n);
  // In the 2007 look: a "tab" combo on the owner's button bar stands in for the strip; without
  // a bar the strip stays as it is.
  void NewTab(const TabsArgs& args);
  // The choices of a design property: for "aPrompts" the prompts editor (EditPrompts).
  std::function<void()> Inspect(const std::string& cProperty);
  // The prompts editor: one prompt per line; Ok replaces the prompts and selects the first.
  void EditPrompts();

  std::vector<std::string> aPrompts;
  std::vector<int> aSizes;
  int nxOption = 1;
  TabsAction bAction;
  int nLineStyle = 0;
  std::shared_ptr<kit::TFont> oFont2;
  std::shared_ptr<stock::TScrollBar> oBtns;
  int nFirst = 1;
  int nMargen = 4;
  bool lBottom = false;
  std::shared_ptr<TComboBox> oCombo;

  inline static bool lRegistered = false;
  static const std::vector<std::string> aProperties;

 private:
  int Len() const { return static_cast<int>(aPrompts.size()); }
  void PlaceButtons(int nWidth, int nButtonLeft);
  void RepaintNow();
};

}  // namespace controls
