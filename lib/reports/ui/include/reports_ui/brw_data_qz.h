// TBrwDataQZ: the report generator's list window over one dictionary table: an MDI child (or a
// browse inside an owner's dialog) with its button bar, the column layout chosen by the list
// name, order tabs, an optional fixed filter, the incremental search, the plain listing of the
// rows and the add, change and delete actions its owner supplies. Add, change, delete and the
// extra buttons act only with full access ("2"). It sees the dictionary's class-wide data
// (TDictQZ::alOpen) to know which lists are open; a list opened twice is brought to the front.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"

namespace window {
class TWindow;
class TDialog;
}  // namespace window
namespace controls {
class TWBrowse;
class TTabs;
}  // namespace controls
namespace controls {
class TSay;
}

namespace reports_ui {

// One column of a list's layout: its title, its width in pixels, its cell at the current row,
// and for a mark column (a bitmap "Activo"/"NoActivo") the mark's state.
struct BrwColumn {
  std::string header;
  int width = 0;
  std::function<xb::Value()> cell;
  std::function<bool()> mark;  // set only for a mark column
};

// The number of the list (1..15) of a list name as the layouts know it ("Tablas", "Campos" ...,
// case ignored); 0 for a name that has no layout.
int BrwListNumber(std::string_view title);
// The column layout of a list over the alias (empty for Columnas, Condiciones and unknown names).
std::vector<BrwColumn> BrwLayout(int list, const std::string& alias);

// One column of the plain listing: its title and its width in characters.
struct BrwListingColumn {
  std::string header;
  int width = 0;
};
// The listing's columns of a browse's columns: width = the column's width divided by the width
// of the letter "B" in the browse font (80 when the width is unknown; at least one character).
std::vector<BrwListingColumn> BrwListingColumns(const std::vector<std::string>& headers,
                                                const std::vector<int>& widths, int letter_width);
// The printed text of a cell: a mark column "Sí"/"No", other bitmaps blank, else the cell's text.
std::string BrwListingText(const xb::Value& cell, const std::function<bool()>& mark);

struct BrwExtraButton {
  std::string cBitmap, cToolTip, cCaption;
  std::function<void()> bAction;
};

class TBrwDataQZ : public std::enable_shared_from_this<TBrwDataQZ> {
 public:
  // The ids of the buttons in dialog mode (the extra buttons follow kDlgExit).
  static constexpr int kDlgAdd = 500, kDlgEdit = 501, kDlgDel = 502, kDlgSearch = 503,
                       kDlgPrint = 504, kDlgFont = 505, kDlgExit = 510;

  // New: list name, alias (empty: the selected one), caption (empty: the name), centred, the
  // browse's control id in the owner's dialog (not 0: dialog mode, oWnd must be set to the
  // dialog before Activate), a list opened from another list, the main-menu option whose
  // access applies.
  static std::shared_ptr<TBrwDataQZ> New(const std::string& title, const std::string& alias = "",
                                         const std::string& caption = "", bool centered = false,
                                         int id = 0, bool child = false,
                                         const std::string& menu_option = "");
  ~TBrwDataQZ();

  // Builds and shows the window (or fills the dialog); a list already open is brought to the
  // front instead (and this object stays unbuilt). Outside dialog mode the list lives as long
  // as its window, whoever made it.
  void Activate();
  void Show();
  // Marks the list closed and detaches the browse.
  void End();
  // The browse goes up one step, repaints, rebuilds the filter and takes the focus.
  void Refresh();

  // The actions as the bar, the keys and the dialog buttons run them (each honours its flag,
  // the access and the filter).
  void AddRecord();
  void EditRecord();
  void DelRecord();
  void SearchRecord();
  // The incremental search (" Localizar").
  void Search();
  // The plain listing of every row; the browse's position is restored. False when it could not
  // be printed.
  // With a text file the listing goes to that file instead.
  bool BrwReport(std::optional<std::string> title = {}, bool preview = true,
                 const std::string& text_file = "");
  // The text of the information button.
  std::string InfoText() const;
  // Whether full access is in force (cAcceso "2").
  bool FullAccess() const { return cAcceso == "2"; }
  // The open list of that number (nullptr when none).
  static std::shared_ptr<TBrwDataQZ> OpenList(int number);

  // ---- Data ----
  window::TWindow* oWnd = nullptr;          // the MDI child, or the owner's dialog
  std::shared_ptr<window::TWindow> oChild;  // the window this list made
  std::string cAlias, cTitle, cCaption;
  bool lCentered = false;
  std::shared_ptr<controls::TWBrowse> oBrw;
  int nOpenBrowse = 0;
  std::shared_ptr<controls::TTabs> oTabs;
  std::vector<BrwExtraButton> aExtraButtons;
  std::string cField;
  xb::Value uValue1, uValue2;
  int nOrdenFiltro = 1;
  std::vector<std::string> aHeaders;
  std::vector<int> aColSizes;
  std::vector<BrwColumn> aFields;
  std::string cOpcionMenu;
  std::string cAcceso = "2";
  bool lAdd = true, lEdit = true, lDel = true, lSearch = true, lPrint = true, lFont = true,
       lExit = true;
  std::function<void()> bAdd, bEdit, bDel, bSearch;
  std::function<bool()> bValid;
  std::shared_ptr<window::TDialog> oDlgSearch;
  std::shared_ptr<controls::TSay> oIndexKey;
  int nId = 0;
  bool lDialog = false;
  bool lChild = false;

 private:
  TBrwDataQZ() = default;
  void BuildButtonBar();
  void BuildBrowse();
  void BuildFilter();
  void BuildTabs();
  void LoadTabs();
  // The browse's keys; true when the key was one of them.
  bool BrowseKeys(int key);
  void PopupAt(int row, int col);
  // Whether the current row carries the filter value (true without a filter).
  bool InFilter() const;
  std::vector<std::pair<std::string, std::function<void()>>> ActionList();
  std::vector<std::shared_ptr<window::TWindow>> keep_;  // the controls this list made
  std::shared_ptr<TBrwDataQZ> self_;                    // the list kept while its window is open
};

}  // namespace reports_ui
