// The report tree window: its buttons, keys and right-button menu, the maintenance actions through
// the designer's and the dictionary maintenance's seams, and the runs handed to RunGenInforme.
#include <commctrl.h>
#include <windows.h>

#include <cctype>
#include <optional>

#include "base/kept_position.h"
#include "base/process_state.h"
#include "controls/tqztreeview.h"
#include "desktop/menu_rights.h"
#include "report_tree_parts.h"
#include "reports/dict_qz.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/report_access.h"
#include "reports_ui/report_tree.h"
#include "reports_ui/report_tree_links.h"
#include "reports_ui/wait_window.h"
#include "stock/tbutton.h"
#include "stock/timage_list.h"
#include "window/tdialog.h"
#include "window/window_table.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

// Shows the reports as a tree and turns what the user does there into one of these actions.
// Buttons, letter keys, a double click, Enter and the right-button menu lead to
// ReportTreeWindow::Perform, which asks Allowed, reads the selected node, calls Act and then
// rebuilds the tree or refreshes one item. Tree items carry in Cargo an index into nodes_, so the
// tree and that list have to change together. While a report runs, running_ blocks the actions and
// the closing of the window. ActivateArbol is the way in and keeps a wait box up while the tree is
// built.
enum class TreeAction {
  kAdd,
  kModify,
  kDelete,
  kColumns,
  kRun,
  kDuplicate,
  kHeaders,
  kRestore,
  kExit,
  kRelated
};

// Ties an action to its key, its button and its caption. The button shows the caption as it
// stands; the menu gets it through TreeMenuPrompt.
struct TreeActionRow {
  TreeAction action;
  int letter;
  int button;           // 0: no button
  const char* caption;  // the hot letter between brackets
};

// In the order of the right button's menu (hot letters "AMECJDBTS"); R has no button.
constexpr TreeActionRow kTreeActions[] = {
    {TreeAction::kAdd, 'A', 412, "(A)ñadir"},
    {TreeAction::kModify, 'M', 413, "(M)odificar"},
    {TreeAction::kDelete, 'E', 414, "(E)liminar"},
    {TreeAction::kColumns, 'C', 415, "(C)olumnas de este informe"},
    {TreeAction::kRun, 'J', tree_parts::kRunButton, "E(J)ecutar informe"},
    {TreeAction::kDuplicate, 'D', 416, "(D)uplicar informe"},
    {TreeAction::kHeaders, 'B', 417, "Ca(B)eceras de informes"},
    {TreeAction::kRestore, 'T', 418, "Res(T)aurar informes"},
    {TreeAction::kExit, 'S', tree_parts::kExitButton, "(S)alir"},
};
// This action has no row in kTreeActions, so Key has to test for its letter apart from the table.
constexpr int kRelatedLetter = 'R';
// Must name the same buttons as kTreeActions; one added there and left out here would not reach
// FitButtonCaptions.
constexpr int kTreeButtonIds[] = {
    tree_parts::kRunButton, tree_parts::kExitButton, 412, 413, 414, 415, 416, 417, 418};
constexpr int kUnusedControls[] = {400, 91, 92, 93, 94};

// The add menu's items.
enum AddChoice : int { kAddReport = 1, kAddSubcategory = 2, kAddCategory = 3 };

// "E(J)ecutar informe" as a menu prompt: "E&jecutar informe".
std::string TreeMenuPrompt(std::string_view caption) {
  std::string prompt;
  for (size_t i = 0; i < caption.size(); ++i) {
    // The bound on i + 2 keeps the look ahead inside the caption; a bracket that does not enclose
    // exactly one character is copied as plain text.
    if (caption[i] == '(' && i + 2 < caption.size() && caption[i + 2] == ')') {
      const char letter = caption[i + 1];
      prompt += '&';
      // A letter in first place keeps its capital: "(A)ñadir" gives "&Añadir", while "Ca(B)eceras"
      // gives "Ca&beceras". The cast to unsigned char is needed because tolower is undefined for
      // negative values.
      prompt +=
          i == 0 ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
      // Together with the loop's own step this passes over the letter and the closing bracket.
      i += 2;
    } else {
      prompt += caption[i];
    }
  }
  return prompt;
}

// The item whose node is at `index`, searched through every level.
std::shared_ptr<controls::TTVItemQZ> ItemOfNode(
    const std::vector<std::shared_ptr<controls::TTVItemQZ>>& items, size_t index) {
  for (const auto& item : items) {
    if (!item) continue;
    // The pointer form of any_cast yields null when Cargo holds another type, so such an item is
    // passed over instead of throwing, and its children are still searched.
    if (const auto* at = std::any_cast<size_t>(&item->Cargo); at && *at == index) return item;
    if (auto found = ItemOfNode(item->aItems, index)) return found;
  }
  return nullptr;
}

// Serves both as the dialog and as the RunningTree given to a report run, which can block the
// window and give it back through the overrides. The report object is held by reference and must
// outlive the window.
class ReportTreeWindow final : public window::TDialog, public RunningTree {
 public:
  ReportTreeWindow(reports::TInforme& informe, std::string access, std::string user)
      : informe_(informe), access_(std::move(access)), user_(std::move(user)) {}

  // Shows the tree; returns when it closes.
  void Open() {
    // Held in a local for the whole of Open, because Init receives just the raw pointer.
    const std::shared_ptr<window::TWindow> main = window::WNDMAIN();
    Init({.cCaption = std::string("Informes"),
          .cResName = tree_parts::kTreeDialog,
          .oWnd = main.get()});
    tree_ = controls::TQZTreeView::ReDefine(tree_parts::kTreeView, this);
    for (const TreeActionRow& row : kTreeActions) {
      if (row.button == 0) continue;
      const TreeAction action = row.action;
      buttons_.push_back(tree_parts::TreeButton(*this, row.button, row.caption,
                                                [this, action] { Perform(action); }));
    }
    tree_->bKeyChar = [this](int key, LPARAM) { return Key(key); };
    tree_->bLDblClick = [this](int, int, WPARAM) -> kit::Answer {
      const std::optional<ReportTreeNode> node = Selected();
      if (!node || node->kind != ReportNodeKind::kReport)
        return kit::Answer::Pass();  // opens or closes
      Perform(TreeAction::kRun);
      return kit::Answer::Number(0);
    };
    // Notifications from other controls are passed on untouched, and the tree's own are passed on
    // as well after being acted upon.
    bNotify = [this](int, NMHDR* header) -> kit::Answer {
      if (header == nullptr || tree_ == nullptr || header->hwndFrom != tree_->hWnd)
        return kit::Answer::Pass();
      if (header->code == static_cast<UINT>(NM_RCLICK)) {
        Popup();
      } else if (header->code == static_cast<UINT>(TVN_SELCHANGEDA)) {
        tree_->SelChanged();
      }
      return kit::Answer::Pass();
    };
    // The window refuses to close while running_ is set, since the run still holds a pointer to
    // it.
    Activate({.bValid = [this](window::TWindow&) { return !running_; },
              .bInit =
                  [this](window::TDialog&) {
                    tree_parts::HideControls(hWnd, kUnusedControls);
                    for (const TreeActionRow& row : kTreeActions) {
                      if (row.button != 0) SetDlgItemTextA(hWnd, row.button, row.caption);
                    }
                    tree_parts::FitButtonCaptions(hWnd, kTreeButtonIds);
                    images_ = tree_parts::SetTreePictures(*tree_);
                    ConstruyeArbol(*tree_, informe_, nodes_);
                    // Has to come before the focus is set below: closing the wait box can give the
                    // focus to the main window, which would take it from the tree.
                    TI_CLOSEDLGWAIT();
                    EnableButtons();
                    tree_->SetFocus();
                    return false;
                  }});
    // Null when the dialog never reached its bInit, where the pictures are loaded.
    if (images_) images_->End();
  }

  // ---- RunningTree ----
  void DisableForRun() override {
    // From here Allowed refuses every action, so keys and menu choices that still arrive have no
    // effect, and bValid keeps the window open.
    running_ = true;
    for (const TreeActionRow& row : kTreeActions) {
      if (row.button != 0) EnableWindow(GetDlgItem(hWnd, row.button), FALSE);
    }
    if (tree_ && tree_->hWnd) EnableWindow(tree_->hWnd, FALSE);
  }

  window::TWindow* TreeDialog() override { return this; }

  void RestoreAfterRun() override {
    // Cleared before EnableButtons, which asks Allowed and would otherwise leave each button
    // disabled.
    running_ = false;
    // Without a window there is nothing to show or enable, but the flag above is reset all the
    // same.
    if (hWnd == nullptr) return;
    ShowWindow(hWnd, SW_SHOW);
    EnableWindow(hWnd, TRUE);
    EnableButtons();
    if (tree_ && tree_->hWnd) {
      EnableWindow(tree_->hWnd, TRUE);
      InvalidateRect(tree_->hWnd, nullptr, TRUE);
      tree_->SetFocus();
    }
  }

  // Enter in the tree reaches the dialog as its default command: the report runs.
  kit::Answer Command(WPARAM nWParam, LPARAM nLParam) override {
    if (tree_parts::EnterInTree(nWParam, nLParam, tree_.get())) {
      Perform(TreeAction::kRun);
      return kit::Answer::Number(0);
    }
    return TDialog::Command(nWParam, nLParam);
  }

 private:
  // Running and leaving are open to everyone; the other actions need access "2", and restoring
  // also needs the supervisor's user. The buttons, the menu's grey lines and Perform all ask here,
  // so the rule has one home.
  bool Allowed(TreeAction action) const {
    if (running_) return false;
    switch (action) {
      case TreeAction::kRun:
      case TreeAction::kExit:
        return true;
      case TreeAction::kRestore:
        return access_ == "2" && user_ == reports::kSupervisor;
      default:
        return access_ == "2";
    }
  }

  void EnableButtons() {
    for (const TreeActionRow& row : kTreeActions) {
      if (row.button != 0)
        EnableWindow(GetDlgItem(hWnd, row.button), Allowed(row.action) ? TRUE : FALSE);
    }
  }

  // A known letter counts as handled even when Perform then refuses it for lack of access.
  kit::Answer Key(int key) {
    // Enter stands for 'J', the letter of the run action.
    const int letter = key == VK_RETURN ? 'J' : tree_parts::TreeLetter(key);
    if (letter == kRelatedLetter) {
      Perform(TreeAction::kRelated);
      return kit::Answer::Number(0);
    }
    for (const TreeActionRow& row : kTreeActions) {
      if (row.letter == letter) {
        Perform(row.action);
        return kit::Answer::Number(0);
      }
    }
    return kit::Answer::Pass();
  }

  // Gives a copy, not a reference into nodes_: Perform passes it on to Rebuild, which empties
  // nodes_ before it looks for the same node again.
  std::optional<ReportTreeNode> Selected() const {
    const std::shared_ptr<controls::TTVItemQZ> item = tree_ ? tree_->GetSelected() : nullptr;
    const auto* index = item ? std::any_cast<size_t>(&item->Cargo) : nullptr;
    // Covers no selection, a Cargo that is not an index and an index past the end of the list.
    if (index == nullptr || *index >= nodes_.size()) return std::nullopt;
    return nodes_[*index];
  }

  void Popup() {
    HMENU menu = CreatePopupMenu();
    // Menu numbers are the row's place plus one, so that 0 stays free: the run action, at place 4,
    // gets number 5.
    for (size_t i = 0; i < std::size(kTreeActions); ++i) {
      const UINT flags = MF_STRING | (Allowed(kTreeActions[i].action) ? MF_ENABLED : MF_GRAYED);
      AppendMenuA(menu, flags, i + 1, TreeMenuPrompt(kTreeActions[i].caption).c_str());
    }
    const int chosen = kit::Seam<TreeMenuChoice>::Get().Choose(menu, hWnd);
    DestroyMenu(menu);
    // An answer outside 1 to 9 does nothing; number 5 leads back to place 4. Perform checks the
    // access again.
    if (chosen >= 1 && static_cast<size_t>(chosen) <= std::size(kTreeActions)) {
      Perform(kTreeActions[chosen - 1].action);
    }
  }

  // What "add" adds on the selected node: a report straight away on a report; on a category or a
  // subcategory the user picks from a menu; without a selection a category.
  int AddChoiceFor(const std::optional<ReportTreeNode>& node) {
    if (!node) return kAddCategory;
    if (node->kind == ReportNodeKind::kReport) return kAddReport;
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kAddReport, "Añadir informe");
    AppendMenuA(menu, MF_STRING, kAddSubcategory, "Añadir subcategoría");
    if (node->kind == ReportNodeKind::kCategory)
      AppendMenuA(menu, MF_STRING, kAddCategory, "Añadir categoría");
    const int chosen = kit::Seam<TreeMenuChoice>::Get().Choose(menu, hWnd);
    DestroyMenu(menu);
    return chosen;
  }

  bool Add(const std::optional<ReportTreeNode>& node) {
    const int choice = AddChoiceFor(node);
    // Tested before the node, because without a selection this is the choice and there is no node
    // to read.
    if (choice == kAddCategory) return CurrentCatalogueActions().AddCategory(informe_);
    if (!node) return false;
    if (choice == kAddReport)
      return CurrentDesignActions().AddReport(informe_, node->category, node->subcategory);
    if (choice == kAddSubcategory)
      return CurrentCatalogueActions().AddSubcategory(informe_, node->category);
    return false;
  }

  // The Informes row of the report made current (tag Informe).
  void OnReport(const std::string& code) {
    if (xb::WorkArea* reports = informe_.SlotArea(reports::kVInformes)) {
      // Seek looks in the current order, so the tag has to be set before the code is sought.
      // Perform's kept positions undo the move.
      xb::OrderSetFocus(*reports, "Informe");
      reports->Seek(xb::Value(reports::CodeKey(code)));
    }
  }

  // The description of the node's row as the table holds it now ("" when it is gone).
  std::string Description(const ReportTreeNode& node) {
    struct Where {
      int slot;
      const char* tag;
      std::string key;
    };
    const Where where = node.kind == ReportNodeKind::kReport
                            ? Where{reports::kVInformes, "Informe", reports::CodeKey(node.code)}
                        : node.kind == ReportNodeKind::kSubcategory
                            ? Where{reports::kVSubCat, "Categoria", xb::Upper(node.code)}
                            : Where{reports::kVCategor, "Categoria", xb::Upper(node.code)};
    xb::WorkArea* area = informe_.SlotArea(where.slot);
    if (area == nullptr) return {};
    xb::OrderSetFocus(*area, where.tag);
    return area->Seek(xb::Value(where.key)) ? base::FieldTrimmed(*area, "DESCRIPC") : std::string();
  }

  // Runs the action on the selected node; true when the tree must be built again.
  bool Act(TreeAction action, const std::optional<ReportTreeNode>& node) {
    ReportDesignActions& design = CurrentDesignActions();
    ReportCatalogueActions& catalogue = CurrentCatalogueActions();
    const bool on_report = node && node->kind == ReportNodeKind::kReport;
    // Done before the action is chosen, so the report's row is current for whichever call follows.
    if (on_report) OnReport(node->code);
    switch (action) {
      case TreeAction::kAdd:
        return Add(node);
      case TreeAction::kModify:
        if (!node) return false;
        if (on_report) return design.ModifyReport(informe_, node->code);
        return node->kind == ReportNodeKind::kSubcategory
                   ? catalogue.ModifySubcategory(informe_, node->category, node->subcategory)
                   : catalogue.ModifyCategory(informe_, node->category);
      case TreeAction::kDelete:
        if (!node) return false;
        if (on_report) return design.DeleteReport(informe_, node->code);
        return node->kind == ReportNodeKind::kSubcategory
                   ? catalogue.DeleteSubcategory(informe_, node->category, node->subcategory)
                   : catalogue.DeleteCategory(informe_, node->category);
      case TreeAction::kColumns:
        return on_report && design.ReportColumns(informe_, node->code);
      case TreeAction::kDuplicate:
        return on_report && design.DuplicateReport(informe_, node->code);
      case TreeAction::kRelated:
        return on_report && design.RelatedReports(informe_, node->code);
      case TreeAction::kRestore:
        return design.RestoreReports(informe_);
      case TreeAction::kHeaders:
        catalogue.PageHeaders(informe_);
        return false;
      case TreeAction::kRun:
        // The window passes itself as the RunningTree, so the run can disable it and restore it
        // afterwards.
        if (on_report) kit::Seam<ReportRunHandOver>::Get().RunFromTree(informe_, node->code, this);
        return false;
      case TreeAction::kExit:
        return false;
    }
    return false;
  }

  // The single gate for actions: a refused one returns before the selection or the tables are
  // touched.
  void Perform(TreeAction action) {
    if (!Allowed(action)) return;
    // Leaves before the positions are kept, as closing needs neither node nor tables.
    if (action == TreeAction::kExit) {
      End(IDCANCEL);
      return;
    }
    // Read before Act, since the action may delete the node's row.
    const std::optional<ReportTreeNode> node = Selected();
    bool rebuild = false;
    {
      // The category, subcategory and report tables go back to where they were.
      std::vector<std::unique_ptr<base::KeptPosition>> kept;
      // A slot without a table is passed over.
      for (int slot : {reports::kVCategor, reports::kVSubCat, reports::kVInformes}) {
        if (xb::WorkArea* area = informe_.SlotArea(slot)) {
          kept.push_back(std::make_unique<base::KeptPosition>(*area));
        }
      }
      rebuild = Act(action, node);
      // A modification that did not ask for a rebuild may still have changed the description, so
      // this one item is brought up to date.
      if (!rebuild && action == TreeAction::kModify && node) {
        // The item's text follows the new description.
        const std::shared_ptr<controls::TTVItemQZ> item = tree_ ? tree_->GetSelected() : nullptr;
        const std::string text = Description(*node);
        // An empty text means the row was not found or has no description; the item then keeps its
        // old one.
        if (item && !text.empty()) item->SetItemText(text);
      }
    }
    // Outside the block on purpose: the kept positions have been released by now, so they cannot
    // disturb the reading of the tables for the new tree.
    if (rebuild) Rebuild(node);
  }

  // The tree built anew, the node that was selected selected again when it is still there.
  void Rebuild(const std::optional<ReportTreeNode>& was) {
    // The window may be gone by the time the action returns.
    if (!tree_ || tree_->hWnd == nullptr) return;
    tree_->DeleteAll();
    // Items hold indexes into this list, so old nodes left here would make the new items point at
    // the wrong entries.
    nodes_.clear();
    ConstruyeArbol(*tree_, informe_, nodes_);
    if (!was) return;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      // Matched by kind and code rather than by index, which shifts when a node is added or
      // removed before it. The kind keeps a category apart from a subcategory or report with the
      // same code.
      if (nodes_[i].kind == was->kind && nodes_[i].code == was->code) {
        if (const auto item = ItemOfNode(tree_->aItems, i)) tree_->Select(*item);
        break;
      }
    }
  }

  reports::TInforme& informe_;
  const std::string access_, user_;
  std::shared_ptr<controls::TQZTreeView> tree_;
  std::shared_ptr<stock::TImageList> images_;
  std::vector<std::shared_ptr<stock::TButton>> buttons_;
  // The node at index i belongs to the tree item whose Cargo is i.
  std::vector<ReportTreeNode> nodes_;
  bool running_ = false;
};

}  // namespace

// Returns once the tree window has closed, or at once when the report object cannot be opened.
void ActivateArbol(reports::TInforme& informe) {
  // Activate may fail, so lAbierto is asked again before going on.
  if (!informe.lAbierto) informe.Activate();
  if (!informe.lAbierto) return;
  // Debug mode gives full access without asking the menu's rights.
  const std::string access = reports::TDictQZ::lDebug ? "2" : desktop::CACCESOMENU("Informes");
  {
    // Declared first in the block, so it is destroyed last, after the tree window; both are gone
    // before informe may be ended below.
    const tree_parts::MainWindowOff main_off;
    TI_OPENDLGWAIT("Construyendo árbol, espere por favor...");
    auto window = std::make_shared<ReportTreeWindow>(informe, access, base::CCODUSER());
    window->Open();
    TI_CLOSEDLGWAIT();  // when the dialog could not start
  }
  // The object ends; the dictionary window's view stays open for the window that made it.
  if (!informe.lFromDict) informe.End();
}

}  // namespace reports_ui
