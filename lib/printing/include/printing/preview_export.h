// The preview's "save as PDF": asks for a file (starting in the folder used last), confirms an
// overwrite, remembers the folder and writes the printer's pages through the PDF writer.
#pragma once

#include "printing/printer.h"

namespace printing {

// The PDF file the user chose for the printer's pages: ".pdf" appended unless the name ends
// in a PDF extension (any case). Nothing without pages; "Proceso cancelado" when cancelled; an
// existing file is replaced only when the user says so. Answers whether a PDF was written.
bool EXPORTPDF(TPrinter& oPrinter);

}  // namespace printing
