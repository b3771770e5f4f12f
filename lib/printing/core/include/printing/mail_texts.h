// The texts of mailed PDF documents: what a mail service's Simple MAPI result means, the
// recipients of a ";"-separated text and the name of a document's PDF file.
#pragma once

#include <string>

#include "xbase/value.h"

namespace printing {

// The text of a Simple MAPI result code 1 to 26 ("" for 7, success, and for any other code).
std::string CERRORCODE(int nCode);
// What a mail service's result tells the user: a negative one, that the service is missing
// (nothing was sent); otherwise the MAPI text ("" for success).
std::string MailResultText(int nResult);

// The recipients of cText cut at every cSeparator, each {trimmed address, "", 1} (kind 1: to).
// A trailing blank after the last separator gives one empty address; an empty text none.
xb::Array SPLITDEST(const std::string& cText, const std::string& cSeparator);

// cName with every character a file name cannot hold ("/", "\", "?", "<", ">", ":", "*", "|",
// the double quote and the control characters) replaced by "_".
std::string QuitaIlegal(const std::string& cName);

// The PDF file of a mailed document: the temporary folder (one trailing backslash dropped), "\",
// the cleaned name and ".pdf".
std::string MailedPdfPath(const std::string& cTempFolder, const std::string& cName);

}  // namespace printing
