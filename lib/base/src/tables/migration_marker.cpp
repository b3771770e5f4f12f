// The version table's migration marker and ARRANQUE's migration offer.
#include "base/migration_marker.h"

#include "version_table.h"
#include "kit/message_boxes.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {

// True once CPATHACT, in the record WithVersionTable hands over, holds more than blanks. A table
// without the field, or one standing at its end, leaves the starting false in place.
bool LACTUALIZADO() {
  bool migrated = false;
  WithVersionTable([&migrated](xb::WorkArea& version) {
    const int field = version.FieldPos("CPATHACT");
    migrated =
        field > 0 && !version.Eof() && !xb::AllTrim(version.FieldGet(field).TextOr()).empty();
  });
  return migrated;
}

bool LMSGACTUALIZACION() {
  bool shown = false;
  // The flag is captured by reference because the answer has to leave the callback; if the
  // callback does not run, the result stays false.
  WithVersionTable([&shown](xb::WorkArea& version) {
    const int field = version.FieldPos("LMSGACT");
    const xb::Value flag = field > 0 && !version.Eof() ? version.FieldGet(field) : xb::Value();
    shown = flag.IsTrue();
  });
  return shown;
}

void MARCARMENSAJE() {
  WithVersionTable([](xb::WorkArea& version) {
    if (const int field = version.FieldPos("LMSGACT"); field > 0 && !version.Eof()) {
      version.FieldPut(field, true);
    }
  });
}

void OfferMigration() {
  if (LACTUALIZADO() || LMSGACTUALIZACION()) return;
  // Marked before the box opens, so the offer counts as made whatever the answer, and even if the
  // program ends while the question is on screen.
  MARCARMENSAJE();
  const bool update = kit::AskBox(
      kit::BoxKind::YesNo,
      "Se ha detectado que dispone de la posibilidad de realizar un proceso de actualización de "
      "datos.\n\r\n\r¿Desea actualizar ahora?\n\r - Si selecciona SI, se cerrará la aplicación "
      "automáticamente y se lanzará el proceso de actualización.\n\r - Si selecciona NO, "
      "recuerde que podrá lanzar este proceso en otro momento desde el menú Ayuda/Proceso de "
      "Actualización.",
      "Atención");
  // Called by name through the function registry, so nothing here depends directly on the code
  // that launches the process.
  if (update) xb::Functions().Call("LANZAACTUALIZACION", {});
}

void RegisterMigrationMarkerFunctions(xb::FunctionRegistry& registry) {
  registry.Add("LACTUALIZADO", &LACTUALIZADO);
  registry.Add("LMSGACTUALIZACION", &LMSGACTUALIZACION);
  registry.Add("MARCARMENSAJE", &MARCARMENSAJE);
}

}  // namespace base
