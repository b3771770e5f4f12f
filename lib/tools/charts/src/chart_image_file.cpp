/*
 * Saves a chart's picture to a file in the format named by its extension. FICHEROEX asks for the
 * file, remembers its folder, turns away unsupported extensions and reports the outcome;
 * SAVEBMPTOFILE does the writing and can also be called by name through the registry. BMP is
 * written directly, while the other formats pass through a temporary BMP that FreeImage
 * re-encodes.
 */
#include "tools/chart_image_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "base/config_paths.h"
#include "base/file_dialogs.h"
#include "controls/message_box.h"
#include "kit/common_dialogs.h"
#include "kit/gdi_object.h"
#include "tools/chart_output.h"
#include "tools/tgraph.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"

namespace tools {
namespace {

constexpr const char* kChartSaveKey = "graficos.saveto.bmp";

// Lower-case extension without its dot: "Foto.JPG" gives "jpg". A dot before the last separator
// belongs to a folder, so "C:\a.b\foto" gives an empty string.
std::string ChartImageExtension(const std::string& cFile) {
  const size_t slash = cFile.find_last_of("\\/:");
  const size_t dot = cFile.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = cFile.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// Keeps the trailing separator, so "C:\img\a.png" gives "C:\img\"; a bare file name gives an empty
// string.
std::string ChartImageFolderOf(const std::string& cFile) {
  const size_t slash = cFile.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : cFile.substr(0, slash + 1);
}

// The handle arrives as a number, and a double can't be cast straight to a handle, hence the step
// through an integer.
bool SaveBmpToFileByName(double hBitmap, std::string cFile) {
  return SAVEBMPTOFILE(reinterpret_cast<HBITMAP>(static_cast<intptr_t>(hBitmap)), cFile);
}

}  // namespace

// Anything unrecognised counts as BMP, so "foto.jpeg" passed straight to SAVEBMPTOFILE is written
// as a bitmap; FICHEROEX refuses such names beforehand.
kit::ImageFormat ImageFormatOfFile(const std::string& cFile) {
  const std::string ext = ChartImageExtension(cFile);
  if (ext == "jpg") return kit::ImageFormat::Jpeg;
  if (ext == "tif") return kit::ImageFormat::Tiff;
  if (ext == "png") return kit::ImageFormat::Png;
  return kit::ImageFormat::Bmp;
}

bool IsChartImageExtension(const std::string& cFile) {
  const std::string ext = ChartImageExtension(cFile);
  return ext == "bmp" || ext == "jpg" || ext == "png" || ext == "tif";
}

bool SAVEBMPTOFILE(HBITMAP hBitmap, const std::string& cFile) {
  if (!hBitmap || cFile.empty()) return false;
  const kit::ImageFormat format = ImageFormatOfFile(cFile);
  if (format == kit::ImageFormat::Bmp) return WriteBitmapFile(hBitmap, cFile);
  // The library takes the bitmap's device-independent form: written as a 24-bit DIB file in the
  // temporary folder, read by the library and encoded in the format asked for.
  std::string staged;
  if (!xb::CreateTempFile(xb::TempFolder(), "Bmp", ".bmp", &staged)) return false;
  bool saved = false;
  if (WriteBitmapFile(hBitmap, staged)) {
    if (std::optional<kit::FreeImage> library = kit::FreeImage::Open()) {
      const kit::FreeImage::Image image = library->Load(kit::ImageFormat::Bmp, staged);
      saved = image && library->Save(format, image, cFile);
    }
  }
  (void)xb::EraseFile(staged);
  // Reached whether or not the encoding worked, so the temporary file is erased either way.
  // Success needs both the library's answer and the file on disk.
  return saved && xb::FileExists(cFile);
}

bool FICHEROEX(TGraph& oGraph) {
  // Taken before the dialog opens, so the file shows the chart as it was when the command started.
  const kit::OwnedBitmap hBmp = oGraph.Image();
  std::string folder = base::CGETCONFIGPATH(kChartSaveKey);
  if (folder.empty()) folder = base::kComputerFolder;
  kit::FileDialogRequest request;
  request.hOwner = oGraph.hWnd;
  request.cFilter = "Imágenes (*.bmp *.jpg *.png *.tif ) | *.bmp;*.jpg;*.png;*.tif";
  request.cTitle = "Selecciona fichero";
  request.cInitialDir = folder;
  request.lSave = true;
  const std::optional<std::string> file = kit::AskFile(request);
  bool written = false;
  if (!file || file->empty()) {
    controls::MSGALERT("Operación cancelada", "Atención");
  } else {
    // Remembered before the extension is checked, so even a refused file sets the starting folder
    // for next time.
    base::SETCONFIGPATH(kChartSaveKey, ChartImageFolderOf(*file));
    if (!IsChartImageExtension(*file)) {
      controls::MSGSTOP("Formato no soportado", "Atención");
    } else if (hBmp && SAVEBMPTOFILE(hBmp, *file)) {
      written = true;
      controls::MSGINFO("Operación realizada", "Atención");
    } else {
      controls::MSGSTOP("No se ha podido guardar la imagen en " + *file, "Atención");
    }
  }
  return written;
}

void RegisterChartImageFunctions(xb::FunctionRegistry& registry) {
  registry.Add("SAVEBMPTOFILE", &SaveBmpToFileByName);
}

}  // namespace tools
