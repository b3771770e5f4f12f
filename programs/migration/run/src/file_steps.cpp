#include "migration/file_steps.h"

#include "migration/progress.h"
#include "migration/run_services.h"
#include "migration/run_tables.h"

namespace migration {

bool COPIAFICH(const std::string& from, const std::string& to) {
  const bool copied = Services().Copy(from, to);
  if (!copied) SkipStep(from, "no se ha podido copiar en " + to);
  LCAMBIAICO();
  return copied;
}

bool BORRAFICH(const std::string& file) {
  (void)Services().EraseFile(file);
  LCAMBIAICO();
  return true;
}

}  // namespace migration
