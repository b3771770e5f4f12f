#include <string>

#include "base/call_frames.h"
#include "document_types.h"
#include "migration/progress.h"
#include "migration/recalculation.h"
#include "type_walk.h"

namespace migration {
namespace {

// The run's tables meter.
class TablesMeter : public recalculation::WalkMeter {
 public:
  void Set(double position, double total, const std::string& text) override {
    if (!text.empty()) text_ = text;
    Progress().SetTables(position, total, text_);
  }

 private:
  std::string text_;
};

}  // namespace

void RecalculateCompanyDocuments(const std::string& folder) {
  const base::CallFrame frame("RECALCULARDOCUMENTOS");
  const recalculation::CompanyScope scope(folder);
  TablesMeter meter;
  for (const recalculation::DocumentType& type : recalculation::DocumentTypes()) {
    recalculation::WalkType(type, scope, {}, meter);
  }
}

const valuation::ClampLog& RecalculationClamps() { return recalculation::WalkClamps(); }
void ForgetRecalculationClamps() { recalculation::WalkClamps().Clear(); }

std::string ClampedDocumentsNotice() {
  const size_t count = recalculation::WalkClamps().DocumentCount();
  if (count == 0) return "";
  return "Documentos con totales que no caben en su campo (guardados con el mayor valor posible): " +
         std::to_string(count);
}

}  // namespace migration
