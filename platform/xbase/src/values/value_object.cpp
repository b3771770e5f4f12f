// xb::Object: what an object answers for a member or method it does not have.
#include "xbase/error.h"
#include "xbase/value.h"

namespace xb {

Value Object::GetMember(std::string_view name) {
  return RaiseBaseError(GenCode::NoMethod, 1004, name);
}

Value Object::SetMember(std::string_view name, const Value& value) {
  return RaiseBaseError(GenCode::NoVarMethod, 1005, "_" + std::string(name), {value});
}

Value Object::CallMethod(std::string_view name, std::span<const Value> args) {
  return RaiseBaseError(GenCode::NoMethod, 1004, name,
                        std::vector<Value>(args.begin(), args.end()));
}

}  // namespace xb
