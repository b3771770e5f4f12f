// What the error report's mail may show and send beside the log: the sending data dialog, the
// notice of what a report holds, and the section that names the version in use.
#pragma once

#include <optional>
#include <string>

namespace controls {

struct MailData {
  std::string cTo, cSubject, cBody;
};

// SHOWDATOSEMAIL: the dialog "Datos de envío" ("Para", "Asunto", "Cuerpo del mensaje" in a
// memo; "&Enviar", "&Cancelar") over the given texts; the edited texts after "&Enviar", nothing
// after "&Cancelar" or closing (then "Operación cancelada").
std::optional<MailData> SHOWDATOSEMAIL(std::string cTo = std::string(100, ' '),
                                       std::string cSubject = std::string(500, ' '),
                                       std::string cBody = "");
// NOTIFICACION: the dialog "Contenido de los informes de errores" with the text (each ";" a new
// line) in a read-only memo and the button "Cerrar".
void NOTIFICACION(const std::string& cText);
// INFOVERSION: the version section: a heading, its underline and " Name: value" per pair of the
// version table read at login.
std::string INFOVERSION();

}  // namespace controls
