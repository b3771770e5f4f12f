// The graph tree and the drawing of one graph.
#include "reports_ui/graph_tree.h"

#include <windows.h>

#include <optional>

#include "base/code_blocks.h"
#include "base/kept_position.h"
#include "controls/tqztreeview.h"
#include "kit/message_boxes.h"
#include "report_tree_parts.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/report_options.h"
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

// Shows the graphs in a tree, grouped by category, and runs the one the user picks. The fill
// writes one GraphNode per tree item and stores its index in the item's Cargo, which is how a
// selection is turned back into a graph code. Buttons, letter keys, Enter and a double click all
// end in the same run step. That step looks the code up in the graphs table and evaluates the
// expression found there; the window closes only if this succeeded.
constexpr int kGraphUnusedControls[] = {412, 413, 414, 415, 416, 417, 418, 400, 91, 92, 93, 94};
constexpr size_t kGraphCodeWidth = 10;

struct GraphNode {
  bool graph = false;  // false: a graph category
  std::string code;
};

// The graph categories by description, each with its graphs; false when there is no category.
bool BuildGraphTree(controls::TQZTreeView& tree, reports::TInforme& informe,
                    std::vector<GraphNode>& nodes) {
  xb::WorkArea* categories = informe.SlotArea(reports::kVGrafCat);
  xb::WorkArea* graphs = informe.SlotArea(reports::kVGraficos);
  bool any = false;
  if (categories != nullptr && graphs != nullptr) {
    // Created before the orders and records change below, and in force until the fill is over.
    const base::KeptPosition kept_categories(*categories);
    const base::KeptPosition kept_graphs(*graphs);
    xb::OrderSetFocus(*categories, "Descripc");
    xb::OrderSetFocus(*graphs, "Categor");
    for (categories->GoTop(); !categories->Eof(); categories->Skip(1)) {
      // Set before the access check: if every category is refused, the tree is empty but the alert
      // is not shown.
      any = true;
      const std::string category = base::FieldTrimmed(*categories, "CODIGO");
      if (!tree_parts::ItemAllowed("TENGOACCESOACATEGORIAGRAFICO", category)) continue;
      const auto node =
          tree.Add(base::FieldTrimmed(*categories, "DESCRIPC"), tree_parts::kClosedImage,
                   tree_parts::kOpenImage, tree_parts::kOpenImage);
      if (!node) continue;
      // The size before push_back is the index the new node will get: the first category has 0 and
      // its first graph 1. The stored type must stay size_t, because SelectedGraph casts to
      // exactly that.
      node->Cargo = nodes.size();
      nodes.push_back({.graph = false, .code = category});
      // The search key has the full ten characters in upper case: "ab" becomes "AB" and eight
      // spaces. The loop below compares trimmed codes instead, and ends at the first graph of
      // another category.
      const std::string key = xb::Upper(xb::PadR(category, kGraphCodeWidth));
      graphs->Seek(xb::Value(key), true);
      for (; !graphs->Eof() &&
             xb::Upper(base::FieldTrimmed(*graphs, "CATEGORIA")) == xb::Upper(category);
           graphs->Skip(1)) {
        const std::string code = base::FieldTrimmed(*graphs, "CODIGO");
        // A refused graph gets neither an item nor a node, which keeps the indexes in step.
        if (!tree_parts::ItemAllowed("TENGOACCESOAGRAFICO", code)) continue;
        const auto leaf =
            node->Add(base::FieldTrimmed(*graphs, "DESCRIPC"), tree_parts::kLeafImage);
        if (!leaf) continue;
        leaf->Cargo = nodes.size();
        nodes.push_back({.graph = true, .code = code});
      }
    }
  }
  if (!any)
    kit::ShowBox(kit::BoxKind::Alert, "No existen categorías de gráficos", std::string("Atención"));
  return any;
}

class GraphTreeWindow final : public window::TDialog {
 public:
  // The report object is held by reference and must outlive the window.
  explicit GraphTreeWindow(reports::TInforme& informe) : informe_(informe) {}

  void Open() {
    const std::shared_ptr<window::TWindow> main = window::WNDMAIN();
    Init({.cCaption = std::string("Gráficos"),
          .cResName = tree_parts::kTreeDialog,
          .oWnd = main.get()});
    tree_ = controls::TQZTreeView::ReDefine(tree_parts::kTreeView, this);
    run_ = tree_parts::TreeButton(*this, tree_parts::kRunButton, "E(J)ecutar Gráfico",
                                  [this] { Run(); });
    exit_ = tree_parts::TreeButton(*this, tree_parts::kExitButton, "(S)alir",
                                   [this] { End(IDCANCEL); });
    tree_->bKeyChar = [this](int key, LPARAM) -> kit::Answer {
      const int letter = tree_parts::TreeLetter(key);
      if (letter == 'J' || key == VK_RETURN) {
        Run();
      } else if (letter == 'S') {
        End(IDCANCEL);
      } else {
        // Keys that are not shortcuts go on to the tree, so its own keyboard handling still works.
        return kit::Answer::Pass();
      }
      return kit::Answer::Number(0);
    };
    tree_->bLDblClick = [this](int, int, WPARAM) -> kit::Answer {
      if (!SelectedGraph()) return kit::Answer::Pass();  // a category opens or closes
      Run();
      return kit::Answer::Number(0);
    };
    Activate({.bInit = [this](window::TDialog&) {
      tree_parts::HideControls(hWnd, kGraphUnusedControls);
      SetDlgItemTextA(hWnd, tree_parts::kRunButton, "E(J)ecutar Gráfico");
      SetDlgItemTextA(hWnd, tree_parts::kExitButton, "(S)alir");
      const int buttons[] = {tree_parts::kRunButton, tree_parts::kExitButton};
      tree_parts::FitButtonCaptions(hWnd, buttons);
      // The pictures are attached before the items that refer to them by number are added.
      images_ = tree_parts::SetTreePictures(*tree_);
      // The result is not used: without categories the window still opens, with an empty tree,
      // after the alert.
      BuildGraphTree(*tree_, informe_, nodes_);
      reports::TI_LGRAFICOFROMDICT(false, xb::Value(true));
      tree_->SetFocus();
      // False tells the dialog that the focus has been set already; true would let Windows move it
      // to the default control.
      return false;
    }});
    reports::TI_LGRAFICOFROMDICT(true);
    if (images_) images_->End();
  }

  kit::Answer Command(WPARAM nWParam, LPARAM nLParam) override {
    // In a dialog, Enter can arrive as a button command instead of a key press in the tree, so it
    // is caught here as well as in bKeyChar.
    if (tree_parts::EnterInTree(nWParam, nLParam, tree_.get())) {
      Run();
      return kit::Answer::Number(0);
    }
    return TDialog::Command(nWParam, nLParam);
  }

 private:
  std::optional<std::string> SelectedGraph() const {
    const std::shared_ptr<controls::TTVItemQZ> item = tree_ ? tree_->GetSelected() : nullptr;
    // The pointer form of any_cast gives null for an empty or differently typed Cargo instead of
    // throwing.
    const auto* index = item ? std::any_cast<size_t>(&item->Cargo) : nullptr;
    // A category also gives nullopt, so running it does nothing and a double click is left to the
    // tree.
    if (index == nullptr || *index >= nodes_.size() || !nodes_[*index].graph) return std::nullopt;
    return nodes_[*index].code;
  }

  // A graph run closes the tree.
  void Run() {
    const std::optional<std::string> code = SelectedGraph();
    // When nothing could be run the tree stays open for another choice.
    if (code && DoGrafico(informe_, *code)) End(IDOK);
  }

  reports::TInforme& informe_;
  std::shared_ptr<controls::TQZTreeView> tree_;
  std::shared_ptr<stock::TImageList> images_;
  std::shared_ptr<stock::TButton> run_, exit_;
  // Indexed by the Cargo of the tree items: removing or reordering entries while the tree is open
  // would make items point at the wrong graph.
  std::vector<GraphNode> nodes_;
};

}  // namespace

// Turns a graph code into the text of its FUNCION field, compiles that and evaluates it. True
// means that the block was evaluated; its own result is ignored. A missing table, an unknown code,
// an empty field or text that does not compile gives false.
bool DoGrafico(reports::TInforme& informe, std::string_view code) {
  xb::WorkArea* graphs = informe.SlotArea(reports::kVGraficos);
  if (graphs == nullptr) return false;
  std::string function;
  {
    // The inner scope ends before the block is evaluated, so the graph's function does not run
    // inside this look-up's hold on the table.
    const base::KeptPosition kept(*graphs);
    xb::OrderSetFocus(*graphs, "Codigo");
    if (!graphs->Seek(xb::Value(xb::Upper(xb::PadR(std::string(code), kGraphCodeWidth)))))
      return false;
    function = base::FieldTrimmed(*graphs, "FUNCION");
  }
  if (function.empty()) return false;
  const xb::CompiledBlockPtr block = base::STRTOCB(function);
  if (!block) return false;
  block->Eval();
  return true;
}

void ArbolGraficos(reports::TInforme& informe) {
  if (!informe.lAbierto) informe.Activate();
  // Checked again because the activation may not have opened the report.
  if (!informe.lAbierto) return;
  {
    // Lives in the same scope as the window, so it lasts until Open has returned and ends before
    // the report object does.
    const tree_parts::MainWindowOff main_off;
    auto window = std::make_shared<GraphTreeWindow>(informe);
    window->Open();
  }
  // The object ends; the dictionary window's view stays open for the window that made it.
  if (!informe.lFromDict) informe.End();
}

}  // namespace reports_ui
