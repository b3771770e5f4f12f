#include "migration/disk_full.h"

#include <string>

#include "migration/migration_state.h"
#include "xbase/file_error.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// The system's code for a disk full at the end of a file, beside the usual one.
constexpr int kOsHandleDiskFull = 39;

// A write, or the making of a file, that the system refused, whatever its code: a full disk is
// not always told as such (some systems answer a write past the room with another code).
bool FailedWrite(const xb::Error& error) {
  return error.os_code != 0 &&
         (error.gen_code == xb::GenCode::Write || error.gen_code == xb::GenCode::Create);
}

}  // namespace

bool IsDiskFull(int os_code) { return os_code == xb::kOsDiskFull || os_code == kOsHandleDiskFull; }

void StopWhenCopyFailedWriting(const std::string& source, const std::string& target) {
  const int code = xb::LastOsError();
  if (IsDiskFull(code)) throw DiskFull{target, code};
  xb::FileHandle readable;
  if (code != 0 && readable.Open(source, {.access = xb::FileAccess::kRead}).ok()) {
    throw DiskFull{target, code};
  }
}

DiskFullStop::DiskFullStop()
    : layer_([this](xb::Error& error) -> xb::ErrorAnswer {
        if (stopped_) return xb::ErrorAnswer::Substitute(xb::Value(false));
        // A damaged page found after a write that had no room is the same full disk.
        const bool full = IsDiskFull(error.os_code) || IsDiskFull(xb::LastOsError());
        if (full || FailedWrite(error)) {
          stopped_ = true;
          throw DiskFull{error.file_name,
                         full && !IsDiskFull(error.os_code) ? xb::LastOsError() : error.os_code};
        }
        return layer_.Below(error);
      }) {}

std::string DiskFullMessage(const DiskFull& full) {
  const std::string company = xb::AllTrim(State().current_company);
  const std::string stopped = ".\n\r\n\rLa actualización se ha detenido" +
                              (company.empty() ? std::string() : " en la empresa " + company) +
                              " y no se ha marcado la instalación como actualizada. ";
  if (IsDiskFull(full.os_code)) {
    return "El disco de la instalación destino está lleno: no se ha podido escribir " + full.file +
           stopped + "Libere espacio en el disco y repita el proceso.";
  }
  const std::string code = full.os_code == 0
                               ? std::string()
                               : " (error " + std::to_string(full.os_code) + " del sistema)";
  return "No se ha podido escribir " + full.file + code + stopped +
         "Compruebe que el disco de la instalación destino tenga espacio libre y que ningún otro "
         "programa use el fichero, y repita el proceso.";
}

}  // namespace migration
