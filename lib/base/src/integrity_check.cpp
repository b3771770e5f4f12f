// CHECKINTEGRITYDATA's logic.
#include "base/integrity_check.h"

#include <vector>

#include "kit/message_boxes.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"

namespace base {
namespace {

class BoxQuestion final : public IntegrityQuestion {
 public:
  // The box's answer is passed on as it is: true lets CHECKINTEGRITYDATA go on, false makes it
  // return before a table is touched.
  bool Accept() override {
    return kit::AskBox(
        kit::BoxKind::YesNo,
        "Ha seleccionado la opción de Comprobación de Integridad de Tablas.\n"
        "Este es un proceso que comprueba la integridad física de las tablas de su empresa.\n"
        "Es un proceso irreversible que puede derivar en pérdida de información.\n"
        "Por ello, Qelb QZ le recomienda encarecidamente realizar copias de seguridad antes de "
        "continuar con el proceso. \n"
        "Si aún no ha hecho copias, cancele este proceso para continuar con la organización de "
        "ficheros sin comprobar la integridad de las tablas.\n"
        "Una vez realizadas las copias de seguridad ya puede realizar el proceso de comprobación "
        "de tablas.",
        "Atención");
  }
};

}  // namespace

IntegrityQuestion& IntegrityQuestion::Production() {
  static BoxQuestion question;
  return question;
}

// False means just that the user declined. A folder without tables gives true, as does a run in
// which tables were handed over, whatever came of them.
bool CHECKINTEGRITYDATA(std::string folder, bool without_asking) {
  if (!without_asking && !kit::Seam<IntegrityQuestion>::Get().Accept()) return false;
  // The folder is joined directly to the pattern and to each file name, so it needs its backslash:
  // "C:\DATA" becomes "C:\DATA\". An empty folder stays empty, and the names are then relative to
  // the current one.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  std::vector<xb::DirEntry> tables;
  (void)xb::ListDirectory(folder + "*.dbf", &tables);
  for (const xb::DirEntry& table : tables) {
    // Files of zero bytes are skipped, as they have no table header. The function is called by
    // name with the full path, and its answer is not looked at, so the loop goes on to the next
    // table.
    if (table.size != 0) xb::Functions().Call("REWRITETABLEINFO", {folder + table.name});
  }
  return true;
}

void RegisterIntegrityCheckFunctions(xb::FunctionRegistry& registry) {
  registry.Register("CHECKINTEGRITYDATA", [](std::span<const xb::Value> args) {
    if (args.empty() || !args[0].IsText())
      return xb::RaiseArgumentError("CHECKINTEGRITYDATA", args);
    // The question is skipped for a logical true alone; a missing second argument or one of
    // another type still asks.
    const bool without_asking = args.size() > 1 && args[1].IsLogical() && args[1].AsLogical();
    return xb::Value(CHECKINTEGRITYDATA(args[0].AsText(), without_asking));
  });
}

}  // namespace base
