// TListBox: the list-box control over a list of texts (aItems, kept in step with the window).
// Its value (bSetGet) is the chosen item: a text value holds the item's text, a numeric value
// its position (1-based). A new choice writes the value and runs bChange; a double click runs
// bLDblClick. Positions are 1-based; 0 means none.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/font.h"
#include "window/tcontrol.h"

namespace stock {

using window::Answer;

// The arguments of TListBox::New. Row and column are text cells of 14 x 8 pixels unless lPixel.
struct ListBoxArgs {
  int nRow = 0, nCol = 0;
  window::SetGetBlock bSetGet;
  std::vector<std::string> aItems;
  int nWidth = 40, nHeight = 40;
  window::ChangeBlock bChange;
  window::TWindow* oWnd = nullptr;
  std::function<bool(window::TWindow&)> bValid, bWhen;
  bool lPixel = false, lDesign = false;
  window::MouseBlock bLDblClicked;
  std::shared_ptr<kit::TFont> oFont;
  std::string cMsg;
  bool lUpdate = false;
  bool lSort = false;
  bool lOwnerDraw = false;  // LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, for lists that paint their items
};

struct ListBoxRedefineArgs {
  std::vector<std::string> aItems;
  window::ChangeBlock bChange;
  std::function<bool(window::TWindow&)> bValid, bWhen;
  window::MouseBlock bLDblClicked;
  std::string cMsg;
  bool lUpdate = false;
};

class TListBox : public window::TControl {
 public:
  std::string ClassName() const override { return "TLISTBOX"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TListBox> New(const ListBoxArgs& args = {});
  static std::shared_ptr<TListBox> ReDefine(int nId, window::SetGetBlock bSetGet,
                                            window::TWindow* oWnd,
                                            const ListBoxRedefineArgs& args = {});

  void Initiate(HWND hDlg) override;
  // The user chose another item: the value takes it, then bChange runs.
  Answer Change() override;

  // Appends the item, or inserts it before position nAt (1-based).
  void Add(const std::string& cItem, int nAt = 0);
  void Insert(const std::string& cItem, int nAt);
  // Removes the item at nAt (default: the chosen one).
  void Del(int nAt = 0);
  // Replaces the text of the item at nAt (default: the chosen one).
  void Modify(const std::string& cItem, int nAt = 0);
  void Reset();
  void SetItems(const std::vector<std::string>& aNewItems);
  const std::vector<std::string>& GetItems() const { return aItems; }
  std::string GetItem(int nAt) const;
  int Len() const { return static_cast<int>(aItems.size()); }

  // The chosen position; 0 when nothing is chosen.
  int GetPos() const;
  // Chooses the item at nAt (0 chooses none) and writes the value, without bChange.
  void Select(int nAt);
  // Chooses the item with that text; false when there is none.
  bool Set(const std::string& cItem);
  // The text of the chosen item; "" when nothing is chosen.
  std::string GetSelText() const;
  // Shows the value bSetGet holds as the chosen item.
  void ShowValue();

  std::vector<std::string> aItems;
  // A file pattern ("*.dbf", "C:\\Datos\\*.txt"): the list shows the matching file names.
  std::string cFileSpec;

 protected:
  // Refills the window from aItems (a sorted window's order comes back into aItems) and shows
  // the value; writes the chosen item to the value. For lists that paint their own items too.
  void Fill();
  void WriteValue();
};

// The names of the files (not folders) matching the pattern, in small letters, sorted;
// none when nothing matches.
std::vector<std::string> ListFiles(const std::string& cFileSpec);

}  // namespace stock
