// Test support of the expression compiler: work areas over records in memory, a small object, a
// readable form of values and a fixture that binds them together.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/error.h"
#include "xbase/expression.h"
#include "xbase/registry.h"
#include "xbase/settings.h"
#include "xbase/value.h"

namespace xb::testing {

// Work areas over tables held in memory: each a list of field names and records of values.
class MemoryAreas : public WorkAreas {
 public:
  struct Table {
    std::string alias;
    std::vector<std::string> fields;
    std::vector<std::vector<Value>> records;
    size_t record = 0;  // 0-based current record
  };

  // Opens a table in the first free area, makes it current and answers its number.
  int Open(std::string alias, std::vector<std::string> fields,
           std::vector<std::vector<Value>> records = {}) {
    tables_.push_back({std::move(alias), std::move(fields), std::move(records), 0});
    ++stamp_;
    current_ = static_cast<int>(tables_.size());
    return current_;
  }
  // Closes the area: it keeps its number but has no alias and no fields.
  void Close(int area) {
    tables_.at(static_cast<size_t>(area) - 1) = Table{};
    ++stamp_;
  }
  Table& At(int area) { return tables_.at(static_cast<size_t>(area) - 1); }
  void Go(int area, size_t record) { At(area).record = record; }

  int CurrentArea() const override { return current_; }
  int SelectArea(int area) override {
    ++selections;
    int previous = current_;
    current_ = area;
    return previous;
  }
  int AreaOfAlias(std::string_view alias) const override {
    for (size_t i = 0; i < tables_.size(); ++i) {
      if (!tables_[i].alias.empty() && SameName(tables_[i].alias, alias, 0)) {
        return static_cast<int>(i + 1);
      }
    }
    return 0;
  }
  int FieldSlot(int area, std::string_view name) const override {
    ++slot_lookups;
    if (area < 1 || static_cast<size_t>(area) > tables_.size()) return -1;
    const Table& table = tables_[static_cast<size_t>(area) - 1];
    for (size_t i = 0; i < table.fields.size(); ++i) {
      if (SameName(table.fields[i], name, 10)) return static_cast<int>(i);
    }
    return -1;
  }
  Value GetField(int area, int slot) override {
    Table& table = At(area);
    return table.records.at(table.record).at(static_cast<size_t>(slot));
  }
  void PutField(int area, int slot, const Value& value) override {
    Table& table = At(area);
    table.records.at(table.record).at(static_cast<size_t>(slot)) = value;
  }
  uint64_t Stamp() const override { return stamp_; }

  mutable int slot_lookups = 0;
  int selections = 0;

 private:
  // Names compare without regard to case over their first `significant` characters (0: all).
  static bool SameName(std::string_view a, std::string_view b, size_t significant) {
    if (significant != 0) {
      a = a.substr(0, significant);
      b = b.substr(0, significant);
    }
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (std::toupper(static_cast<unsigned char>(a[i])) !=
          std::toupper(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  }

  std::vector<Table> tables_;
  int current_ = 0;
  uint64_t stamp_ = 1;
};

// An object with data members in a map and the methods "Sum" (of its numeric arguments), "Self"
// (itself) and those named in `accepted` (answer NIL); it records every method called.
class TestObject : public Object {
 public:
  std::string ClassName() const override { return "TTEST"; }
  Value GetMember(std::string_view name) override {
    auto found = members.find(Upper(name));
    if (found == members.end()) return Object::GetMember(name);
    return found->second;
  }
  Value SetMember(std::string_view name, const Value& value) override {
    auto found = members.find(Upper(name));
    if (found == members.end()) return Object::SetMember(name, value);
    found->second = value;
    return value;
  }
  Value CallMethod(std::string_view name, std::span<const Value> args) override {
    const std::string upper = Upper(name);
    calls.push_back(upper);
    if (upper == "SUM") {
      double sum = 0;
      for (const Value& arg : args) sum += arg.NumberOr(0);
      return Value(sum);
    }
    if (upper == "SELF") return Value(ObjectPtr(self.lock()));
    if (accepted.count(upper) != 0) return Value();
    return Object::CallMethod(name, args);
  }

  static std::shared_ptr<TestObject> Make() {
    auto object = std::make_shared<TestObject>();
    object->self = object;
    return object;
  }

  std::map<std::string, Value> members;
  std::set<std::string> accepted;
  std::vector<std::string> calls;
  std::weak_ptr<TestObject> self;

 private:
  static std::string Upper(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }
};

// A value in a short readable form: "abc" (text), 12.5 (number), .T., NIL, {1, "a"}, D2451545
// (a date by day number), B (block), O:TTEST (object).
inline std::string Show(const Value& value) {
  switch (value.type()) {
    case Value::Type::Nil:
      return "NIL";
    case Value::Type::Text:
      return '"' + value.AsText() + '"';
    case Value::Type::Memo:
      return "M\"" + value.AsText() + '"';
    case Value::Type::Number: {
      char buffer[64];
      auto end = std::to_chars(buffer, buffer + sizeof buffer, value.AsNumber()).ptr;
      return std::string(buffer, end);
    }
    case Value::Type::Date:
      return "D" + std::to_string(value.AsDate().DayNumber());
    case Value::Type::Logical:
      return value.AsLogical() ? ".T." : ".F.";
    case Value::Type::Array: {
      std::string out = "{";
      for (size_t i = 0; i < value.AsArray()->size(); ++i) {
        out += (i ? ", " : "") + Show((*value.AsArray())[i]);
      }
      return out + "}";
    }
    case Value::Type::Block:
      return "B";
    case Value::Type::Object:
      return "O:" + value.AsObject()->ClassName();
  }
  return "?";
}

// The errors raised while it lives, answered by substituting the values it is told (by generic
// code), or propagated.
class RecordingHandler {
 public:
  RecordingHandler()
      : previous_(SetErrorHandler([this](Error& error) -> ErrorAnswer {
          errors.push_back(error);
          auto found = substitutes.find(error.gen_code);
          if (found == substitutes.end()) return ErrorAnswer::Propagate();
          return ErrorAnswer::Substitute(found->second);
        })) {}
  ~RecordingHandler() { SetErrorHandler(std::move(previous_)); }
  RecordingHandler(const RecordingHandler&) = delete;
  RecordingHandler& operator=(const RecordingHandler&) = delete;

  std::map<GenCode, Value> substitutes;
  std::vector<Error> errors;

 private:
  ErrorHandler previous_;
};

// Binds a registry (the runtime functions plus the fixture's own), memory areas and variables.
// Opens "Clientes" (area 1) with three records and "Facturas" (area 2); Clientes is current.
class ExpressionFixture : public ::testing::Test {
 protected:
  ExpressionFixture() {
    RegisterRuntimeFunctions(functions);
    settings::SetExact(false);
    settings::SetCollationName("ESWIN");
    settings::SetDateFormat("dd-mm-yyyy");
    clientes =
        areas.Open("Clientes", {"CODIGO", "NOMBRE", "FECHA", "SALDO", "ACTIVO", "DESCRIPCIO"},
                   {{Value("C001"), Value("ana pérez  "), Value(Date::FromDayNumber(2455928)),
                     Value::Number(1250.5, 10, 2), Value(true), Value("primera")},
                    {Value("C002"), Value("Luis Ñúñez "), Value(Date::FromDayNumber(2455929)),
                     Value::Number(-3, 10, 2), Value(false), Value("segunda")},
                    {Value("C003"), Value("           "), Value(Date()), Value::Number(0, 10, 2),
                     Value(true), Value("")}});
    facturas = areas.Open("Facturas", {"NUMERO", "CODIGO", "TOTAL"},
                          {{Value::Number(7, 9, 0), Value("C002"), Value::Number(99.95, 12, 2)}});
    areas.SelectArea(clientes);
    areas.selections = 0;
  }

  Binding Bound() { return Binding{&areas, &variables, &functions}; }
  CompiledBlockPtr CompileText(std::string_view text) { return Compile(text, Bound()); }
  Value Run(std::string_view text) { return CompileText(text)->Eval(); }
  std::string ShowRun(std::string_view text) { return Show(Run(text)); }

  settings::Restorer restore_settings;
  FunctionRegistry functions;
  MemoryAreas areas;
  VariableTable variables;
  int clientes = 0;
  int facturas = 0;
};

// One row of a table of cases: a text and the Show() of its value.
struct EvalCase {
  const char* text;
  const char* shown;
};

}  // namespace xb::testing
