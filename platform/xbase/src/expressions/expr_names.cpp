// Code nodes for names bound at run time: fields of work areas (by slot, resolved once per area
// and kept while the areas' stamp holds), aliases, memory variables.
#include <utility>

#include "expr_code.h"
#include "xbase/area_binding.h"
#include "xbase/error.h"

namespace xb {
namespace {

// The slot of one field name in an area, kept while the area and the areas' stamp stay the same.
class SlotCache {
 public:
  int Slot(const WorkAreas& areas, int area, std::string_view name) const {
    const uint64_t stamp = areas.Stamp();
    if (area != area_ || stamp != stamp_) {
      slot_ = areas.FieldSlot(area, name);
      area_ = area;
      stamp_ = stamp;
    }
    return slot_;
  }

 private:
  mutable int area_ = -1;
  mutable int slot_ = -1;
  mutable uint64_t stamp_ = 0;
};

// The area of one alias, kept while the areas' stamp stays the same.
class AliasCache {
 public:
  int Area(const WorkAreas& areas, std::string_view alias) const {
    const uint64_t stamp = areas.Stamp();
    if (!valid_ || stamp != stamp_) {
      area_ = areas.AreaOfAlias(alias);
      stamp_ = stamp;
      valid_ = true;
    }
    return area_;
  }

 private:
  mutable bool valid_ = false;
  mutable int area_ = 0;
  mutable uint64_t stamp_ = 0;
};

Value NoVariable(const std::string& name) {
  return RaiseBaseError(GenCode::NoVariable, 1003, name);
}

Value NoAlias(const std::string& alias) { return RaiseBaseError(GenCode::NoAlias, 1002, alias); }

// Assigns the memory variable, creating it when missing (as xBase assigns an undeclared name).
Value AssignVariable(Frame& frame, const std::string& name, const std::string& upper, Value value) {
  Variables* variables = frame.names->variables;
  if (variables == nullptr) return NoVariable(upper);
  Value* variable = variables->Find(name);
  (variable != nullptr ? *variable : variables->Create(name)) = value;
  return value;
}

// The area an alias expression names: a text alias (blanks around it ignored) or an area number;
// 0 when there is none.
int AreaOfValue(WorkAreas& areas, const Value& alias) {
  if (alias.IsNumber()) {
    double number = alias.AsNumber();
    return number >= 1 && number <= 65535 ? static_cast<int>(number) : 0;
  }
  if (!alias.IsText()) return 0;
  std::string_view text = alias.AsText();
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return areas.AreaOfAlias(text);
}

std::string AliasText(const Value& alias) {
  if (alias.IsText()) return UpperName(alias.AsText());
  if (alias.IsNumber()) return std::to_string(static_cast<int64_t>(alias.AsNumber()));
  return std::string(1, alias.TypeLetter());
}

// A bare name: a field of the current area when it has one, else a memory variable. Assignment
// goes to the memory variable (created when missing), as xBase assigns undeclared names.
class Name final : public TargetCode {
 public:
  explicit Name(std::string name) : name_(std::move(name)), upper_(UpperName(name_)) {}

  Value Eval(Frame& frame) const override {
    if (WorkAreas* areas = frame.names->areas) {
      const int area = areas->CurrentArea();
      if (area != 0) {
        const int slot = slot_.Slot(*areas, area, name_);
        if (slot >= 0) return areas->GetField(area, slot);
      }
    }
    if (Variables* variables = frame.names->variables) {
      if (Value* variable = variables->Find(name_)) return *variable;
    }
    return NoVariable(upper_);
  }
  Value Store(Frame& frame, Value value) const override {
    return AssignVariable(frame, name_, upper_, std::move(value));
  }
  Value Update(Frame& frame, const Change& change, bool answer_old) const override {
    Value old = Eval(frame);
    Value now = Store(frame, change.Apply(old));
    return answer_old ? old : now;
  }

 private:
  std::string name_;
  std::string upper_;
  SlotCache slot_;
};

// M->name, MEMVAR->name.
class Variable final : public TargetCode {
 public:
  explicit Variable(std::string name) : name_(std::move(name)), upper_(UpperName(name_)) {}

  Value Eval(Frame& frame) const override {
    if (Value* variable = Find(frame)) return *variable;
    return NoVariable(upper_);
  }
  Value Store(Frame& frame, Value value) const override {
    return AssignVariable(frame, name_, upper_, std::move(value));
  }
  Value Update(Frame& frame, const Change& change, bool answer_old) const override {
    Value* variable = Find(frame);
    if (variable == nullptr) return NoVariable(upper_);
    Value old = *variable;
    Value now = change.Apply(old);
    // The change may have run code that redefined variables: look the variable up again.
    if ((variable = Find(frame)) == nullptr) return NoVariable(upper_);
    *variable = now;
    return answer_old ? old : now;
  }

 private:
  Value* Find(Frame& frame) const {
    Variables* variables = frame.names->variables;
    return variables != nullptr ? variables->Find(name_) : nullptr;
  }

  std::string name_;
  std::string upper_;
};

// The base of the field nodes: finds the area, then the field's slot in it; a missing alias or
// field raises its error (whose substitute the node answers).
class FieldBase : public TargetCode {
 public:
  explicit FieldBase(std::string name) : name_(std::move(name)), upper_(UpperName(name_)) {}

  Value Eval(Frame& frame) const override {
    Value fault;
    int area = 0, slot = 0;
    if (!Locate(frame, area, slot, fault)) return fault;
    return frame.names->areas->GetField(area, slot);
  }
  Value Store(Frame& frame, Value value) const override {
    Value fault;
    int area = 0, slot = 0;
    if (!Locate(frame, area, slot, fault)) return fault;
    frame.names->areas->PutField(area, slot, value);
    return value;
  }
  Value Update(Frame& frame, const Change& change, bool answer_old) const override {
    Value fault;
    int area = 0, slot = 0;
    if (!Locate(frame, area, slot, fault)) return fault;
    WorkAreas& areas = *frame.names->areas;
    Value old = areas.GetField(area, slot);
    Value now = change.Apply(old);
    areas.PutField(area, slot, now);
    return answer_old ? old : now;
  }

 protected:
  // The area the field is read in: 0 after raising the alias error (`fault` is its substitute).
  virtual int Area(Frame& frame, WorkAreas& areas, Value& fault) const = 0;
  const std::string& UpperFieldName() const { return upper_; }

 private:
  bool Locate(Frame& frame, int& area, int& slot, Value& fault) const {
    WorkAreas* areas = frame.names->areas;
    if (areas == nullptr) {
      fault = NoVariable(upper_);
      return false;
    }
    area = Area(frame, *areas, fault);
    if (area == 0) return false;
    slot = slot_.Slot(*areas, area, name_);
    if (slot < 0) {
      fault = NoVariable(upper_);
      return false;
    }
    return true;
  }

  std::string name_;
  std::string upper_;
  SlotCache slot_;
};

// FIELD->name (alias empty: the current area) and alias->name.
class Field final : public FieldBase {
 public:
  Field(std::string alias, std::string name)
      : FieldBase(std::move(name)), alias_(std::move(alias)), upper_alias_(UpperName(alias_)) {}

 protected:
  int Area(Frame&, WorkAreas& areas, Value& fault) const override {
    if (alias_.empty()) {
      int area = areas.CurrentArea();
      if (area == 0) fault = NoVariable(UpperFieldName());
      return area;
    }
    int area = alias_area_.Area(areas, alias_);
    if (area == 0) fault = NoAlias(upper_alias_);
    return area;
  }

 private:
  std::string alias_;
  std::string upper_alias_;
  AliasCache alias_area_;
};

// (expr)->name: the alias (or area number) is computed on every evaluation.
class DynamicField final : public FieldBase {
 public:
  DynamicField(CodePtr alias, std::string name)
      : FieldBase(std::move(name)), alias_(std::move(alias)) {}

 protected:
  int Area(Frame& frame, WorkAreas& areas, Value& fault) const override {
    Value alias = alias_->Eval(frame);
    int area = AreaOfValue(areas, alias);
    if (area == 0) fault = NoAlias(AliasText(alias));
    return area;
  }

 private:
  CodePtr alias_;
};

// alias->(expr): the expression evaluated with the alias's area selected, then back.
class InArea final : public Code {
 public:
  InArea(std::string alias, CodePtr expression)
      : alias_(std::move(alias)),
        upper_alias_(UpperName(alias_)),
        expression_(std::move(expression)) {}
  Value Eval(Frame& frame) const override {
    WorkAreas* areas = frame.names->areas;
    const int area = areas != nullptr ? alias_area_.Area(*areas, alias_) : 0;
    if (area == 0) return NoAlias(upper_alias_);
    const AreaSelection selection(area, *areas);
    return expression_->Eval(frame);
  }

 private:
  std::string alias_;
  std::string upper_alias_;
  AliasCache alias_area_;
  CodePtr expression_;
};

// (alias)->(expr).
class InDynamicArea final : public Code {
 public:
  InDynamicArea(CodePtr alias, CodePtr expression)
      : alias_(std::move(alias)), expression_(std::move(expression)) {}
  Value Eval(Frame& frame) const override {
    Value alias = alias_->Eval(frame);
    WorkAreas* areas = frame.names->areas;
    const int area = areas != nullptr ? AreaOfValue(*areas, alias) : 0;
    if (area == 0) return NoAlias(AliasText(alias));
    const AreaSelection selection(area, *areas);
    return expression_->Eval(frame);
  }

 private:
  CodePtr alias_;
  CodePtr expression_;
};

}  // namespace

TargetPtr MakeName(std::string name) { return std::make_unique<Name>(std::move(name)); }

TargetPtr MakeVariable(std::string name) { return std::make_unique<Variable>(std::move(name)); }

TargetPtr MakeField(std::string alias, std::string name) {
  return std::make_unique<Field>(std::move(alias), std::move(name));
}

TargetPtr MakeDynamicField(CodePtr alias, std::string name) {
  return std::make_unique<DynamicField>(std::move(alias), std::move(name));
}

CodePtr MakeInArea(std::string alias, CodePtr expression) {
  return std::make_unique<InArea>(std::move(alias), std::move(expression));
}

CodePtr MakeInDynamicArea(CodePtr alias, CodePtr expression) {
  return std::make_unique<InDynamicArea>(std::move(alias), std::move(expression));
}

}  // namespace xb
