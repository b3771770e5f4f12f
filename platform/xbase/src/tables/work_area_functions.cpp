// DELETED(), RECNO() and the other position functions over the current work area.
#include "work_area_functions.h"

#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace xb {
namespace {

// The record number RECNO() answers for one area instead of its position (0 area: none).
struct RecNoOverride {
  int area = 0;
  uint32_t recno = 0;
};
RecNoOverride override_;

double RecNoFn() {
  WorkArea& area = Areas().Current();
  return override_.area != 0 && area.number() == override_.area ? override_.recno : area.RecNo();
}
double RecCountFn() { return Areas().Current().RecCount(); }
bool EofFn() { return Areas().Current().Eof(); }
bool BofFn() { return Areas().Current().Bof(); }
bool FoundFn() { return Areas().Current().Found(); }

}  // namespace

ScopedRecNo::ScopedRecNo(int area, uint32_t recno)
    : previous_area_(override_.area), previous_recno_(override_.recno) {
  override_ = {area, recno};
}

ScopedRecNo::~ScopedRecNo() { override_ = {previous_area_, previous_recno_}; }

// The flag of the record in the buffer (the phantom record's buffer is blank), so that a FOR
// condition evaluated against another record's bytes sees that record's flag.
bool BufferedRecordDeleted() {
  WorkArea& area = Areas().Current();
  return area.Used() && !area.record_buffer().empty() && area.record_buffer()[0] == '*';
}

void RegisterWorkAreaFunctions(FunctionRegistry& registry) {
  registry.Add("DELETED", &BufferedRecordDeleted);
  registry.Add("RECNO", &RecNoFn);
  registry.Add("RECCOUNT", &RecCountFn);
  registry.Add("LASTREC", &RecCountFn);
  registry.Add("EOF", &EofFn);
  registry.Add("BOF", &BofFn);
  registry.Add("FOUND", &FoundFn);
}

}  // namespace xb
