// Mail through the system's mail interface (Simple MAPI of "mapi32.dll", reached through the
// kit's declared DLL calls), the texts of its results, and the small checks the error report's
// mail uses: a plausible address, a path in its short form.
#pragma once

#include <string>
#include <vector>

namespace base {

struct MapiAddress {
  std::string cName, cAddress;
};

// The arguments of MAPISENDMAIL.
struct MapiMailArgs {
  std::string cSubject, cNoteText, cMessageType, cDateReceived;
  bool lReceipt = false;     // ask for a receipt
  bool lShowDialog = false;  // let the user edit the message in the mail client's dialog
  MapiAddress aOriginator;
  std::vector<MapiAddress> aRecipients;  // the first as "to", every further one as "copy"
  std::vector<std::string> aFiles;       // attached by path
};

// MAPISENDMAIL: sends the message through MAPISendMail (with the mail client's logon dialog,
// owned by the active window): the MAPI result (0 success), -1 when "mapi32.dll" or its entry
// cannot be had.
int MAPISENDMAIL(const MapiMailArgs& args);
// MAPISENDDOCUMENTS: the mail client's new message with the files (paths separated by ";")
// attached, through MAPISendDocuments: the MAPI result, -1 as above.
int MAPISENDDOCUMENTS(const std::string& cFiles);
// GETERRORMAPI: the Spanish text of a MAPI result 1 to 25, else "".
std::string GETERRORMAPI(int nCode);
// EMAILVALIDO: true for an empty address or one with "@" and "."; otherwise the alert
// "Dirección de correo no válida" and false.
bool EMAILVALIDO(const std::string& cAddress);
// LFN2SFNEX: the path with every folder part in its short form, the last part kept.
std::string LFN2SFNEX(const std::string& cPath);
// FINDCHAR: the position (1-based) of the n-th occurrence of the character, 0 when fewer.
int FINDCHAR(const std::string& cText, char cChar, int n);

}  // namespace base
