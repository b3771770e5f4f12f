// The work-area functions stored expressions call (index keys and FOR conditions among them):
// DELETED(), RECNO(), RECCOUNT()/LASTREC(), EOF(), BOF(), FOUND() of the current area.
#pragma once

#include <cstdint>

namespace xb {

class FunctionRegistry;

void RegisterWorkAreaFunctions(FunctionRegistry& registry);

// DELETED(): the delete flag of the record in the current area's buffer.
bool BufferedRecordDeleted();

// While it lives, RECNO() of work area `area` answers `recno`: index keys and FOR conditions of
// records other than the current one are evaluated with their own record number.
class ScopedRecNo {
 public:
  ScopedRecNo(int area, uint32_t recno);
  ~ScopedRecNo();
  ScopedRecNo(const ScopedRecNo&) = delete;
  ScopedRecNo& operator=(const ScopedRecNo&) = delete;

 private:
  int previous_area_;
  uint32_t previous_recno_;
};

}  // namespace xb
