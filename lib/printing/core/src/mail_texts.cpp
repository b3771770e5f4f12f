/*
 * Turns mail results into messages for the user and prepares the recipients and the file path of a
 * mailed PDF. The functions keep no state and send nothing. Result texts come from one table read
 * by position, and the path is built from a folder taken as given and a name cleaned first.
 */
#include "printing/mail_texts.h"

#include <array>
#include <string_view>

#include "xbase/text_functions.h"

namespace printing {
namespace {

// The position is the code minus 1, so the empty seventh entry must stay to keep the later texts
// on their codes.
constexpr std::array<std::string_view, 26> kMapiResultTexts{
    "Abortado por el usuario",
    "Fallo general ",
    "Login erroneo",
    "Disco lleno",
    "Memoria insuficiente",
    "Acceso denegado",
    "",
    "Demasiadas sesiones abiertas",
    "Demasiados ficheros",
    "Demasiados contactos",
    "Fichero adjunto no encontrado",
    "Error al abrir fichero adjunto",
    "Error de escritura fichero adjunto",
    "Destinatario desconocido",
    "Tipo erroneo",
    "Sin mensaje",
    "Mensaje invalido",
    "Texto demasiado largo",
    "Sesión inválida",
    "Tipo no soportado",
    "Destinatario ambiguo",
    "Mensaje en uso",
    "Error de red",
    "Campos editables invalidos",
    "Destinatario inválido",
    "No soportado",
};

// Takes an unsigned byte because accented letters can be negative as plain char and would then
// pass for control characters.
bool MailTextsIllegalInName(unsigned char c) {
  return c < 0x20 || c == 0x7f ||
         std::string_view("/\\?<>:*|\"").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string CERRORCODE(int nCode) {
  if (nCode < 1 || nCode > static_cast<int>(kMapiResultTexts.size())) return {};
  return std::string(kMapiResultTexts[static_cast<size_t>(nCode - 1)]);
}

std::string MailResultText(int nResult) {
  return nResult < 0 ? "No se pudo enviar el correo: el servicio de correo no está disponible"
                     : CERRORCODE(nResult);
}

xb::Array SPLITDEST(const std::string& cText, const std::string& cSeparator) {
  xb::Array recipients;
  const auto add = [&recipients](const std::string& part) {
    recipients.push_back(xb::Value::ArrayOf({xb::AllTrim(part), "", 1}));
  };
  if (cText.empty()) return recipients;
  // An empty separator is found at every position without moving forward, so the loop below would
  // never end.
  if (cSeparator.empty()) {
    add(cText);
    return recipients;
  }
  size_t at = 0;
  for (size_t found; (found = cText.find(cSeparator, at)) != std::string::npos;) {
    add(cText.substr(at, found - at));
    at = found + cSeparator.size();
  }
  // "a;b" adds "b" here, while "a;" has nothing left and adds no entry. Between two adjacent
  // separators the loop does add an empty address.
  if (at < cText.size()) add(cText.substr(at));
  return recipients;
}

std::string QuitaIlegal(const std::string& cName) {
  std::string clean = cName;
  for (char& c : clean) {
    if (MailTextsIllegalInName(static_cast<unsigned char>(c))) c = '_';
  }
  return clean;
}

std::string MailedPdfPath(const std::string& cTempFolder, const std::string& cName) {
  // Always "\" (Windows text on every build), always added: "C:" gives "C:\", "" the drive's root.
  std::string folder = cTempFolder;
  if (folder.ends_with('\\')) folder.pop_back();
  // Only the name is cleaned; the folder has to keep its colon and backslashes.
  return folder + "\\" + QuitaIlegal(cName) + ".pdf";
}

}  // namespace printing
