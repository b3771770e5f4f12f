// TComboBox: the combo box of the dialogs. Its value lives in the caller's variable (bSetGet): a
// number holds the position chosen, a text the item. Items can show a bitmap in front of their
// text, drawn from a strip bitmap of 200 slots of 32 x 25 pixels kept per combo box; a combo box
// whose Cargo is the text "tab" reports the chosen position to bChange (the window-tab strips).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/bitmap_cache.h"
#include "kit/font.h"
#include "kit/gdi_object.h"
#include "window/tcontrol.h"
#include "window/tget.h"
#include "xbase/value.h"

namespace controls {

using kit::Answer;

class TComboBox;
// The change closure: (combo, the position chosen) for a "tab" combo, else (combo, the window
// text before the change).
using ComboChange = std::function<void(TComboBox&, const xb::Value&)>;

// The arguments of TComboBox::New, with their defaults.
struct ComboArgs {
  int nRow = 0, nCol = 0;  // text cells of 14 x 8 pixels unless lPixel
  window::SetGetBlock bSetGet;
  std::vector<std::string> aItems;
  int nWidth = 40, nHeight = 60;
  window::TWindow* oWnd = nullptr;
  int nHelpId = 0;
  ComboChange bChange;
  std::function<bool(window::TWindow&)> bValid;
  std::optional<COLORREF> nClrFore;  // unset: the system window-text colour on window colour
  std::optional<COLORREF> nClrBack;
  bool lPixel = false;
  std::shared_ptr<kit::TFont> oFont;  // unset: the owner's font
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(window::TWindow&)> bWhen;
  bool lDesign = false;
  std::vector<BitmapName> aBitmaps;  // one per item: owner-drawn with the bitmaps
  int nStyle = CBS_DROPDOWNLIST;     // or CBS_DROPDOWN: the edit field is attached as a TGet
  std::string cPicture;              // the drop-down edit's picture
  window::ChangeBlock bEditChange;   // the drop-down edit's change closure
};

// The optional arguments of TComboBox::ReDefine.
struct ComboRedefineArgs {
  std::vector<std::string> aItems;
  int nHelpId = 0;
  std::function<bool(window::TWindow&)> bValid;
  ComboChange bChange;
  std::optional<COLORREF> nClrFore, nClrBack;
  std::string cMsg;
  bool lUpdate = false;
  std::function<bool(window::TWindow&)> bWhen;
  std::vector<BitmapName> aBitmaps;
  // With the drop-down bit (CBS_DROPDOWN) the combo's edit field, when it has one, is attached
  // as a TGet with the same setter, help id, picture and colours.
  int nStyle = CBS_DROPDOWNLIST;
  std::string cPicture;
  window::ChangeBlock bEditChange;
};

class TComboBox : public window::TControl {
 public:
  static constexpr int kSlots = 200;
  static constexpr int kSlotWidth = 32;
  static constexpr int kSlotHeight = 25;

  std::string ClassName() const override { return "TCOMBOBOX"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TComboBox> New(const ComboArgs& args = {});
  static std::shared_ptr<TComboBox> ReDefine(int nId, window::SetGetBlock bSetGet,
                                             window::TWindow* oWnd,
                                             const ComboRedefineArgs& args = {});

  // The combo's window class is the system's "COMBOBOX": nothing to register.
  void Register(UINT) override {}
  void Initiate(HWND hDlg) override;
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  // An empty variable becomes the first item; the items go into the list; nAt follows the
  // variable; then Set.
  void Default();

  // ---- Value and selection ----
  // A number selects that position (0 the first); a text the item equal to it ignoring case and
  // surrounding blanks; a text no item matches goes to the variable and the window text.
  void Set(const xb::Value& uValue);
  void Select(int n);
  int nOption(std::optional<int> n = {});
  // The selected item's text, or the window text without a selection.
  std::string VarGet();
  // The user changed the selection: nAt and the variable follow, then bChange.
  Answer Change() override;
  Answer LostFocus(HWND hNext) override;
  // bValid with the drop-down edit (the combo itself without one); true without bValid.
  bool lValid() override;
  void CloseUp() {
    if (bCloseUp) bCloseUp(*this);
  }

  // ---- Items ----
  void Add(const std::string& cItem, int nPos = 0);
  void Insert(const std::string& cItem, int nPos);
  void Modify(const std::string& cItem, int nPos);
  void Del(int nPos);
  void Reset();
  void SetItems(const std::vector<std::string>& aNewItems);
  // The first item from position nFrom + 1 that begins with the text (ignoring case); 0 none.
  int FindString(const std::string& cText, int nFrom = 0);
  bool Find(const std::string& cText, int nFrom = 0) { return FindString(cText, nFrom) != 0; }
  void Open();

  // ---- Item bitmaps ----
  void SetBitmaps(const std::vector<BitmapName>& aNewBitmaps);
  // Draws the picture into the strip (once per name) and gives item nItem its slot; answers it.
  int LoadBmp(const BitmapName& name, int nItem);
  void CreaBuffer();
  Answer DrawItem(int nIdCtl, DRAWITEMSTRUCT* pDrawItem) override;
  Answer FillMeasure(MEASUREITEMSTRUCT* pMeasureItem) override;
  Answer CtlColor(HWND hWndCtl, HDC hDC) override;
  void Destroy() override;

  // ---- Drop-down edit, tooltip, design ----
  // Binds a TGet to the combo's edit field (drop-down style); nothing when there is none. When
  // the edit loses the focus its text goes to the variable, the item it begins is selected and
  // the text written back; a failing bValid, with the focus gone to a sibling, brings it back.
  void AttachEdit();
  // The standard tooltip, placed as if the combo were only as tall as its closed field.
  void ShowToolTip(std::optional<int> nRow = {}, std::optional<int> nCol = {},
                   std::optional<std::string> cText = {});
  // Only in design mode (lDrag) the control handles the mouse; else the system's combo does.
  Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  // Adds a child object (the drop-down edit) to the combo's controls.
  void DefControl(const std::shared_ptr<window::TControl>& oCtrl);

  // ---- Data ----
  std::vector<std::string> aItems;
  std::vector<int> aBitmaps;  // per item: its slot in the strip (0 none)
  bool lOwnerDraw = false;
  int nAt = 0;
  std::function<void(TComboBox&, DRAWITEMSTRUCT*)> bDrawItem;
  std::function<void(TComboBox&)> bCloseUp;
  std::string cError;
  kit::OwnedBitmap hCbxBuff;
  std::vector<BitmapName> aBmpCbx;
  int nBmpWidth = 0, nBmpHeight = 0;
  std::shared_ptr<window::TGet> oGet;  // the drop-down edit; nullptr for a drop-down list
  // Hides TControl::bChange: a combo box reports (combo, position or previous text).
  ComboChange bChange;

 private:
  void Colours(std::optional<COLORREF> nFore, std::optional<COLORREF> nBack);
  // The variable set to the position (numeric variable) or to the item's text.
  void StoreChoice(int nPos);
  int MatchingItem(const std::string& cText) const;
  bool IsTab() const;
  // The drop-down edit's lost focus (before the TGet writes its value back).
  Answer EditLostFocus(HWND hNext);
  std::vector<BitmapName> bmpNames_;  // the bitmaps ReDefine was given, loaded by Initiate
  // Keeps what the drop-down edit is made with (New's and ReDefine's arguments).
  template <typename Args>
  void KeepEditArgs(const Args& args);
  int nComboStyle_ = CBS_DROPDOWNLIST;
  std::string cEditPicture_;
  window::ChangeBlock bEditChange_;
  std::optional<COLORREF> nEditFore_, nEditBack_;
};

// Releases nothing: the strips belong to their combo boxes.
void DELBMPCBX();

}  // namespace controls
