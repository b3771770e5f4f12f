// Fuzz target of the expression compiler: any text must compile or be refused without a crash,
// a hang or a leak, and TYPE() must answer for it. Texts that cannot recurse (no EVAL, TYPE or
// macro) are also evaluated, over one record in memory, with every error substituted by NIL.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/error.h"
#include "xbase/error_layer.h"
#include "xbase/expression.h"
#include "xbase/registry.h"

namespace {

// One table (CODIGO, NOMBRE, SALDO, FECHA, ACTIVO) in area 1, alias "CLIENTES", one record.
class OneRecord : public xb::WorkAreas {
 public:
  int CurrentArea() const override { return current_; }
  int SelectArea(int area) override {
    const int previous = current_;
    current_ = area;
    return previous;
  }
  int AreaOfAlias(std::string_view alias) const override {
    return Upper(alias) == "CLIENTES" ? 1 : 0;
  }
  int FieldSlot(int area, std::string_view name) const override {
    if (area != 1) return -1;
    static constexpr std::string_view kNames[] = {"CODIGO", "NOMBRE", "SALDO", "FECHA", "ACTIVO"};
    const std::string upper = Upper(name.substr(0, 10));
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (upper == kNames[i]) return static_cast<int>(i);
    }
    return -1;
  }
  xb::Value GetField(int, int slot) override { return record_[static_cast<size_t>(slot)]; }
  void PutField(int, int slot, const xb::Value& value) override {
    record_[static_cast<size_t>(slot)] = value;
  }
  uint64_t Stamp() const override { return 1; }

 private:
  static std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }

  int current_ = 1;
  xb::Value record_[5] = {xb::Value("C001"), xb::Value("Ana"), xb::Value::Number(12.5, 10, 2),
                          xb::Value(xb::Date::FromDayNumber(2455928)), xb::Value(true)};
};

// Functions whose results stay small whatever their arguments.
const xb::FunctionRegistry& SafeFunctions() {
  static const xb::FunctionRegistry safe = [] {
    xb::FunctionRegistry all;
    xb::RegisterRuntimeFunctions(all);
    xb::FunctionRegistry chosen;
    for (std::string_view name :
         {"UPPER", "LOWER", "DTOS",    "STOD",    "DTOC",      "CTOD", "VAL",     "SUBSTR",
          "LEFT",  "RIGHT", "ALLTRIM", "TRIM",    "LTRIM",     "LEN",  "VALTYPE", "EMPTY",
          "ROUND", "INT",   "ABS",     "MAX",     "MIN",       "AT",   "CHR",     "ASC",
          "DAY",   "MONTH", "YEAR",    "DESCEND", "CVALTOCHAR"}) {
      if (const xb::Function* function = all.Find(name)) chosen.Register(name, *function);
    }
    return chosen;
  }();
  return safe;
}

bool MayRecurse(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find("EVAL") != std::string::npos || upper.find("TYPE") != std::string::npos ||
         upper.find('&') != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);

  OneRecord areas;
  xb::VariableTable variables;
  variables.Set("cMacro", xb::Value("Upper(NOMBRE) + 'x'"));
  variables.Set("nVar", xb::Value(3));
  variables.Set("aVar", xb::Value::ArrayOf({xb::Value(1), xb::Value("a")}));
  const xb::Binding binding{&areas, &variables, &SafeFunctions()};

  const xb::ErrorLayer quiet([](xb::Error&) { return xb::ErrorAnswer::Substitute(xb::Value()); });
  std::optional<xb::CompileError> fault;
  xb::CompiledBlockPtr block = xb::TryCompile(text, binding, fault);
  if (block != nullptr && !MayRecurse(text)) {
    try {
      block->Eval();
    } catch (const xb::ErrorException&) {
    } catch (const xb::BreakException&) {
    }
  }
  if (!MayRecurse(text)) xb::TypeOf(text, binding);
  return 0;
}
