// A program in small, started by the dialog tests: it installs the error policy as a program does
// (ERRORSYS) and opens a dialog that fails inside its dialog procedure, as the first argument
// says: "kit" binds a control whose id is missing from the dialog (the kit's error 1), "throw"
// has the dialog's start closure throw. Either must end the program through the error handler:
// Error.log in the current folder and exit level 1. Reaching the end of main is the fault.
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "base/error_policy.h"
#include "kit/dialog_template.h"
#include "kit/no_error_boxes.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"

namespace {

// An edit field bound to a control id of the dialog.
class Field : public window::TControl {
 public:
  kit::DialogTemplate cToChar(const std::string& cls = "") override {
    return TControl::cToChar(cls.empty() ? "EDIT" : cls);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string failure = argc > 1 ? argv[1] : "kit";
  kit::NoErrorBoxes();  // a fault ends the program (level 3) instead of waiting for a person
  base::ERRORSYS();

  window::DialogArgs args;
  args.lPixels = true;
  args.nTop = 40, args.nLeft = 40, args.nBottom = 200, args.nRight = 280;
  args.cCaption = "Programa de prueba";
  const auto dialog = window::TDialog::New(args);
  auto field = std::make_shared<Field>();
  field->TControl::Redefine(999, dialog.get());
  // The dialog's template has no child at all: control 999 is missing from it.
  kit::DialogHeader header;
  header.cCaption = "Programa de prueba";
  header.rect = {10, 10, 100, 200};
  dialog->cResData = kit::CDLG2CHR(header);

  window::DialogActivateArgs activate;
  if (failure == "throw") {
    dialog->aControls.clear();
    activate.bInit = [](window::TDialog&) -> window::Answer {
      throw std::runtime_error("Fallo en el inicio del diálogo");
    };
  }
  dialog->Activate(activate);
  return 0;
}
