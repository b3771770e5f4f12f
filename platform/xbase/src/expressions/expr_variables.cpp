// VariableTable: a plain table of memory variables, names without regard to case.
#include <utility>

#include "xbase/collation.h"
#include "xbase/expression.h"

namespace xb {

// A name that is a prefix of another sorts first, so "ab" comes before "ABC"; "Total" and "TOTAL"
// are each not less than the other and so name one variable.
bool VariableTable::CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const char ca = AsciiUpper(a[i]);
    const char cb = AsciiUpper(b[i]);
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

Value* VariableTable::Find(std::string_view name) {
  auto found = variables_.find(name);
  return found != variables_.end() ? &found->second : nullptr;
}

// An existing variable comes back with its value untouched; a new one keeps the spelling given
// here.
Value& VariableTable::Create(std::string_view name) {
  auto found = variables_.find(name);
  if (found != variables_.end()) return found->second;
  return variables_.emplace(std::string(name), Value()).first->second;
}

void VariableTable::Set(std::string_view name, Value value) { Create(name) = std::move(value); }

// Pointers and references that Find or Create gave for this variable dangle after the erase.
bool VariableTable::Remove(std::string_view name) {
  auto found = variables_.find(name);
  if (found == variables_.end()) return false;
  variables_.erase(found);
  return true;
}

}  // namespace xb
