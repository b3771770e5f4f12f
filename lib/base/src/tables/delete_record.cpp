// LDELRECORD's logic: confirm, delete, move inside the browse's key range.
#include "base/delete_record.h"

#include <memory>

#include "base/program_hooks.h"
#include "dialogs/resource_dialog.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace base {
namespace {

constexpr int kHelpId = 999100000;

class DialogConfirmation final : public DeleteConfirmation {
 public:
  bool Confirm() override {
    auto dialog = std::make_shared<ResourceDialog>();
    const LabelTexts labels = {
        {100, "Esta opción elimina el registro activo"},
        {101, "Si confirma se perderá definitivamente"},
        {102, "¿ Desea eliminar el registro activo ? "},
        {103, "Ejecute la organización de ficheros cuando disponga de tiempo"},
    };
    dialog->text_colours = {{100, kDarkBlue}, {101, kDarkBlue}, {102, kDarkRed}, {103, kDarkBlue}};
    dialog->picture_control = 600;
    dialog->picture = "BMP_BOMBA";
    // The labels are captured by value, so the callback does not depend on this function's local
    // variable.
    dialog->on_init = [labels](HWND hDlg) {
      SetWindowContextHelpId(hDlg, kHelpId);
      SetLabels(hDlg, labels);
    };
    // The touch-screen flag belongs to the login layer: asked by name.
    const int resource = HookSaysYes("LISTACTIL") ? kDeleteTouchDialog : kDeleteDialog;
    return AskResourceDialog(resource, dialog, kDeleteConfirm, kDeleteCancel);
  }
};

// A null object gives an empty value, which lets LDELRECORD read the browse's members without
// testing for a browse each time.
xb::Value Member(const xb::ObjectPtr& object, const char* name) {
  return object ? object->GetMember(name) : xb::Value();
}

}  // namespace

DeleteConfirmation& DeleteConfirmation::Production() {
  static DialogConfirmation confirmation;
  return confirmation;
}

// Returns false only when the user declines. With move false it returns true after the
// confirmation and leaves the record undeleted, so the deletion falls to the caller.
bool LDELRECORD(const xb::ObjectPtr& browse, bool move) {
  xb::AreaSet& areas = xb::Areas();
  int number = areas.CurrentArea();
  // An alias that matches no open area leaves the current area in use.
  if (browse) {
    const xb::Value alias = Member(browse, "cAlias");
    if (alias.IsText() && areas.AreaOfAlias(alias.AsText()))
      number = areas.AreaOfAlias(alias.AsText());
  }
  const xb::Value field = Member(browse, "cField");
  const xb::Value low = Member(browse, "uValue1");
  const xb::Value high = Member(browse, "uValue2");
  // The upper limit may be nil: the range is then open at the top.
  const bool ranged = browse && field.IsText() && !field.AsText().empty() && !low.IsNil();

  if (!kit::Seam<DeleteConfirmation>::Get().Confirm()) return false;
  if (!move) return true;

  xb::WorkArea& area = areas.Area(number);
  // Zero when there is no range or the field is not found, which switches off both key comparisons
  // below.
  const int key = ranged ? area.FieldPos(field.AsText()) : 0;
  auto key_value = [&area, key] { return key > 0 ? area.FieldGet(key) : xb::Value(); };
  area.Delete();
  area.Skip(1);
  // Moving on past the last record or above the upper limit is answered with one step back.
  if (area.Eof() || (key > 0 && !high.IsNil() && xb::Compare(key_value(), high) > 0)) area.Skip(-1);
  // That step can leave the range at the bottom. With limits 20 to 20, a step back onto key 10 is
  // below the lower one, so the first record of the range is sought instead.
  if (area.Bof() || (key > 0 && xb::Compare(key_value(), low) < 0)) {
    if (ranged && area.order()) {
      area.Seek(low);
    } else {
      area.GoTop();  // no range (or no order to seek its start in)
    }
  }
  // The browse is refreshed last, when the area already stands on its final record.
  if (browse) {
    browse->CallMethod("BugUp", {});
    const xb::Value refresh_all[] = {true};
    browse->CallMethod("Refresh", refresh_all);
  }
  return true;
}

void RegisterDeleteRecordFunctions(xb::FunctionRegistry& registry) {
  registry.Register("LDELRECORD", [](std::span<const xb::Value> args) {
    const xb::ObjectPtr browse = !args.empty() && args[0].IsObject() ? args[0].AsObject() : nullptr;
    // Only an explicit logical false turns the move off; a missing or non-logical argument means
    // true.
    const bool move = !(args.size() > 1 && args[1].IsLogical() && !args[1].AsLogical());
    return xb::Value(LDELRECORD(browse, move));
  });
}

}  // namespace base
