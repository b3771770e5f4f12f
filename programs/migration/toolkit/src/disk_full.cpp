#include "migration/disk_full.h"

#include "migration/migration_state.h"
#include "xbase/file_error.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// The system's code for a disk full at the end of a file, beside the usual one.
constexpr int kOsHandleDiskFull = 39;

}  // namespace

bool IsDiskFull(int os_code) { return os_code == xb::kOsDiskFull || os_code == kOsHandleDiskFull; }

void StopWhenDiskFull(const std::string& target) {
  if (IsDiskFull(xb::LastOsError())) throw DiskFull{target};
}

DiskFullStop::DiskFullStop()
    : layer_([this](xb::Error& error) -> xb::ErrorAnswer {
        // A damaged page found after a write that had no room is the same full disk.
        if (IsDiskFull(error.os_code) || IsDiskFull(xb::LastOsError())) {
          if (!stopped_) {
            stopped_ = true;
            throw DiskFull{error.file_name};
          }
          return xb::ErrorAnswer::Substitute(xb::Value(false));
        }
        return layer_.Below(error);
      }) {}

std::string DiskFullMessage(const DiskFull& full) {
  const std::string company = xb::AllTrim(State().current_company);
  return "El disco de la instalación destino está lleno: no se ha podido escribir " + full.file +
         ".\n\r\n\rLa actualización se ha detenido" +
         (company.empty() ? std::string() : " en la empresa " + company) +
         " y no se ha marcado la instalación como actualizada. Libere espacio en el disco y "
         "repita el proceso.";
}

}  // namespace migration
