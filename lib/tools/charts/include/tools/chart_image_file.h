// Saving a chart as an image file: the bitmap written in the format its file's extension names
// through the image library, and the chart window's "save as image" with its messages.
#pragma once

#include <windows.h>

#include <string>

#include "kit/free_image.h"
#include "xbase/registry_fwd.h"

namespace tools {

class TGraph;

// The format of a file name by its extension, compared in lower case: ".bmp" Bmp, ".jpg" Jpeg,
// ".tif" Tiff, ".png" Png, anything else Bmp.
kit::ImageFormat ImageFormatOfFile(const std::string& cFile);
// Whether the extension is one FICHEROEX accepts (bmp, jpg, png or tif, in any case).
bool IsChartImageExtension(const std::string& cFile);

// SAVEBMPTOFILE: writes the bitmap (the caller keeps it) to the file in the format of its
// extension through the image library; true when the file was written.
bool SAVEBMPTOFILE(HBITMAP hBitmap, const std::string& cFile);

// FICHEROEX: the chart painted into a bitmap of its size; a save dialog "Selecciona fichero"
// starting in the folder stored under "graficos.saveto.bmp" (else the computer's drives); no file:
// MSGALERT "Operación cancelada"; the chosen folder is stored; an extension other than bmp, jpg,
// png or tif: MSGSTOP "Formato no soportado"; else the file is written and MSGINFO "Operación
// realizada" (a write that failed says so with MSGSTOP instead). All titled "Atención". True when
// the file was written.
bool FICHEROEX(TGraph& oGraph);

// Registers SAVEBMPTOFILE (hBitmap as a number, file) for callers by name.
void RegisterChartImageFunctions(xb::FunctionRegistry& registry);

}  // namespace tools
