// What the two access map dialogs share.
#include "access_map_parts.h"

#include <windows.h>

#include <any>

#include "base/code_blocks.h"
#include "base/process_state.h"
#include "controls/tlink_list.h"
#include "controls/tsay.h"
#include "controls/twbrowse.h"
#include "kit/font.h"
#include "kit/message_boxes.h"
#include "reports/report_access.h"
#include "stock/tbutton.h"
#include "users_ui/layout_wrappers.h"
#include "window/tdialog.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Builds and runs the tree dialog behind the access maps, and holds the small checks that go with
// it. The constructor makes the dialog, its list over the caller's tree, the title and the common
// buttons; further buttons are added with Bind before Run opens the dialog. While it is open, a
// button's action can ask SelectedCode for the chosen leaf and call Refresh after changing its
// picture. The save button sets save_ and ends the dialog, and Run hands that flag back.
constexpr int kAccessMapHelpId = 999000007;
constexpr int kAccessMapList = 100;
constexpr int kAccessMapTitle = 101;
constexpr int kAccessMapFont = 710, kAccessMapSave = 510, kAccessMapClose = 520;
constexpr int kAccessMapHelp = 540;
// A COLORREF keeps blue in its high byte: 8388608 is 0x800000, blue 128 with no green or red.
constexpr COLORREF kAccessMapNavy = 8388608;

}  // namespace

// Only a reference to the tree is kept, so the caller's tree must outlive this object. The button
// actions capture this, which is why the object may not be copied.
AccessMapDialog::AccessMapDialog(int resource, const std::string& caption,
                                 const std::string& header, const std::string& title,
                                 const AccessTree& tree, bool with_save)
    : tree_(tree) {
  dialog_ = window::TDialog::New({.cCaption = caption,
                                  .cResName = resource,
                                  .oFont = kit::TFont::New({.cFaceName = base::CFONTNAME(),
                                                            .nWidth = base::NFONTVSIZE(),
                                                            .nHeight = base::NFONTHSIZE()}),
                                  .nHelpId = kAccessMapHelpId});
  controls::BrowseArgs list_args;
  list_args.aHeaders = {header};
  list_ = CONFBRWREDEFINE(kAccessMapList, dialog_.get(), list_args);
  list_->nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
  list_->nClrForeFocus = GetSysColor(COLOR_HIGHLIGHTTEXT);
  list_->SetTree(tree.tree);
  title_font_ = kit::TFont::New({.cFaceName = "ARIAL", .nWidth = 8, .nHeight = 28, .lBold = true});
  // The block copies the title, because the control may ask for the text again after the
  // constructor's argument is gone.
  title_ = controls::TSay::ReDefine(kAccessMapTitle, dialog_.get(),
                                    {.bText = [title] { return xb::Value(title); },
                                     .nClrText = kAccessMapNavy,
                                     .oFont = title_font_});
  window::TDialog* raw = dialog_.get();
  Bind(kAccessMapFont, [this] { SELFON(*list_); });
  if (with_save) {
    // The flag is set before the dialog ends, since Run answers from save_ and not from the IDOK
    // or IDCANCEL given to End.
    Bind(kAccessMapSave, [this, raw] {
      save_ = true;
      raw->End(IDOK);
    });
  }
  buttons_.push_back(stock::TButton::ReDefine(
      kAccessMapClose, raw,
      {.bAction = [raw](stock::TButton&) { raw->End(IDCANCEL); }, .lCancel = true}));
  // Sends the dialog the F1 key, so the button takes the same path to the help as the keyboard.
  Bind(kAccessMapHelp, [raw] { SendMessageA(raw->hWnd, WM_KEYDOWN, VK_F1, 0); });
}

AccessMapDialog::~AccessMapDialog() {
  if (title_font_) title_font_->End();
}

void AccessMapDialog::Bind(int id, std::function<void()> action) {
  buttons_.push_back(stock::TButton::ReDefine(
      id, dialog_.get(), {.bAction = [action = std::move(action)](stock::TButton&) { action(); }}));
}

// The any_cast on a pointer gives nullptr, not an exception, when Cargo is empty or holds another
// type. That case, a null item and an item without an entry in the tree's codes all answer "".
std::string AccessMapDialog::SelectedCode() const {
  const auto* const* node = std::any_cast<controls::TTreeItem*>(&list_->Cargo);
  if (node == nullptr || *node == nullptr) return {};
  const auto found = tree_.codes.find(*node);
  return found == tree_.codes.end() ? std::string() : found->second;
}

void AccessMapDialog::Refresh() { list_->Refresh(); }

// save_ is never set back to false, so one object serves one run.
bool AccessMapDialog::Run() {
  dialog_->Activate({.lCentered = true});
  list_->cAlias.clear();
  return save_;
}

bool SameMapText(std::string_view a, std::string_view b) {
  return xb::Upper(xb::AllTrim(a)) == xb::Upper(xb::AllTrim(b));
}

// Text that does not compile counts as false, unlike empty text, and so does a result that is not
// logical.
bool MapExpressionHolds(const std::string& text) {
  if (text.empty()) return true;
  const xb::CompiledBlockPtr block = base::STRTOCB(text);
  if (!block) return false;
  const xb::Value value = block->Eval();
  return value.IsTrue();
}

void BackToCaller(window::TWindow* caller) {
  if (caller == nullptr) return;
  caller->Refresh();
  caller->SetFocus();
}

// The comparison is exact: a code padded with blanks is not taken for the Supervisor, so pass it
// trimmed.
bool RefusedSupervisor(const std::string& user) {
  if (user != reports::kSupervisor) return false;
  kit::ShowBox(kit::BoxKind::Stop, "El Supervisor no es configurable",
               std::string(" Acceso denegado"));
  return true;
}

}  // namespace users_ui
