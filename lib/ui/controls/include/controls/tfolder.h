// TFolder: the tabbed folder of the dialogs: a strip of tabs over a set of child page dialogs,
// one page shown at a time. Pages are modeless child dialogs that refuse to close; tabs can be
// disabled, hidden and shown again (by number or by text), added and removed. The strip is
// painted with the visual styles' "TAB" parts when the application is themed, else in the
// classic look (a disabled tab's text embossed). Tabs and pages are numbered from 1.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/dialogs.h"
#include "kit/font.h"
#include "kit/rect.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"

namespace controls {

// The closure run when the user picks another tab: (new tab, previous tab).
using FolderChange = std::function<void(int, int)>;

// The arguments of TFolder::New. Row and column are cells of 15 x 6 pixels unless lPixel.
struct FolderArgs {
  int nRow = 0, nCol = 0;
  std::vector<std::string> aPrompts = {"&One", "&Two", "T&hree"};
  window::TWindow* oWnd = nullptr;
  int nOption = 1;
  std::optional<COLORREF> nClrFore;  // unset: the owner's text colour
  std::optional<COLORREF> nClrBack;  // unset: the system's button face
  bool lPixel = false, lDesign = false;
  int nWidth = 100, nHeight = 100;
  std::string cMsg;
  bool lAllWidth = true;
  std::shared_ptr<kit::TFont> oPageFont;
  FolderChange bChange;
};

// The optional arguments of TFolder::ReDefine.
struct FolderRedefineArgs {
  // Dialog resources of the pages, one per prompt; missing entries are empty pages.
  std::vector<kit::ResourceName> aDialogs;
  int nOption = 1;
  std::optional<COLORREF> nClrFore;  // unset: the owner's text colour
  std::optional<COLORREF> nClrBack;  // unset: the owner's pane colour
  FolderChange bChange;
  bool lAllWidth = false;
  int nTabHeight = 22;
};

class TFolder : public window::TControl,
                public window::PageContainer,
                public window::FolderHotKeys {
 public:
  std::string ClassName() const override { return "TFOLDER"; }
  bool IsKindOf(std::string_view cClass) const override;

  // A folder created in the owner's window at once, with one page "Page" + n per prompt.
  static std::shared_ptr<TFolder> New(const FolderArgs& args = {});
  // The control nId of the owner's dialog resource; its pages come from aDialogs.
  static std::shared_ptr<TFolder> ReDefine(int nId, const std::vector<std::string>& aPrompts,
                                           window::TWindow* oWnd,
                                           const FolderRedefineArgs& args = {});

  void Initiate(HWND hDlg) override;
  // Activates the pages (modeless, refusing to close, moved under the strip), shows the current.
  void Default();
  void Destroy() override;

  window::Answer Display() override;
  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  window::Answer GotFocus(HWND hPrevious) override;

  // Makes tab n current: ignored for 0, the current tab, a disabled tab or a number out of range.
  void SetOption(int nOption) override;
  // The first tab whose text holds "&" + that character (either case); 0 when none.
  int GetHotPos(int nChar) const;
  int TabHotPos(int nChar) override { return GetHotPos(nChar); }
  void HideTab(int n);
  void ShowTab(int n);
  // The tab whose text equals cPrompt ignoring case; 0 when none.
  int GetPosDialog(const std::string& cPrompt) const;
  int HideTabName(const std::string& cPrompt);
  // Shows the hidden tab whose remembered text equals cPrompt ignoring case.
  int ShowTabName(const std::string& cPrompt);
  void AddItem(const std::string& cPrompt);
  // Removes the current tab and its page (a single tab becomes "No Defined").
  void DelItem();
  // Enables or disables tab n.
  void SetEnable(int n, bool lEnable);
  // Invalidates the strip.
  void Refresh(bool lErase = true) override;

  window::TWindow* CurrentPage() override;
  void UpdatePages() override;
  std::shared_ptr<window::TDialog> Page(int n) const;
  int Len() const { return static_cast<int>(aPrompts.size()); }

  // Classic and themed painters, each onto the given DC of the client size.
  void PaintClassic(HDC hDC);
  void Paint2(HDC hDC);

  std::vector<std::string> aPrompts;
  std::vector<std::shared_ptr<window::TDialog>> aDialogs;
  int nOption = 1;
  int nTabSize = 0;
  std::shared_ptr<kit::TFont> oFont2;
  std::vector<bool> aEnable;
  bool lAllWidth = true;
  bool lWin95Look = true;  // set at creation from the system's version (FolderWin95Look)
  COLORREF nxClrPane = 0;
  int FD_Height = 22;
  std::vector<std::string> aOldPrompts;  // the texts of hidden tabs, one slot per tab
  std::vector<kit::TRect> aCoors;        // per tab its rectangle as last painted
  FolderChange bChangeTab;

  static const std::vector<std::string> aProperties;
  inline static bool lRegistered = false;

 private:
  std::shared_ptr<window::TDialog> MakePage(const kit::ResourceName& cResName, int nWidth,
                                            int nHeight, int nTop, int nLeft);
  void ComputeTabSize(int nWidth);
  int TabTextWidth(HDC hDC, const std::string& cPrompt) const;
  void EndPage(const std::shared_ptr<window::TDialog>& page);

  std::vector<kit::ResourceName> aResources_;
  std::shared_ptr<kit::TFont> oPageFont_;
  bool lPagesMade_ = false;
};

// The text of a prompt without its hot-letter marks ("&&" stays one "&").
std::string FolderPromptText(std::string_view cPrompt);

// Whether a system of that version has the Windows 95 look: major version above 3, minor
// above 51, or an NT system.
bool FolderWin95Look(int nMajor, int nMinor, bool lNT);

// The classes "TFOLDER" and "TTABS", needed before a resource dialog holding them is created.
bool RegisterFolderClass();
bool RegisterTabsClass();

}  // namespace controls
