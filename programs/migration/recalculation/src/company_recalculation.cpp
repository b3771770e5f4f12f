// The clamps the document walks recorded, and the closing message's line about them.
#include <string>

#include "migration/recalculation.h"
#include "type_walk.h"

namespace migration {

const valuation::ClampLog& RecalculationClamps() { return recalculation::WalkClamps(); }
void ForgetRecalculationClamps() { recalculation::WalkClamps().Clear(); }

std::string ClampedDocumentsNotice() {
  const size_t count = recalculation::WalkClamps().DocumentCount();
  if (count == 0) return "";
  return "Documentos con totales que no caben en su campo (guardados con el mayor valor "
         "posible): " +
         std::to_string(count);
}

}  // namespace migration
