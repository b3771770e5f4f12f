// CHECKINTEGRITYDATA's logic.
#include "base/integrity_check.h"

#include <memory>
#include <vector>

#include "base/process_state.h"
#include "kit/font.h"
#include "dialogs/resource_dialog.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/file_path.h"

namespace base {
namespace {

// One entry for each label, in control order. Neighbouring literals without a comma between them
// form one text, so a lost comma would merge two labels and shift those after it.
constexpr const char* kTexts[] = {
    "Ha seleccionado la opción de Comprobación de Integridad de Tablas.",
    "Este es un proceso que comprueba la integridad física de las tablas de su empresa.",
    "Es un proceso irreversible que puede derivar en pérdida de información.",
    "Por ello, Qelb QZ le recomienda encarecidamente realizar copias de seguridad antes de "
    "continuar con el proceso. ",
    "Si aún no ha hecho copias, cancele este proceso para continuar con la organización de "
    "ficheros sin comprobar la integridad de las tablas.",
    "Una vez realizadas las copias de seguridad ya puede realizar el proceso de comprobación de "
    "tablas.",
};

// The default font two points smaller, bold (the height is negative: the character height).
std::shared_ptr<kit::TFont> LabelFont() {
  // Either sign moves two units towards zero: -13 becomes -11 and 13 becomes 11.
  const int height = NFONTHSIZE();
  return kit::TFont::New({.cFaceName = CFONTNAME(),
                          .nWidth = NFONTVSIZE(),
                          .nHeight = height < 0 ? height + 2 : height - 2,
                          .lBold = true});
}

class IntegrityDialogQuestion final : public IntegrityQuestion {
 public:
  bool Accept() override {
    auto dialog = std::make_shared<ResourceDialog>();
    LabelTexts labels;
    for (size_t i = 0; i < std::size(kTexts); ++i) {
      // Control numbers run on from the first label, so the third text goes to
      // kIntegrityFirstLabel + 2. A text added to the list needs a control with the next number in
      // the dialog.
      const int id = kIntegrityFirstLabel + static_cast<int>(i);
      labels.emplace_back(id, kTexts[i]);
      dialog->text_colours[id] = kDarkRed;
      dialog->own_font_controls.push_back(id);
    }
    // Applies to the controls listed in own_font_controls, which the loop above has filled with
    // every label.
    dialog->own_font = LabelFont();
    dialog->on_init = [labels](HWND hDlg) { SetLabels(hDlg, labels); };
    return AskResourceDialog(kIntegrityDialog, dialog, kIntegrityAccept, kIntegrityCancel);
  }
};

}  // namespace

IntegrityQuestion& IntegrityQuestion::Production() {
  // One question object, made on the first call and shared by later ones.
  static IntegrityDialogQuestion question;
  return question;
}

// Returns false only when the user declines. Otherwise it returns true, even if the folder has no
// tables or a table could not be rewritten, so the answer says that the check ran and not how it
// ended.
bool CHECKINTEGRITYDATA(std::string folder, bool without_asking) {
  if (!without_asking && !kit::Seam<IntegrityQuestion>::Get().Accept()) return false;
  folder = xb::WithTrailingSeparator(folder);
  std::vector<xb::DirEntry> tables;
  (void)xb::ListDirectory(folder + "*.dbf", &tables);
  for (const xb::DirEntry& table : tables) {
    // Empty files are passed over. The rewrite is called by its registered name, so it must be in
    // the registry before this runs; its report is not looked at.
    if (table.size != 0) xb::Functions().Call("REWRITETABLEINFO", {folder + table.name});
  }
  return true;
}

void RegisterIntegrityCheckFunctions(xb::FunctionRegistry& registry) {
  registry.Register("CHECKINTEGRITYDATA", [](std::span<const xb::Value> args) {
    if (args.empty() || !args[0].IsText())
      return xb::RaiseArgumentError("CHECKINTEGRITYDATA", args);
    // Anything but a true second argument leaves the question in place.
    const bool without_asking = args.size() > 1 && args[1].IsTrue();
    return xb::Value(CHECKINTEGRITYDATA(args[0].AsText(), without_asking));
  });
}

}  // namespace base
