// The function registry: names kept in upper case, found without regard to case.
#include "xbase/registry.h"

#include "xbase/collation.h"
#include "xbase/error.h"

namespace xb {
namespace {

// Function names are ASCII identifiers: their case is ASCII case.
const CollationTable& Ascii() { return CollationTable::Of(Collation::Bytes); }

std::string UpperName(std::string_view name) { return Ascii().Upper(name); }

}  // namespace

// Names that differ only in case are equivalent keys. Where one name is the start of the other,
// the shorter sorts first: "foo" and "FOOBAR" agree over 3 characters, then 3 < 6 decides. The
// unsigned comparison keeps the order independent of whether char is signed.
bool FunctionRegistry::CaseInsensitiveLess::operator()(std::string_view a,
                                                       std::string_view b) const {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  const CollationTable& ascii = Ascii();
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(ascii.ToUpper(a[i]));
    const auto cb = static_cast<unsigned char>(ascii.ToUpper(b[i]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

void FunctionRegistry::Register(std::string_view name, Function function) {
  // The origin and the pure mark belong to the function being replaced, so both go before the new
  // one is stored.
  if (auto origin = origins_.find(name); origin != origins_.end()) origins_.erase(origin);
  if (auto pure = pure_.find(name); pure != pure_.end()) pure_.erase(pure);
  ++generation_;
  auto found = functions_.find(name);
  if (found != functions_.end()) {
    found->second = std::move(function);  // in place: pointers from Find see the replacement
  } else {
    functions_.emplace(UpperName(name), std::move(function));
  }
}

void FunctionRegistry::Add(std::string_view name, Value (*fn)(std::span<const Value> args)) {
  Register(name, fn);
  // Must come after Register, which erases the origin stored under this name.
  origins_[std::string(name)] = reinterpret_cast<AnyFunction>(fn);
}

// A name that is not registered is ignored, and a later Register drops the mark, so mark a
// function after registering it.
void FunctionRegistry::MarkPure(std::string_view name) {
  if (Contains(name)) pure_.emplace(UpperName(name));
}

// Null for a function that came in through Register alone, as only Add records an origin.
FunctionRegistry::AnyFunction FunctionRegistry::OriginOf(std::string_view name) const {
  auto found = origins_.find(name);
  return found != origins_.end() ? found->second : nullptr;
}

const Function* FunctionRegistry::Find(std::string_view name) const {
  auto found = functions_.find(name);
  return found != functions_.end() ? &found->second : nullptr;
}

// For an unknown name the error handler may substitute a value, which then becomes the result of
// the call.
Value FunctionRegistry::Call(std::string_view name, std::span<const Value> args) const {
  if (const Function* function = Find(name)) return (*function)(args);
  return RaiseNoFunction(name, args);
}

std::vector<std::string> FunctionRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(functions_.size());
  for (const auto& entry : functions_) names.push_back(entry.first);
  return names;
}

FunctionRegistry& Functions() {
  static FunctionRegistry registry = [] {
    // Filled through a local object: calling Functions() from here would re-enter the
    // initialization of the static.
    FunctionRegistry filled;
    RegisterRuntimeFunctions(filled);
    return filled;
  }();
  return registry;
}

Value RaiseNoFunction(std::string_view name, std::span<const Value> args) {
  return RaiseBaseError(GenCode::NoFunction, 1001, UpperName(name),
                        std::vector<Value>(args.begin(), args.end()));
}

Value RaiseArgumentError(std::string_view name, std::span<const Value> args) {
  return RaiseBaseError(GenCode::Argument, 1099, UpperName(name),
                        std::vector<Value>(args.begin(), args.end()));
}

}  // namespace xb
