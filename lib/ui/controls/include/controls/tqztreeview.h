// TQZTreeView: a thin wrapper over the system tree view ("SysTreeView32") with an image list.
// Its items are TTVItemQZ objects kept in the aItems of their parent (the tree for root items),
// which is how the selected item or the item under a point is found again by its handle. The
// owner's notices of a new selection reach SelChanged, which runs bChanged. Also the wrappers of
// the tree-view messages and the raised lines the splitter draws.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/rect.h"
#include "stock/timage_list.h"
#include "window/tcontrol.h"

namespace controls {

class TQZTreeView;

class TTVItemQZ {
 public:
  // A child item inserted last under this one.
  std::shared_ptr<TTVItemQZ> Add(const std::string& cPrompt, int nImage,
                                 std::optional<int> nImage2 = {},
                                 std::optional<int> nImageSelected = {});
  // Deletes the child items from the control and forgets them.
  void DeleteBranches();
  void Expand();
  void SetItemText(const std::string& cText);

  HTREEITEM hItem = nullptr;
  TQZTreeView* oTree = nullptr;
  std::vector<std::shared_ptr<TTVItemQZ>> aItems;
  std::string cPrompt;
  int nImage = 0, nImage2 = 0, nImageSelected = 0;
  std::any Cargo;
};

// The arguments of TQZTreeView::New. Row and column are cells of 15 x 6 pixels unless lPixel.
struct TreeViewArgs {
  int nRow = 0, nCol = 0;
  window::TWindow* oWnd = nullptr;
  std::optional<COLORREF> nClrFore;  // unset: the owner's text colour
  std::optional<COLORREF> nClrBack;  // unset: the system window colour
  bool lPixel = false, lDesign = false;
  int nWidth = 200, nHeight = 150;
  std::string cMsg;
};

class TQZTreeView : public window::TControl, public window::NotifyReceiver {
 public:
  std::string ClassName() const override { return "TQZTREEVIEW"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TQZTreeView> New(const TreeViewArgs& args = {});
  static std::shared_ptr<TQZTreeView> ReDefine(int nId, window::TWindow* oWnd,
                                               std::optional<COLORREF> nClrFore = {},
                                               std::optional<COLORREF> nClrBack = {});

  // A root item inserted last.
  std::shared_ptr<TTVItemQZ> Add(const std::string& cPrompt, int nImage,
                                 std::optional<int> nImage2 = {},
                                 std::optional<int> nImageSelected = {});
  void Expand();
  // The item object of the selected item; nullptr when none is selected.
  std::shared_ptr<TTVItemQZ> GetSelected() const;
  // The item object with that handle (searched through every level); nullptr when none.
  std::shared_ptr<TTVItemQZ> GetItem(HTREEITEM hItem) const;
  // The item under the client point; nullptr away from every item.
  std::shared_ptr<TTVItemQZ> HitTest(int nRow, int nCol) const;
  void Select(const TTVItemQZ& oItem);
  std::string GetSelText() const;
  void SelChanged() override;
  void SetImageList(std::shared_ptr<stock::TImageList> oNewImageList);
  void DeleteAll();

  std::vector<std::shared_ptr<TTVItemQZ>> aItems;
  std::shared_ptr<stock::TImageList> oImageList;
  std::function<void(TQZTreeView&)> bChanged;
};

// ---- The tree-view and list-box wrappers (item handles are the control's) ----
// Inserts an item last under hParent (root when nullptr); its handle.
HTREEITEM TVINSERTITEMQZ(HWND hWnd, const std::string& cText, HTREEITEM hParent, int nImage,
                         int nSelImage);
// Sets an item's text (at most 199 characters).
void TVSETTEXT(HWND hWnd, HTREEITEM hItem, const std::string& cText);
HIMAGELIST TVSETIMAGELIST(HWND hWnd, HIMAGELIST hImageList, int nType = TVSIL_NORMAL);
// The selected item's text (up to 99 characters); "" without a selection.
std::string TVGETSELTEXT(HWND hWnd);
HTREEITEM TVGETSELECTED(HWND hWnd);
bool TVDELETEALLITEMS(HWND hWnd);
// The item whose icon, label or state icon lies under the client point; nullptr otherwise.
HTREEITEM TVHITTEST(HWND hWnd, int nRow, int nCol);
bool TVSELECT(HWND hWnd, HTREEITEM hItem);
bool TVDELETEITEM(HWND hWnd, HTREEITEM hItem);

// The raised lines of the splitter in the window's client area: a highlight line down the left
// edge and a shadow line down the right (vertical), or along the top and the bottom
// (horizontal). Without a device context the window's own is used and released.
void WNDVRAISED(HWND hWnd, HDC hDC = nullptr);
void WNDHRAISED(HWND hWnd, HDC hDC = nullptr);

// GETDRAWITEMSTRUCT: the owner-draw record's fields in the system's order.
struct DrawItemFields {
  UINT nCtlType, nCtlId, nItemId, nItemAction, nItemState;
  HWND hWndItem;
  HDC hDC;
  kit::TRect rcItem;
  ULONG_PTR nItemData;
};
DrawItemFields GETDRAWITEMSTRUCT(const DRAWITEMSTRUCT* pDrawItem);

}  // namespace controls
