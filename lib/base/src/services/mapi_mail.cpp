/*
 * Sends mail through Simple MAPI and holds small helpers for error texts, address checks, short
 * paths and character search. MAPISENDMAIL builds a complete message from its arguments, while
 * MAPISENDDOCUMENTS passes on only a list of files. Both return the MAPI result, 0 for success, or
 * -1 when the library could not be called, and GETERRORMAPI turns a positive code into a text for
 * the user.
 */
#include "base/mapi_mail.h"

#include <windows.h>

#include <mapi.h>

#include <array>
#include <cstdint>

#include "kit/dll_function.h"
#include "kit/message_boxes.h"

namespace base {
namespace {

constexpr const char* kMapiLibrary = "mapi32.dll";

// Simple MAPI passes its texts as writable pointers that it only reads.
char* MapiText(const std::string& text) { return const_cast<char*>(text.c_str()); }

// The result only points into the address's strings, so the MapiAddress must outlive it and stay
// unchanged until the send is over.
MapiRecipDesc MapiPerson(const MapiAddress& who, ULONG kind) {
  MapiRecipDesc person{};
  person.ulRecipClass = kind;
  person.lpszName = MapiText(who.cName);
  person.lpszAddress = MapiText(who.cAddress);
  return person;
}

}  // namespace

int MAPISENDMAIL(const MapiMailArgs& args) {
  static const kit::DllFunction<uint32_t(uintptr_t, uintptr_t, MapiMessage*, uint32_t, uint32_t)>
      send(kMapiLibrary, "MAPISendMail", kit::DllFailure::Silent);
  MapiRecipDesc originator = MapiPerson(args.aOriginator, MAPI_ORIG);
  std::vector<MapiRecipDesc> recipients;
  for (const MapiAddress& who : args.aRecipients) {
    // The first recipient is the main one and all later ones are copies: the list is still empty
    // only on the first pass.
    recipients.push_back(MapiPerson(who, recipients.empty() ? MAPI_TO : MAPI_CC));
  }
  std::vector<MapiFileDesc> files;
  for (const std::string& path : args.aFiles) {
    MapiFileDesc file{};
    // In MAPI this value means that the attachment is not tied to a character position in the
    // text.
    file.nPosition = static_cast<ULONG>(-1);
    file.lpszPathName = MapiText(path);
    files.push_back(file);
  }
  MapiMessage message{};
  message.lpszSubject = MapiText(args.cSubject);
  message.lpszNoteText = MapiText(args.cNoteText);
  message.lpszMessageType = MapiText(args.cMessageType);
  message.lpszDateReceived = MapiText(args.cDateReceived);
  message.flFlags = args.lReceipt ? MAPI_RECEIPT_REQUESTED : 0;
  message.lpOriginator = &originator;
  message.nRecipCount = static_cast<ULONG>(recipients.size());
  // Taken only after the vector is full, because push_back may move its elements and leave an
  // earlier pointer dangling. The same holds for the files below.
  message.lpRecips = recipients.empty() ? nullptr : recipients.data();
  message.nFileCount = static_cast<ULONG>(files.size());
  message.lpFiles = files.empty() ? nullptr : files.data();
  // A logon window is allowed in every case; the window for editing the message appears only on
  // request.
  const uint32_t flags = MAPI_LOGON_UI | (args.lShowDialog ? MAPI_DIALOG : 0);
  const auto owner = reinterpret_cast<uintptr_t>(GetActiveWindow());
  // Session 0 lets MAPI use or open a session for this one call.
  const std::optional<uint32_t> result = send(0, owner, &message, flags, 0);
  return result ? static_cast<int>(*result) : -1;
}

int MAPISENDDOCUMENTS(const std::string& cFiles) {
  static const kit::DllFunction<uint32_t(uintptr_t, std::string, std::string, std::string,
                                         uint32_t)>
      send(kMapiLibrary, "MAPISendDocuments", kit::DllFailure::Silent);
  const auto owner = reinterpret_cast<uintptr_t>(GetActiveWindow());
  // The first text tells MAPI which character separates the paths in cFiles.
  const std::optional<uint32_t> result = send(owner, ";", cFiles, "", 0);
  return result ? static_cast<int>(*result) : -1;
}

std::string GETERRORMAPI(int nCode) {
  static const std::array<const char*, 25> kTexts = {
      "Operación cancelada",
      "Fallo general",
      "Ha habido un problema al intentar utilizar su cliente de correo.\r\nInténtelo más tarde",
      "Disco lleno",
      "Memoria insuficiente",
      "Acceso denegado",
      "Demasiadas sesiones",
      "Demasiados ficheros",
      "Demasiados destinatarios",
      "Fichero adjunto no encontrado",
      "Error al intentar abrir el fichero adjunto",
      "Error de escritura en fichero adjunto",
      "Destinatario desconocido",
      "Dirección de correo inválida",
      "No se encontró el mensaje",
      "Mensaje no válido",
      "Texto demasiado largo",
      "Sesión no válida",
      "Tipo no soportado",
      "Destinatario ambiguo",
      "Mensaje en uso",
      "Error de red",
      "Campos de edición no válidos",
      "Destinatarios no válidos",
      "Operación no válida"};
  // Codes start at 1 and the array at 0, so code 4 reads index 3, "Disco lleno". Success (0), the
  // -1 of a failed call and codes above 25 give "".
  if (nCode < 1 || nCode > static_cast<int>(kTexts.size())) return "";
  return kTexts[static_cast<size_t>(nCode - 1)];
}

bool EMAILVALIDO(const std::string& cAddress) {
  // An empty address is accepted without a message, so a form can leave the field blank.
  if (cAddress.empty()) return true;
  if (cAddress.find('@') == std::string::npos || cAddress.find('.') == std::string::npos) {
    kit::ShowBox(kit::BoxKind::Alert, "Dirección de correo no válida", "Atención");
    return false;
  }
  return true;
}

// Shortens only the folder and keeps the file's own name, so the file need not exist. A path
// without a backslash comes back unchanged.
std::string LFN2SFNEX(const std::string& cPath) {
  const size_t last = cPath.find_last_of('\\');
  if (last == std::string::npos) return cPath;
  const std::string folder = cPath.substr(0, last);
  char buffer[MAX_PATH] = {};
  const DWORD length = GetShortPathNameA(folder.c_str(), buffer, MAX_PATH);
  // A folder the system cannot shorten (missing, or already short) stays as given.
  const std::string shorter =
      length > 0 && length < MAX_PATH ? std::string(buffer, length) : folder;
  // The remainder starts at the backslash, so no separator has to be added.
  return shorter + cPath.substr(last);
}

// Returns the position, counted from 1, of the nth occurrence of the character: the second 'a' in
// "banana" is at 4. The result is 0 when there are fewer occurrences or n is below 1.
int FINDCHAR(const std::string& cText, char cChar, int n) {
  int seen = 0;
  for (size_t i = 0; i < cText.size(); ++i) {
    if (cText[i] == cChar && ++seen == n) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace base
