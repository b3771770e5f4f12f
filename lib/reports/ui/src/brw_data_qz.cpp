// The dictionary list window: construction, access, the bar, the browse, the fixed filter, the
// order tabs, the keys and the actions.
#include "reports_ui/brw_data_qz.h"

#include <windows.h>

#include <algorithm>

#include "controls/browse_range.h"
#include "controls/message_box.h"
#include "controls/ttabs.h"
#include "controls/twbrowse.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "desktop/menu_rights.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "reports/dict_qz.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Margins in pixels between a centred list and the area it sits in, the wider one for child lists.
// In an area of 800 by 600 the first gives a window from 30,30 to 770,570 and the second one from
// 40,40 to 760,560.
constexpr int kBrwInset = 30;
constexpr int kBrwChildInset = 40;

// One slot for each list number, at number - 1, used together with TDictQZ::alOpen. The slots are
// weak so that this table never keeps a closed list alive; what does so is the list's own self_.
std::array<std::weak_ptr<TBrwDataQZ>, reports::TDictQZ::kBrowses>& BrwOpenLists() {
  static std::array<std::weak_ptr<TBrwDataQZ>, reports::TDictQZ::kBrowses> lists;
  return lists;
}

// A text upper-cased (the filter compares keys so); other values as they are.
xb::Value BrwUpperValue(const xb::Value& value) {
  return value.IsText() ? xb::Value(xb::Upper(value.TextOr())) : value;
}

// Stands in for adding, editing and deleting until the caller sets its own blocks, so the buttons
// and keys of such a list answer with a message.
void BrwUndefined() { controls::MSGINFO("Acción no definida"); }

// The list's window outside dialog mode: an MDI child of the frame when there is one.
std::shared_ptr<window::TWindow> BrwMakeWindow(const std::string& caption, bool centered,
                                               bool child) {
  window::WindowArgs args;
  args.cTitle = caption;
  args.lPixel = true;
  args.nTop = 0;
  args.nLeft = 0;
  args.nBottom = 400;
  args.nRight = 640;
  desktop::TMdiFrame* frame = desktop::GETWNDFRAME();
  if (centered) {
    // These numbers remain only if the call below cannot fill the rectangle.
    RECT area{0, 0, 800, 600};
    if (frame != nullptr && frame->oWndClient && frame->oWndClient->hWnd != nullptr) {
      GetClientRect(frame->oWndClient->hWnd, &area);
    } else {
      SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
    const int inset = child ? kBrwChildInset : kBrwInset;
    args.nTop = area.top + inset;
    args.nLeft = area.left + inset;
    // At least 100 pixels are kept each way, so that a small area cannot turn the window inside
    // out: with a height of 120 and an inset of 40 the top is 40 and the bottom is 140, not 80.
    args.nBottom = std::max<int>(args.nTop + 100, area.bottom - inset);
    args.nRight = std::max<int>(args.nLeft + 100, area.right - inset);
  }
  if (frame != nullptr) {
    // Without a frame, or when the MDI child cannot be made, the list falls through to an ordinary
    // window with the same arguments.
    if (auto mdi = desktop::TMdiChild::New(args)) return mdi;
  }
  return window::TWindow::New(args);
}

}  // namespace

// Only stores the settings; windows and controls come with Activate, so the caller can still set
// blocks, filter and extra buttons in between. A nonzero id means the browse belongs to an
// existing dialog, and then oWnd must also be set before Activate.
std::shared_ptr<TBrwDataQZ> TBrwDataQZ::New(const std::string& title, const std::string& alias,
                                            const std::string& caption, bool centered, int id,
                                            bool child, const std::string& menu_option) {
  std::shared_ptr<TBrwDataQZ> list(new TBrwDataQZ());
  list->cTitle = title;
  // The current alias is fixed here, so selecting another work area before Activate does not
  // change the list's source.
  list->cAlias = alias.empty() ? xb::Areas().AliasOf() : alias;
  list->cCaption = caption.empty() ? title : caption;
  list->lCentered = centered;
  list->nId = id;
  list->lDialog = id != 0;
  list->lChild = child;
  list->cOpcionMenu = menu_option;
  // A title that is not a known list name gives 0: such a list has no columns from BrwLayout and
  // is never entered as open.
  list->nOpenBrowse = BrwListNumber(title);
  list->bAdd = BrwUndefined;
  list->bEdit = BrwUndefined;
  list->bDel = BrwUndefined;
  return list;
}

TBrwDataQZ::~TBrwDataQZ() = default;

// Numbers count from 1. The flag and the weak pointer must both hold; a number out of range, a
// cleared flag or a list already destroyed gives nullptr.
std::shared_ptr<TBrwDataQZ> TBrwDataQZ::OpenList(int number) {
  if (number < 1 || number > reports::TDictQZ::kBrowses) return nullptr;
  if (!reports::TDictQZ::alOpen[number - 1]) return nullptr;
  return BrwOpenLists()[number - 1].lock();
}

// The steps depend on each other: the columns feed the browse, the bar sets the access right that
// BuildBrowse asks for through FullAccess, and the filter needs the browse. The window is
// activated last, when all its controls exist.
void TBrwDataQZ::Activate() {
  // A list inside a dialog is that dialog's own: it neither gives way to an open list of its
  // name nor counts as one.
  if (auto open = lDialog ? nullptr : OpenList(nOpenBrowse)) {
    // The open list comes forward and this object stays without a window; nothing here keeps it,
    // so it goes with the caller's pointer.
    open->Show();
    return;
  }
  aFields = BrwLayout(nOpenBrowse, cAlias);
  // Emptied first, or a second Activate on the same object would append its columns to the earlier
  // ones.
  aHeaders.clear();
  aColSizes.clear();
  for (const BrwColumn& column : aFields) {
    aHeaders.push_back(column.header);
    aColSizes.push_back(column.width);
  }
  if (!lDialog) {
    oChild = BrwMakeWindow(cCaption, lCentered, lChild);
    oWnd = oChild.get();
  }
  // In dialog mode this is the case where the caller gave no owner; nothing has been built or
  // registered yet.
  if (oWnd == nullptr) return;
  BuildButtonBar();
  BuildBrowse();
  BuildFilter();
  BuildTabs();
  if (nOpenBrowse > 0 && !lDialog) {
    reports::TDictQZ::alOpen[nOpenBrowse - 1] = true;
    BrwOpenLists()[nOpenBrowse - 1] = weak_from_this();
  }
  if (oBrw) oBrw->GoTop();
  if (!lDialog) {
    // The list holds its window through oChild, so a strong pointer inside the window's blocks
    // would close a cycle and neither would be freed.
    std::weak_ptr<TBrwDataQZ> weak = weak_from_this();
    window::ActivateArgs args;
    args.bValid = [weak](window::TWindow&) {
      auto self = weak.lock();
      if (!self) return true;
      // Pending changes are written before bValid is asked, so they are kept even when the closing
      // is then refused.
      if (xb::WorkArea* area = xb::AreaOf(self->cAlias)) area->Commit();
      // A refusal leaves the window open and the list registered, since End has not run.
      if (self->bValid && !self->bValid()) return false;
      self->End();
      return true;
    };
    args.bRClicked = [weak](int row, int col, WPARAM, window::TWindow*) {
      if (auto self = weak.lock()) self->PopupAt(row, col);
    };
    // From here the list owns itself, as the caller's pointer may go while the window is still
    // open. End lets go of it.
    self_ = shared_from_this();
    oChild->Activate(args);
    if (oBrw) oBrw->SetFocus();
  }
}

void TBrwDataQZ::Show() {
  if (oWnd == nullptr || oWnd->hWnd == nullptr) return;
  if (IsIconic(oWnd->hWnd)) ShowWindow(oWnd->hWnd, SW_RESTORE);
  if (auto* mdi = dynamic_cast<desktop::TMdiChild*>(oWnd);
      mdi != nullptr && mdi->oWndClient != nullptr) {
    // Within the MDI client a child becomes the active one by this message, which goes to the
    // client with the child's handle.
    SendMessageA(mdi->oWndClient->hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oWnd->hWnd), 0);
  }
  BringWindowToTop(oWnd->hWnd);
  if (oBrw && oBrw->hWnd != nullptr) oBrw->SetFocus();
}

// Runs from the window's bValid once closing is accepted. The slot is cleared first, so that a new
// list of the same name can open.
void TBrwDataQZ::End() {
  if (nOpenBrowse > 0 && !lDialog) {
    reports::TDictQZ::alOpen[nOpenBrowse - 1] = false;
    BrwOpenLists()[nOpenBrowse - 1].reset();
  }
  if (oBrw) {
    // The window's oClient was given the browse too, so it may outlive oBrw; without its handlers
    // it no longer calls into the list.
    oBrw->bKeyCharEx = nullptr;
    oBrw->bLDblClick = {};
  }
  oBrw.reset();
  oTabs.reset();
  keep_.clear();
  // Last: it may be what keeps this object alive; it goes when this function returns.
  const std::shared_ptr<TBrwDataQZ> kept = std::move(self_);
}

// With a filter set, BuildFilter seeks and goes to the top again, so the position is lost; without
// one it returns at once.
void TBrwDataQZ::Refresh() {
  if (!oBrw) return;
  oBrw->GoUp();
  oBrw->Refresh();
  BuildFilter();
  if (oBrw->hWnd != nullptr) oBrw->SetFocus();
}

void TBrwDataQZ::BuildButtonBar() {
  // Without a menu option the access is "2". With one it is that option's right, or "1" when the
  // option is not found.
  cAcceso = "2";
  if (!cOpcionMenu.empty()) {
    cAcceso = desktop::ExactPosition(cOpcionMenu) > 0 ? desktop::CACCESOMENU(cOpcionMenu)
                                                      : std::string("1");
  }
  std::weak_ptr<TBrwDataQZ> weak = weak_from_this();
  // Turns a method into a button action. The weak pointer is locked at each click, so a button
  // left over after the list is gone does nothing, and the list stays alive while its method runs.
  auto run = [weak](void (TBrwDataQZ::*action)()) {
    return [weak, action] {
      if (auto self = weak.lock()) ((*self).*action)();
    };
  };
  // One table serves both the dialog's buttons and the bar. An entry that is not present gets no
  // button; one that needs full access gets a disabled button when the right is lacking.
  struct Entry {
    bool present;
    const char* caption;
    int dialog_id;
    std::function<void()> action;
    bool needs_full;
  };
  const std::vector<Entry> entries{
      {lAdd, "Añadir", kDlgAdd, run(&TBrwDataQZ::AddRecord), true},
      {lEdit, "Modificar", kDlgEdit, run(&TBrwDataQZ::EditRecord), true},
      {lDel, "Eliminar", kDlgDel, run(&TBrwDataQZ::DelRecord), true},
      {lSearch, "Localizar", kDlgSearch, run(&TBrwDataQZ::SearchRecord), false},
      {lPrint, "Imprimir", kDlgPrint,
       [weak] {
         if (auto self = weak.lock()) self->BrwReport();
       },
       false},
      {lFont, "Fuentes", kDlgFont,
       [weak] {
         if (auto self = weak.lock(); self && self->oBrw) self->oBrw->SelFont();
       },
       false},
  };
  if (lDialog) {
    for (const Entry& entry : entries) {
      if (!entry.present) continue;
      // In a dialog the buttons already exist in its template and are only bound by id. The action
      // is copied into the block because the table is local to this method.
      auto button = stock::TButton::ReDefine(
          entry.dialog_id, oWnd, {.bAction = [a = entry.action](stock::TButton&) { a(); }});
      if (entry.needs_full && !FullAccess()) button->Disable();
      keep_.push_back(button);
    }
    int id = kDlgExit;
    for (const BrwExtraButton& extra : aExtraButtons) {
      // Extra buttons take the ids after the exit button: the first is kDlgExit + 1, the second
      // kDlgExit + 2. The dialog template must number them so.
      auto button =
          stock::TButton::ReDefine(++id, oWnd, {.bAction = [a = extra.bAction](stock::TButton&) {
            if (a) a();
          }});
      if (!FullAccess()) button->Disable();
      keep_.push_back(button);
    }
    if (lExit) {
      window::TWindow* owner = oWnd;
      keep_.push_back(stock::TButton::ReDefine(
          kDlgExit, oWnd, {.bAction = [owner](stock::TButton&) { owner->End(); }}));
    }
    return;
  }
  auto bar = menus::TBar::New({.oWnd = oWnd});
  // Adds one button to the bar and keeps it in keep_ until End. Without a tooltip the caption is
  // shown instead.
  auto add_button = [&bar, this](const std::string& caption, std::function<void()> action,
                                 bool enabled, const std::string& bitmap = "",
                                 const std::string& tooltip = "") {
    auto button = menus::TBtnBmp::NewBar({.cResName1 = bitmap,
                                          .bAction =
                                              [action](menus::TBtnBmp&) {
                                                if (action) action();
                                              },
                                          .oBar = bar.get(),
                                          .cToolTip = tooltip.empty() ? caption : tooltip,
                                          .cPrompt = caption});
    if (button && !enabled) button->Disable();
    if (button) keep_.push_back(button);
  };
  for (const Entry& entry : entries) {
    if (entry.present) add_button(entry.caption, entry.action, !entry.needs_full || FullAccess());
  }
  add_button(
      "Información",
      [weak] {
        if (auto self = weak.lock()) controls::MSGINFO(self->InfoText());
      },
      true);
  for (const BrwExtraButton& extra : aExtraButtons) {
    add_button(extra.cCaption, extra.bAction, FullAccess(), extra.cBitmap, extra.cToolTip);
  }
  window::TWindow* owner = oWnd;
  if (lExit)
    add_button(
        "Salir", [owner] { owner->End(); }, true);
  // The bar is held only by a local pointer until now, so it is kept along with its buttons.
  keep_.push_back(bar);
}

void TBrwDataQZ::BuildBrowse() {
  std::weak_ptr<TBrwDataQZ> weak = weak_from_this();
  controls::BrowseArgs args;
  args.oWnd = oWnd;
  args.lPixel = true;
  args.cAlias = cAlias;
  args.aHeaders = aHeaders;
  args.aColSizes = aColSizes;
  args.nWidth = 600;
  args.nHeight = 300;
  // The row block works on its own copy of the columns, so it does not depend on the list or its
  // aFields while rows are drawn. A column without a cell function yields an empty text, which
  // keeps the cells in line with the headers.
  const std::vector<BrwColumn> fields = aFields;
  args.bLine = [fields]() {
    controls::Cells cells;
    for (const BrwColumn& column : fields)
      cells.push_back(column.cell ? column.cell() : xb::Value(""));
    return cells;
  };
  args.bLDblClick = [weak](int, int, WPARAM) {
    if (auto self = weak.lock()) self->EditRecord();
  };
  // Only with full access does each column get an action, one per header, that opens the browse's
  // column sizes.
  if (FullAccess()) {
    for (size_t i = 0; i < aHeaders.size(); ++i) {
      args.aActions.push_back([](controls::TWBrowse& brw, int, int) { (void)brw.ShowSizes(); });
    }
  }
  oBrw = lDialog ? controls::TWBrowse::ReDefine(nId, oWnd, args) : controls::TWBrowse::New(args);
  if (!oBrw) return;
  oBrw->bKeyCharEx = [weak](int key, LPARAM) {
    // The lock holds the list until BrowseKeys returns, also when the key closes the window and
    // End drops self_. A list already gone reports the key as not handled.
    auto self = weak.lock();
    return self && self->BrowseKeys(key);
  };
  if (!lDialog) oWnd->oClient = oBrw;
}

void TBrwDataQZ::BuildFilter() {
  // A filter needs a field and a first value; otherwise all rows stay visible.
  if (!oBrw || cField.empty() || uValue1.IsNil()) return;
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr) return;
  // The order comes before the seek, which searches in the order that has the focus. Without
  // nOrdenFiltro it is the first one.
  xb::OrderSetFocus(*area, nOrdenFiltro > 0 ? nOrdenFiltro : 1);
  const xb::Value low = BrwUpperValue(uValue1);
  // Without a second value the range is a single key: "cli" gives "CLI" to "CLI".
  const xb::Value high = uValue2.IsNil() ? low : BrwUpperValue(uValue2);
  area->Seek(low, true);
  oBrw->SetFilter(cField, low, high);
  oBrw->GoTop();
}

// Tells whether the current record lies in the filter's range, with the same upper-cased limits as
// BuildFilter. Editing, deleting and searching ask it first, since the record pointer can stand
// outside the range, as when the range is empty.
bool TBrwDataQZ::InFilter() const {
  if (cField.empty() || uValue1.IsNil()) return true;
  const controls::RangeKey key(cAlias, cField);
  const xb::Value low = BrwUpperValue(uValue1);
  const xb::Value high = uValue2.IsNil() ? low : BrwUpperValue(uValue2);
  return controls::KeyBetween(BrwUpperValue(key.Value()), low, high);
}

void TBrwDataQZ::BuildTabs() {
  // A filtered list has no tabs, because its range rests on the order BuildFilter chose and a tab
  // would change that order.
  if (lDialog || (!cField.empty() && !uValue1.IsNil())) return;
  LoadTabs();
}

void TBrwDataQZ::LoadTabs() {
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr || oWnd == nullptr) return;
  std::vector<std::string> prompts;
  // The tabs follow the order list one by one, which is why the action can use the tab number as
  // the order number.
  for (const xb::OrderInfo& order : xb::OrderList(*area)) prompts.push_back(order.name);
  if (prompts.empty()) return;
  std::weak_ptr<TBrwDataQZ> weak = weak_from_this();
  // Order 0 means no order has the focus; tabs count from 1, so the first is marked then.
  const int current = std::max(1, xb::OrderNumber(*area));
  oTabs = controls::TTabs::New({.aPrompts = prompts,
                                .bAction =
                                    [weak](int tab) {
                                      auto self = weak.lock();
                                      if (!self) return;
                                      if (xb::WorkArea* a = xb::AreaOf(self->cAlias)) {
                                        xb::OrderSetFocus(*a, tab);
                                      }
                                      if (self->oBrw) {
                                        self->oBrw->UpStable();
                                        self->oBrw->Refresh();
                                        if (self->oBrw->hWnd != nullptr) self->oBrw->SetFocus();
                                      }
                                    },
                                .oWnd = oWnd,
                                .nOption = current,
                                .lPixel = true,
                                .nWidth = 600});
  if (oTabs) oWnd->oBottom = oTabs;
}

// Returns true when the key was taken here and false when it is unknown or its feature is off.
// Small letters are folded first: 'm' is 109 - 97 + 65 = 77, 'M'. Access rights are checked later,
// in the record methods, so a key without the right is still taken but does nothing.
bool TBrwDataQZ::BrowseKeys(int key) {
  const int upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
  switch (upper) {
    case 'A':
    case '+':
      if (!lAdd) return false;
      AddRecord();
      return true;
    case 'M':
    case VK_RETURN:
      if (!lEdit) return false;
      EditRecord();
      return true;
    case 'E':
    case '-':
      if (!lDel) return false;
      DelRecord();
      return true;
    case 'L':
      if (!lSearch) return false;
      SearchRecord();
      return true;
    case 'I':
      if (!lPrint) return false;
      BrwReport();
      return true;
    case 'F':
      if (!lFont) return false;
      if (oBrw) oBrw->SelFont();
      return true;
    case 'S':
      if (!lExit || lDialog || oWnd == nullptr) return false;
      oWnd->End();
      return true;
    default:
      return false;
  }
}

void TBrwDataQZ::AddRecord() {
  // The filter is not asked here, unlike for editing and deleting, because a new record does not
  // depend on the current one.
  if (!lAdd || !FullAccess() || !bAdd) return;
  bAdd();
}

void TBrwDataQZ::EditRecord() {
  if (!lEdit || !FullAccess() || !bEdit || !InFilter()) return;
  bEdit();
}

void TBrwDataQZ::DelRecord() {
  if (!lDel || !FullAccess() || !bDel || !InFilter()) return;
  bDel();
}

void TBrwDataQZ::SearchRecord() {
  // Searching needs no full access. A bSearch block replaces the built-in dialog.
  if (!lSearch || !InFilter()) return;
  if (bSearch) {
    bSearch();
  } else {
    Search();
  }
}

// With the area closed it still answers, with an empty order name and 0 records.
std::string TBrwDataQZ::InfoText() const {
  xb::WorkArea* area = xb::AreaOf(cAlias);
  const std::string key = area != nullptr ? xb::OrderName(*area) : std::string();
  const uint32_t rows = area != nullptr ? area->RecCount() : 0;
  return "Alias : " + cAlias + "\r\nIndice : " + key + "\r\nRegistros : " + std::to_string(rows);
}

// The actions for the popup menu. Those the user has no right to are left out, where the bar shows
// them disabled.
std::vector<std::pair<std::string, std::function<void()>>> TBrwDataQZ::ActionList() {
  std::weak_ptr<TBrwDataQZ> weak = weak_from_this();
  auto call = [weak](void (TBrwDataQZ::*action)()) -> std::function<void()> {
    return [weak, action] {
      if (auto self = weak.lock()) ((*self).*action)();
    };
  };
  std::vector<std::pair<std::string, std::function<void()>>> list;
  if (lAdd && FullAccess()) list.emplace_back("Añadir", call(&TBrwDataQZ::AddRecord));
  if (lEdit && FullAccess()) list.emplace_back("Modificar", call(&TBrwDataQZ::EditRecord));
  if (lDel && FullAccess()) list.emplace_back("Eliminar", call(&TBrwDataQZ::DelRecord));
  if (lSearch) list.emplace_back("Localizar", call(&TBrwDataQZ::SearchRecord));
  if (lPrint)
    list.emplace_back("Imprimir", [weak] {
      if (auto self = weak.lock()) self->BrwReport();
    });
  if (FullAccess()) {
    for (const BrwExtraButton& extra : aExtraButtons)
      list.emplace_back(extra.cCaption, extra.bAction);
  }
  return list;
}

void TBrwDataQZ::PopupAt(int row, int col) {
  if (oWnd == nullptr || oWnd->hWnd == nullptr) return;
  const auto actions = ActionList();
  HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < actions.size(); ++i) {
    // Item ids start at 1 because TrackPopupMenu returns 0 when nothing is chosen.
    AppendMenuA(menu, MF_STRING, i + 1, actions[i].first.c_str());
  }
  // The click comes as row and column within the window, so the column is x and the row is y; the
  // menu needs screen coordinates.
  POINT at{col, row};
  ClientToScreen(oWnd->hWnd, &at);
  const int chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, oWnd->hWnd, nullptr);
  DestroyMenu(menu);
  // With TPM_RETURNCMD the choice comes back as the item's id, so 3 runs actions[2]. The menu is
  // already destroyed by then, as the action may open windows of its own.
  if (chosen > 0 && static_cast<size_t>(chosen) <= actions.size() && actions[chosen - 1].second) {
    actions[chosen - 1].second();
  }
}

}  // namespace reports_ui
