// TQZTreeView and TTVItemQZ over the system tree view, and the tree-view wrappers.
#include "controls/tqztreeview.h"

#include <utility>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "stock/child_placement.h"

namespace controls {
namespace {

constexpr int kTreeCellHeight = 15;
constexpr int kTreeCellWidth = 6;
constexpr size_t kTreeTextLimit = 199;
constexpr int kTreeSelTextBuffer = 100;

// Depth-first by handle, an item's children before the item itself.
std::shared_ptr<TTVItemQZ> TreeFind(const std::vector<std::shared_ptr<TTVItemQZ>>& items,
                                    HTREEITEM hItem) {
  // Items whose insertion failed hold a null handle, so without this check a null search would
  // return one of them.
  if (hItem == nullptr) return nullptr;
  for (const auto& item : items) {
    if (auto found = TreeFind(item->aItems, hItem)) return found;
    if (item->hItem == hItem) return item;
  }
  return nullptr;
}

// Inserts the item into the control and returns its object, which exists even if the insertion
// failed and hItem is null. Pictures left out take nImage, so 3 alone gives 3 for all three.
// nImage2 is kept in the object and not sent to the control. The caller must add the result to the
// right aItems list, or lookups will not find it.
std::shared_ptr<TTVItemQZ> TreeNewItem(TQZTreeView* oTree, HTREEITEM hParent,
                                       const std::string& cPrompt, int nImage,
                                       std::optional<int> nImage2,
                                       std::optional<int> nImageSelected) {
  auto item = std::make_shared<TTVItemQZ>();
  item->oTree = oTree;
  item->cPrompt = cPrompt;
  item->nImage = nImage;
  item->nImage2 = nImage2.value_or(nImage);
  item->nImageSelected = nImageSelected.value_or(nImage);
  item->hItem =
      TVINSERTITEMQZ(oTree ? oTree->hWnd : nullptr, cPrompt, hParent, nImage, item->nImageSelected);
  return item;
}

// The tree-view class must be registered before a control is created; the static makes this happen
// once.
void EnsureTreeViewClass() {
  static const bool done = [] {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_TREEVIEW_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
  }();
  (void)done;
}

// A vertical bar gets its light line on the left and its shadow on the right, a horizontal one on
// top and bottom.
void RaisedLines(HWND hWnd, HDC hDC, bool lVertical) {
  if (hWnd == nullptr) return;
  const kit::WindowDC dc(hWnd, hDC);
  hDC = dc.hdc();
  RECT r{};
  GetClientRect(hWnd, &r);
  const kit::OwnedPen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
  const kit::OwnedPen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
  // The light line on the top or left edge, the shadow line on the opposite one.
  const RECT lightLine =
      lVertical ? RECT{r.left, r.top, r.left, r.bottom} : RECT{r.left, r.top, r.right, r.top};
  // The right and bottom of a client rectangle lie just outside it, hence the 1 taken off: in a
  // client area 100 wide the shadow is drawn at x 99.
  const RECT shadowLine = lVertical ? RECT{r.right - 1, r.top, r.right - 1, r.bottom}
                                    : RECT{r.left, r.bottom - 1, r.right, r.bottom - 1};
  for (const auto& [pen, line] :
       {std::pair{light.get(), lightLine}, std::pair{shadow.get(), shadowLine}}) {
    const kit::SelectedObject selected(hDC, pen);
    MoveToEx(hDC, line.left, line.top, nullptr);
    LineTo(hDC, line.right, line.bottom);
  }
}

}  // namespace

// ---- Wrappers ----
HTREEITEM TVINSERTITEMQZ(HWND hWnd, const std::string& cText, HTREEITEM hParent, int nImage,
                         int nSelImage) {
  if (hWnd == nullptr) return nullptr;
  TVINSERTSTRUCTA insert{};
  // No parent means a top-level item. TVI_LAST appends it after its siblings, which matches the
  // order in which Add fills aItems.
  insert.hParent = hParent ? hParent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  // pszText is not const, so the message gets a local copy of the text; the control makes its own
  // during the call.
  std::string text = cText;
  insert.item.pszText = text.data();
  insert.item.iImage = nImage;
  insert.item.iSelectedImage = nSelImage;
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(hWnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Texts are cut to 199 characters: of one with 250, the control shows the first 199.
void TVSETTEXT(HWND hWnd, HTREEITEM hItem, const std::string& cText) {
  if (hWnd == nullptr || hItem == nullptr) return;
  std::string text = cText.substr(0, kTreeTextLimit);
  TVITEMA item{};
  item.mask = TVIF_TEXT;
  item.hItem = hItem;
  item.pszText = text.data();
  SendMessageA(hWnd, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

// Returns the list that was set before. The control does not destroy its image lists, so both
// remain the caller's to free.
HIMAGELIST TVSETIMAGELIST(HWND hWnd, HIMAGELIST hImageList, int nType) {
  if (hWnd == nullptr) return nullptr;
  return reinterpret_cast<HIMAGELIST>(SendMessageA(
      hWnd, TVM_SETIMAGELIST, static_cast<WPARAM>(nType), reinterpret_cast<LPARAM>(hImageList)));
}

// Gives at most 99 characters, as the last place in the buffer is kept for the terminator, and an
// empty string when nothing is selected.
std::string TVGETSELTEXT(HWND hWnd) {
  const HTREEITEM selected = TVGETSELECTED(hWnd);
  if (selected == nullptr) return {};
  char buffer[kTreeSelTextBuffer] = {};
  TVITEMA item{};
  item.mask = TVIF_TEXT;
  item.hItem = selected;
  item.pszText = buffer;
  item.cchTextMax = kTreeSelTextBuffer;  // the buffer's real length
  if (!SendMessageA(hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return {};
  buffer[kTreeSelTextBuffer - 1] = '\0';
  // The control may point pszText at its own text instead of filling the buffer, so the result is
  // read through the pointer.
  return item.pszText ? std::string(item.pszText) : std::string();
}

HTREEITEM TVGETSELECTED(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  return reinterpret_cast<HTREEITEM>(SendMessageA(hWnd, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

bool TVDELETEALLITEMS(HWND hWnd) {
  return hWnd != nullptr &&
         SendMessageA(hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)) != 0;
}

// The row is the y and the column the x, in client pixels. The control also reports an item for
// its indent, its button and the space to the right of its label; the flag test turns those into
// null.
HTREEITEM TVHITTEST(HWND hWnd, int nRow, int nCol) {
  if (hWnd == nullptr) return nullptr;
  TVHITTESTINFO info{};
  info.pt = POINT{nCol, nRow};
  const auto hit = reinterpret_cast<HTREEITEM>(
      SendMessageA(hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  return (info.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) ? hit : nullptr;
}

// A null hItem is passed on and clears the selection.
bool TVSELECT(HWND hWnd, HTREEITEM hItem) {
  return hWnd != nullptr &&
         SendMessageA(hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)) != 0;
}

bool TVDELETEITEM(HWND hWnd, HTREEITEM hItem) {
  // The handle test matters: TVM_DELETEITEM with a null item empties the whole tree, and an item
  // whose insertion failed has a null handle.
  return hWnd != nullptr && hItem != nullptr &&
         SendMessageA(hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)) != 0;
}

void WNDVRAISED(HWND hWnd, HDC hDC) { RaisedLines(hWnd, hDC, true); }
void WNDHRAISED(HWND hWnd, HDC hDC) { RaisedLines(hWnd, hDC, false); }

DrawItemFields GETDRAWITEMSTRUCT(const DRAWITEMSTRUCT* p) {
  // A null pointer gives a record with its fields at their defaults. The hDC copied below is valid
  // only while the draw message is being handled.
  if (p == nullptr) return {};
  return {p->CtlType,   p->CtlID,    p->itemID, p->itemAction,
          p->itemState, p->hwndItem, p->hDC,    kit::TRect::FromRECT(p->rcItem),
          p->itemData};
}

// ---- TTVItemQZ ----
std::shared_ptr<TTVItemQZ> TTVItemQZ::Add(const std::string& cNewPrompt, int nNewImage,
                                          std::optional<int> nNewImage2,
                                          std::optional<int> nNewImageSelected) {
  auto item = TreeNewItem(oTree, hItem, cNewPrompt, nNewImage, nNewImage2, nNewImageSelected);
  aItems.push_back(item);
  return item;
}

// Deleting a direct child makes the control drop everything beneath it, so no recursion is needed.
// The list is cleared last because the loop needs its handles; item objects still held elsewhere
// then carry handles that are no longer valid.
void TTVItemQZ::DeleteBranches() {
  for (const auto& item : aItems) TVDELETEITEM(oTree ? oTree->hWnd : nullptr, item->hItem);
  aItems.clear();
}

void TTVItemQZ::Expand() {
  if (oTree && oTree->hWnd) {
    SendMessageA(oTree->hWnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(hItem));
  }
}

void TTVItemQZ::SetItemText(const std::string& cText) {
  TVSETTEXT(oTree ? oTree->hWnd : nullptr, hItem, cText);
  // The object keeps the full text, even when TVSETTEXT has cut what the control shows.
  cPrompt = cText;
}

// ---- TQZTreeView ----
bool TQZTreeView::IsKindOf(std::string_view cClass) const {
  return cClass == "TQZTREEVIEW" || TControl::IsKindOf(cClass);
}

// Creates a new control under a.oWnd. The text colour comes from the arguments, else from the
// parent, else it is 0, which is black; the background falls back to the system window colour.
std::shared_ptr<TQZTreeView> TQZTreeView::New(const TreeViewArgs& a) {
  EnsureTreeViewClass();
  auto o = std::make_shared<TQZTreeView>();
  o->cMsg = a.cMsg;
  o->lDesign = a.lDesign;
  o->SetColor(a.nClrFore.value_or(a.oWnd ? a.oWnd->nClrText : 0),
              a.nClrBack.value_or(GetSysColor(COLOR_WINDOW)));
  o->oFont = kit::TFont::New({.cFaceName = "Ms Sans Serif", .nHeight = -9});
  // TVS_SHOWSELALWAYS keeps the selection visible when the focus is elsewhere, and
  // TVS_DISABLEDRAGDROP stops the control from sending drag notices.
  DWORD style = WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP;
  if (a.lDesign) style |= WS_CLIPSIBLINGS;
  stock::CreateChild(*o, a.oWnd, WC_TREEVIEWA, style,
                     {.nRow = a.nRow,
                      .nCol = a.nCol,
                      .nWidth = a.nWidth,
                      .nHeight = a.nHeight,
                      .lPixel = a.lPixel,
                      .nCellHeight = kTreeCellHeight,
                      .nCellWidth = kTreeCellWidth});
  return o;
}

// Takes over a control that already exists in oWnd under nId instead of creating one. aItems
// starts empty, so items put into the control by other means are not found by GetItem, GetSelected
// or HitTest.
std::shared_ptr<TQZTreeView> TQZTreeView::ReDefine(int nId, window::TWindow* oWnd,
                                                   std::optional<COLORREF> nClrFore,
                                                   std::optional<COLORREF> nClrBack) {
  EnsureTreeViewClass();
  auto o = std::make_shared<TQZTreeView>();
  // Worked out once so that the colour and the brush agree.
  const COLORREF back = nClrBack.value_or(GetSysColor(COLOR_WINDOW));
  o->SetColor(nClrFore.value_or(oWnd ? oWnd->nClrText : 0), back, kit::TBrush::New("", back));
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

std::shared_ptr<TTVItemQZ> TQZTreeView::Add(const std::string& cPrompt, int nImage,
                                            std::optional<int> nImage2,
                                            std::optional<int> nImageSelected) {
  auto item = TreeNewItem(this, nullptr, cPrompt, nImage, nImage2, nImageSelected);
  aItems.push_back(item);
  return item;
}

// Opens the top-level items; deeper ones keep their state.
void TQZTreeView::Expand() {
  for (const auto& item : aItems) item->Expand();
}

// Translates the control's handle into the item object. The result is null with no selection, or
// when the item did not come through Add.
std::shared_ptr<TTVItemQZ> TQZTreeView::GetSelected() const {
  return TreeFind(aItems, TVGETSELECTED(hWnd));
}

std::shared_ptr<TTVItemQZ> TQZTreeView::GetItem(HTREEITEM hItem) const {
  return TreeFind(aItems, hItem);
}

std::shared_ptr<TTVItemQZ> TQZTreeView::HitTest(int nRow, int nCol) const {
  return TreeFind(aItems, TVHITTEST(hWnd, nRow, nCol));
}

void TQZTreeView::Select(const TTVItemQZ& oItem) { TVSELECT(hWnd, oItem.hItem); }

std::string TQZTreeView::GetSelText() const { return TVGETSELTEXT(hWnd); }

void TQZTreeView::SelChanged() {
  if (bChanged) bChanged(*this);
}

void TQZTreeView::SetImageList(std::shared_ptr<stock::TImageList> oNewImageList) {
  // The tree holds on to the list because the control stores just its handle. A null list removes
  // the pictures.
  oImageList = std::move(oNewImageList);
  TVSETIMAGELIST(hWnd, oImageList ? oImageList->hImageList : nullptr, TVSIL_NORMAL);
}

// The control and aItems must be emptied together, or lookups would return objects whose items are
// gone.
void TQZTreeView::DeleteAll() {
  TVDELETEALLITEMS(hWnd);
  aItems.clear();
}

}  // namespace controls
