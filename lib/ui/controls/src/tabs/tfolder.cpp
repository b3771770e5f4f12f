// TFolder: creation, pages, tab choice, hiding and showing, adding and removing tabs.
#include "controls/tfolder.h"

#include <algorithm>

#include "base/process_state.h"
#include "controls/small_controls.h"
#include "controls/tabs_persistence.h"
#include "controls/tooltip_dialogs.h"
#include "kit/dc_scopes.h"
#include "kit/sys_wait.h"
#include "stock/child_placement.h"

namespace controls {
namespace {

// Size in pixels of one row and column when New is given a position in cells.
constexpr int kFolderCellHeight = 15;
constexpr int kFolderCellWidth = 6;

std::string FolderLower(std::string_view text) {
  std::string lower(text);
  // Converts in place by the system's language rules, so accented letters fold too.
  if (!lower.empty()) CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
  return lower;
}

bool FolderSameText(std::string_view a, std::string_view b) {
  return FolderLower(a) == FolderLower(b);
}

int FolderLowerChar(int nChar) {
  const char c = static_cast<char>(nChar & 0xFF);
  // The cast to unsigned keeps characters above 127 positive, so both sides of the comparison in
  // GetHotPos agree.
  return static_cast<unsigned char>(FolderLower(std::string_view(&c, 1))[0]);
}

std::shared_ptr<kit::TFont> FolderGuiFont(bool lBold) {
  return kit::TFont::New({.cFaceName = base::CFONTNAME(),
                          .nWidth = base::NFONTVSIZE(),
                          .nHeight = base::NFONTHSIZE(),
                          .lBold = lBold});
}

// The look of the system the program runs on.
bool FolderSystemWin95Look() {
  // GetVersion packs the major number in the lowest byte and the minor in the next; a clear top
  // bit means an NT system.
  const DWORD version = GetVersion();
  return FolderWin95Look(LOBYTE(LOWORD(version)), HIBYTE(LOWORD(version)),
                         (version & 0x80000000u) == 0);
}

}  // namespace

// True from 3.52 or 4.0 upwards and on any NT system: 3.10 without NT gives false, 4.0 gives true.
bool FolderWin95Look(int nMajor, int nMinor, bool lNT) { return nMajor > 3 || nMinor > 51 || lNT; }

// Removes the hot-key marks: "&File" gives "File", and a doubled mark stands for a real one, so "A
// && B" gives "A & B".
std::string FolderPromptText(std::string_view cPrompt) {
  std::string text;
  for (size_t i = 0; i < cPrompt.size(); ++i) {
    if (cPrompt[i] == '&') {
      if (i + 1 < cPrompt.size() && cPrompt[i + 1] == '&') text += '&', ++i;
      continue;
    }
    text += cPrompt[i];
  }
  return text;
}

// The strip paints its whole client area itself, so the class needs no background brush.
bool RegisterFolderClass() { return TFolder::lRegistered = RegisterSmallControlClass("TFOLDER"); }

const std::vector<std::string> TFolder::aProperties = {
    "aPrompts", "cVarName", "nClrText", "nClrPane", "nAlign", "nTop",
    "nLeft",    "nWidth",   "nHeight",  "nOption",  "Cargo"};

bool TFolder::IsKindOf(std::string_view cClass) const {
  return cClass == "TFOLDER" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TFolder> TFolder::New(const FolderArgs& a) {
  RegisterTabClassesForPersistence();
  auto o = std::make_shared<TFolder>();
  o->aPrompts = a.aPrompts;
  o->nOption = a.nOption;
  o->lAllWidth = a.lAllWidth;
  o->lWin95Look = FolderSystemWin95Look();
  o->lDesign = a.lDesign;
  o->cMsg = a.cMsg;
  o->bChangeTab = a.bChange;
  o->oPageFont_ = a.oPageFont;
  // The same strip height as a folder from a resource (New is given none).
  o->FD_Height = 22;
  // One empty resource name for each prompt, so Default makes one page per tab.
  for (size_t i = 0; i < a.aPrompts.size(); ++i) {
    o->aResources_.emplace_back(std::string());
  }
  const COLORREF text = a.nClrFore.value_or(a.oWnd ? a.oWnd->nClrText : 0);
  o->SetColor(text, a.nClrBack.value_or(GetSysColor(COLOR_BTNFACE)));
  o->nxClrPane = o->nClrPane;
  o->oFont = FolderGuiFont(false);
  o->oFont2 = FolderGuiFont(true);
  // The class must be registered before CreateChild can make the window.
  o->Register(CS_VREDRAW | CS_HREDRAW);
  DWORD style = WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  stock::CreateChild(*o, a.oWnd, o->ClassName(), style,
                     {.nRow = a.nRow,
                      .nCol = a.nCol,
                      .nWidth = a.nWidth,
                      .nHeight = a.nHeight,
                      .lPixel = a.lPixel,
                      .nCellHeight = kFolderCellHeight,
                      .nCellWidth = kFolderCellWidth});
  if (o->hWnd) {
    // Default makes the pages, so the sizing loop below has nothing to work on before it.
    o->Default();
    const kit::TRect client = o->GetCliRect();
    for (const auto& page : o->aDialogs) {
      if (page->hWnd) {
        SetWindowPos(page->hWnd, nullptr, 0, 0, client.nWidth() - 3,
                     client.nHeight() - o->FD_Height - 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
  return o;
}

std::shared_ptr<TFolder> TFolder::ReDefine(int nId, const std::vector<std::string>& aPrompts,
                                           window::TWindow* oWnd, const FolderRedefineArgs& a) {
  RegisterTabClassesForPersistence();
  auto o = std::make_shared<TFolder>();
  o->aPrompts = aPrompts;
  o->aResources_ = a.aDialogs;
  // Pads or cuts the resource list to the number of prompts, because pages and tabs are matched by
  // position.
  o->aResources_.resize(aPrompts.size(), std::string());
  o->nOption = a.nOption;
  o->bChangeTab = a.bChange;
  o->lAllWidth = a.lAllWidth;
  o->lWin95Look = FolderSystemWin95Look();
  o->FD_Height = a.nTabHeight;
  o->SetColor(a.nClrFore.value_or(oWnd ? oWnd->nClrText : 0),
              a.nClrBack.value_or(oWnd ? oWnd->nClrPane : GetSysColor(COLOR_BTNFACE)));
  o->nxClrPane = o->nClrPane;
  o->oFont = FolderGuiFont(false);
  o->oFont2 = FolderGuiFont(true);
  o->Register(CS_VREDRAW | CS_HREDRAW);
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TFolder::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (!hWnd) return;
  // The window came from the dialog's template, so the style that keeps the folder from painting
  // over its pages is added here.
  SetWindowLongPtrA(hWnd, GWL_STYLE, GetWindowLongPtrA(hWnd, GWL_STYLE) | WS_CLIPCHILDREN);
  Default();
  const kit::TRect client = GetCliRect();
  for (const auto& page : aDialogs) {
    if (page->hWnd) {
      SetWindowPos(page->hWnd, nullptr, 0, 0, client.nWidth() - 3, client.nHeight() - FD_Height - 2,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

// Makes a modeless page owned by the folder and places it at nTop, nLeft. It does not add the page
// to aDialogs; the caller does, and the caption number relies on that: with two pages present the
// next is "Page3".
std::shared_ptr<window::TDialog> TFolder::MakePage(const kit::ResourceName& cResName, int nWidth,
                                                   int nHeight, int nTop, int nLeft) {
  const int number = static_cast<int>(aDialogs.size()) + 1;
  window::DialogArgs d;
  d.cResName = cResName;
  d.cCaption = "Page" + std::to_string(number);
  d.nStyle = WS_CHILD;
  d.nClrText = nClrText;
  d.nClrPane = 0xFFFFFF;
  d.oWnd = this;
  // The page font is optional; without it the pages share the folder's normal font.
  d.oFont = oPageFont_ ? oPageFont_ : oFont;
  d.nWidth = std::max(nWidth, 1);
  d.nHeight = std::max(nHeight, 1);
  auto page = window::TDialog::New(d);
  page->Activate({.bValid = [](window::TWindow&) { return false; },  // pages never close
                  .lModal = false,
                  .bInit =
                      [nTop, nLeft](window::TDialog& dlg) {
                        kit::SYSWAIT(0.1);
                        if (dlg.hWnd) {
                          SetWindowPos(dlg.hWnd, nullptr, nLeft, nTop, 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                        }
                      }});
  // A page drawn as a pop-up dialog becomes a plain child of the folder.
  if (page->hWnd) AdoptChildDialog(page->hWnd, hWnd, nTop, nLeft);
  return page;
}

// Makes the pages and shows the current one. The flag lets this happen only once, since a second
// run would append a second set of pages to aDialogs.
void TFolder::Default() {
  if (lPagesMade_) return;
  lPagesMade_ = true;
  // Lets the dialog's Tab key handling go into the controls on the pages.
  SetWindowLongPtrA(hWnd, GWL_EXSTYLE, GetWindowLongPtrA(hWnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  aOldPrompts.assign(aPrompts.size(), std::string());
  aEnable.resize(aPrompts.size(), true);
  const kit::TRect client = GetCliRect();
  ComputeTabSize(client.nWidth());
  for (const kit::ResourceName& name : aResources_) {
    // Each page starts below the strip, at row FD_Height and column 1.
    aDialogs.push_back(
        MakePage(name, client.nWidth() - 3, client.nHeight() - FD_Height - 2, FD_Height, 1));
  }
  for (const auto& page : aDialogs) {
    if (page->hWnd) ShowWindow(page->hWnd, SW_HIDE);
  }
  // An option outside 1..Len() falls back to the first tab, so the line below finds a page to
  // show.
  if (nOption < 1 || nOption > Len()) nOption = 1;
  if (auto page = Page(nOption); page && page->hWnd) ShowWindow(page->hWnd, SW_SHOW);
}

int TFolder::TabTextWidth(HDC hDC, const std::string& cPrompt) const {
  // Measured without the hot-key marks, which take no room on the tab.
  const std::string text = FolderPromptText(cPrompt);
  const kit::SelectedObject font(hDC, oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32A(hDC, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// Gives all tabs one width. With 400 pixels and 4 tabs, lAllWidth gives 100; otherwise a widest
// text of 50 gives 50 + 40 = 90, and a wider one is held to 100 so that the tabs still fit.
void TFolder::ComputeTabSize(int nWidth) {
  // Also keeps the divisions below from dividing by zero.
  if (aPrompts.empty()) {
    nTabSize = nWidth;
    return;
  }
  const int count = Len();
  if (lAllWidth) {
    nTabSize = nWidth / count;
    return;
  }
  const kit::WindowDC dc(hWnd);
  int largest = 0;
  for (const std::string& prompt : aPrompts) {
    largest = std::max(largest, TabTextWidth(dc.hdc(), prompt) + 40);
  }
  nTabSize = std::min(largest, nWidth / count);
}

// Tab numbers start at 1 while the vector starts at 0; a number out of range gives null, so
// callers test the result.
std::shared_ptr<window::TDialog> TFolder::Page(int n) const {
  return n >= 1 && n <= static_cast<int>(aDialogs.size()) ? aDialogs[static_cast<size_t>(n) - 1]
                                                          : nullptr;
}

window::TWindow* TFolder::CurrentPage() { return Page(nOption).get(); }

void TFolder::UpdatePages() {
  for (const auto& page : aDialogs) page->Update();
}

// Invalidates only the tab strip and two pixels below it, leaving the pages alone.
void TFolder::Refresh(bool lErase) {
  if (!hWnd) return;
  RECT strip{0, 0, GetCliRect().nRight, FD_Height + 2};
  InvalidateRect(hWnd, &strip, lErase);
}

window::Answer TFolder::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDesign) return TControl::LButtonDown(nRow, nCol, nKeyFlags);
  // The tab rectangles are used only while there is one for each prompt; after a tab is added or
  // removed, old rectangles could point to the wrong tab.
  if (nRow <= FD_Height && aCoors.size() == aPrompts.size()) {
    for (size_t i = 0; i < aCoors.size(); ++i) {
      if (aCoors[i].Contains(nRow, nCol)) {
        SetOption(static_cast<int>(i) + 1);
        break;
      }
    }
  }
  return window::Answer::Pass();
}

// Changes the current tab: hides the old page, redraws the strip, then shows the new page and
// gives it the focus. Choosing the current tab, a disabled one or a number out of range does
// nothing, and bChangeTab does not run.
void TFolder::SetOption(int n) {
  if (n < 1 || n > Len() || n == nOption) return;
  if (static_cast<size_t>(n) <= aEnable.size() && !aEnable[static_cast<size_t>(n) - 1]) return;
  const int previous = nOption;
  if (auto page = Page(previous); page && page->hWnd) ShowWindow(page->hWnd, SW_HIDE);
  nOption = n;
  Refresh();
  // Paints the strip now, so the new tab is already marked while the program's block runs.
  if (hWnd) UpdateWindow(hWnd);
  if (auto page = Page(n)) {
    // At this point nOption is already the new tab, the old page is hidden and the new one is not
    // yet shown.
    if (bChangeTab) bChangeTab(n, previous);
    page->AEvalWhen();
    if (page->hWnd) {
      ShowWindow(page->hWnd, SW_SHOW);
      page->SetFocus();
    }
  }
}

window::Answer TFolder::GotFocus(HWND hPrevious) {
  TControl::GotFocus(hPrevious);
  // On NT systems (all the programs run on) the page is not given the focus here: the window's
  // focus paths go into the current page.
  if (auto page = Page(nOption)) page->AEvalWhen();
  return window::Answer::Number(0);
}

// Finds the tab whose prompt has this character after a hot-key mark, ignoring case: both 'f' and
// 'F' find "&File". Returns its number from 1, or 0 for none.
int TFolder::GetHotPos(int nChar) const {
  const int wanted = FolderLowerChar(nChar);
  for (size_t i = 0; i < aPrompts.size(); ++i) {
    const std::string& prompt = aPrompts[i];
    for (size_t at = prompt.find('&'); at != std::string::npos && at + 1 < prompt.size();
         at = prompt.find('&', at + 1)) {
      if (FolderLowerChar(static_cast<unsigned char>(prompt[at + 1])) == wanted) {
        return static_cast<int>(i) + 1;
      }
    }
  }
  return 0;
}

void TFolder::SetEnable(int n, bool lEnable) {
  if (n < 1 || n > Len()) return;
  // Tabs without an entry yet count as enabled.
  aEnable.resize(aPrompts.size(), true);
  aEnable[static_cast<size_t>(n) - 1] = lEnable;
  Refresh();
}

// An empty prompt is what marks a tab as hidden; its text waits in aOldPrompts. The tab keeps its
// place, so the numbers of the others and their pages do not shift.
void TFolder::HideTab(int n) {
  if (n < 1 || n > Len()) return;
  aOldPrompts.resize(aPrompts.size());
  std::string& prompt = aPrompts[static_cast<size_t>(n) - 1];
  // A tab hidden already keeps the text it remembers.
  if (prompt.empty()) return;
  aOldPrompts[static_cast<size_t>(n) - 1] = prompt;
  prompt.clear();
  Refresh();
}

void TFolder::ShowTab(int n) {
  if (n < 1 || n > Len()) return;
  aOldPrompts.resize(aPrompts.size());
  std::string& remembered = aOldPrompts[static_cast<size_t>(n) - 1];
  // Nothing remembered means the tab is not hidden, and its prompt must not be overwritten.
  if (remembered.empty()) return;
  aPrompts[static_cast<size_t>(n) - 1] = remembered;
  remembered.clear();
  Refresh();
}

// Compares whole prompts without regard to case, hot-key marks included. Hidden tabs are not found
// by their old text, because their prompt is empty.
int TFolder::GetPosDialog(const std::string& cPrompt) const {
  for (size_t i = 0; i < aPrompts.size(); ++i) {
    if (FolderSameText(aPrompts[i], cPrompt)) return static_cast<int>(i) + 1;
  }
  return 0;
}

int TFolder::HideTabName(const std::string& cPrompt) {
  const int n = GetPosDialog(cPrompt);
  if (n > 0) HideTab(n);
  return n;
}

// Searches the remembered texts rather than aPrompts, since that is where HideTab put the name.
// Returns the tab's number, or 0 if no hidden tab has it.
int TFolder::ShowTabName(const std::string& cPrompt) {
  for (size_t i = 0; i < aOldPrompts.size(); ++i) {
    if (!aOldPrompts[i].empty() && FolderSameText(aOldPrompts[i], cPrompt)) {
      ShowTab(static_cast<int>(i) + 1);
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

void TFolder::AddItem(const std::string& cPrompt) {
  const kit::TRect client = GetCliRect();
  auto page = MakePage(std::string(), client.nWidth() - 6, client.nHeight() - FD_Height - 5,
                       FD_Height + 2, 3);
  // The new page stays hidden until SetOption chooses its tab.
  if (page->hWnd) ShowWindow(page->hWnd, SW_HIDE);
  aDialogs.push_back(page);
  aPrompts.push_back(cPrompt);
  // Fills in missing entries for the older tabs first, so that the one pushed next belongs to the
  // new tab.
  aEnable.resize(aPrompts.size() - 1, true);
  aEnable.push_back(true);
  aOldPrompts.resize(aPrompts.size());
  ComputeTabSize(client.nWidth() + 1);
  Refresh();
}

void TFolder::EndPage(const std::shared_ptr<window::TDialog>& page) {
  if (!page) return;
  // MakePage gave the page a block that refuses to close; it has to be replaced before End is
  // called.
  page->bValid = [](window::TWindow&) { return true; };
  if (page->hWnd) page->End();
}

// Removes the current tab. Page, prompt, enabled flag and remembered text go together, since they
// are matched by position.
void TFolder::DelItem() {
  if (Len() > 1) {
    const size_t at = static_cast<size_t>(nOption) - 1;
    if (at < aDialogs.size()) {
      EndPage(aDialogs[at]);
      if (aDialogs[at]->hWnd) ShowWindow(aDialogs[at]->hWnd, SW_HIDE);
      aDialogs.erase(aDialogs.begin() + static_cast<std::ptrdiff_t>(at));
    }
    aPrompts.erase(aPrompts.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < aEnable.size()) aEnable.erase(aEnable.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < aOldPrompts.size()) {
      aOldPrompts.erase(aOldPrompts.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Deleting tab 3 of 3 makes tab 2 current; deleting tab 2 of 3 keeps the number 2, which is
    // now the former third tab.
    nOption = std::min(nOption, Len());
    // The tab that became current shows its page.
    if (auto page = Page(nOption); page && page->hWnd) ShowWindow(page->hWnd, SW_SHOW);
  } else {
    // The last tab is not removed, only renamed, and its page stays.
    aPrompts = {"No Defined"};
  }
  ComputeTabSize(GetCliRect().nWidth() + 1);
  Refresh();
}

window::Answer TFolder::ReSize(int nSizeType, int nWidth, int nHeight) {
  // The tab width depends on the folder's width, so it is worked out again before the pages are
  // resized.
  ComputeTabSize(nWidth);
  for (const auto& page : aDialogs) {
    if (page->hWnd) {
      SetWindowPos(page->hWnd, nullptr, 0, 0, nWidth - 6, nHeight - FD_Height - 5,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return TControl::ReSize(nSizeType, nWidth, nHeight);
}

void TFolder::Destroy() {
  if (oFont2) oFont2->End();
  // The pages are ended while the folder still has its own state, before the inherited clean-up.
  for (const auto& page : aDialogs) EndPage(page);
  aDialogs.clear();
  TControl::Destroy();
}

}  // namespace controls
