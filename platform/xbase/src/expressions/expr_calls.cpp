// Code nodes for calls: functions through the registry, methods and members of objects, and the
// compiler's own IIF, EVAL, TYPE and run-time macros &(...).
#include <utility>

#include "expr_code.h"
#include "xbase/error.h"
#include "xbase/registry.h"

namespace xb {
namespace {

// A function by name; it is looked up when compiled and, when not registered then, again at
// each call (a program may register it later). Not registered at the call: undefined function.
class Call final : public Code {
 public:
  Call(std::string name, const FunctionRegistry& registry, std::vector<CodePtr> args)
      : name_(UpperName(name)),
        registry_(registry),
        function_(registry.Find(name_)),
        args_(std::move(args)) {}
  Value Eval(Frame& frame) const override {
    ArgValues args(args_, frame);
    if (function_ == nullptr) function_ = registry_.Find(name_);
    if (function_ == nullptr) return RaiseNoFunction(name_, args.Span());
    return (*function_)(args.Span());
  }

 private:
  std::string name_;
  const FunctionRegistry& registry_;
  mutable const Function* function_;
  std::vector<CodePtr> args_;
};

// object:Method(args).
class Method final : public Code {
 public:
  Method(CodePtr object, std::string name, std::vector<CodePtr> args)
      : object_(std::move(object)), name_(std::move(name)), args_(std::move(args)) {}
  Value Eval(Frame& frame) const override {
    Value object = object_->Eval(frame);
    ArgValues args(args_, frame);
    if (!object.IsObject()) {
      return RaiseBaseError(GenCode::NoMethod, 1004, name_, {object});
    }
    // Keep the object alive while its method runs, whatever the method does to its holders.
    ObjectPtr target = object.AsObject();
    return target->CallMethod(name_, args.Span());
  }

 private:
  CodePtr object_;
  std::string name_;
  std::vector<CodePtr> args_;
};

// object:member, also assigned (object:member := value).
class Member final : public TargetCode {
 public:
  Member(CodePtr object, std::string name) : object_(std::move(object)), name_(std::move(name)) {}
  Value Eval(Frame& frame) const override {
    Value object = object_->Eval(frame);
    if (!object.IsObject()) return Fault(GenCode::NoMethod, 1004, name_, object);
    ObjectPtr target = object.AsObject();
    return target->GetMember(name_);
  }
  Value Store(Frame& frame, Value value) const override {
    Value object = object_->Eval(frame);
    if (!object.IsObject()) return Fault(GenCode::NoVarMethod, 1005, "_" + name_, object);
    ObjectPtr target = object.AsObject();
    return target->SetMember(name_, value);
  }
  Value Update(Frame& frame, const Change& change, bool answer_old) const override {
    Value object = object_->Eval(frame);
    if (!object.IsObject()) return Fault(GenCode::NoMethod, 1004, name_, object);
    ObjectPtr target = object.AsObject();
    Value old = target->GetMember(name_);
    Value now = target->SetMember(name_, change.Apply(old));
    return answer_old ? old : now;
  }

 private:
  static Value Fault(GenCode code, int sub_code, std::string operation, const Value& object) {
    return RaiseBaseError(code, sub_code, operation, {object});
  }

  CodePtr object_;
  std::string name_;
};

// IIF(c, a, b) and IF(...): only the chosen branch runs.
class Iif final : public Code {
 public:
  Iif(CodePtr condition, CodePtr then, CodePtr otherwise)
      : condition_(std::move(condition)),
        then_(std::move(then)),
        otherwise_(std::move(otherwise)) {}
  Value Eval(Frame& frame) const override {
    Value condition = condition_->Eval(frame);
    if (!condition.IsLogical()) {
      return RaiseBaseError(GenCode::Argument, 1066, "conditional", {condition});
    }
    return (condition.AsLogical() ? then_ : otherwise_)->Eval(frame);
  }

 private:
  CodePtr condition_;
  CodePtr then_;
  CodePtr otherwise_;
};

// EVAL(block, args...).
class EvalCall final : public Code {
 public:
  explicit EvalCall(std::vector<CodePtr> args) : args_(std::move(args)) {}
  Value Eval(Frame& frame) const override {
    ArgValues args(args_, frame);
    std::span<const Value> all = args.Span();
    if (all.empty() || !all[0].IsBlock()) {
      return RaiseBaseError(GenCode::NoMethod, 1004, "EVAL",
                            std::vector<Value>(all.begin(), all.end()));
    }
    BlockPtr block = all[0].AsBlock();
    return block->Eval(all.subspan(1));
  }

 private:
  std::vector<CodePtr> args_;
};

// TYPE(text): never raises; see TypeOf.
class TypeCall final : public Code {
 public:
  explicit TypeCall(CodePtr text) : text_(std::move(text)) {}
  Value Eval(Frame& frame) const override {
    Value text = text_->Eval(frame);
    if (!text.IsText()) return Value("U");
    return Value(TypeOf(text.AsText(), frame.names->AsBinding()));
  }

 private:
  CodePtr text_;
};

// &(expr): the text the expression gives, compiled (the last one is kept) and evaluated; the
// value of a block literal's text is the block.
class Macro final : public Code {
 public:
  explicit Macro(CodePtr text) : text_(std::move(text)) {}
  Value Eval(Frame& frame) const override {
    Value text = text_->Eval(frame);
    if (!text.IsText()) return RaiseBaseError(GenCode::Argument, 1065, "&", {text});
    if (!compiled_ || last_text_ != text.AsText()) {
      compiled_ = Compile(text.AsText(), frame.names->AsBinding());
      last_text_ = text.AsText();
    }
    CompiledBlockPtr block = compiled_;  // alive even if the evaluation re-enters this node
    if (block->IsBlockLiteral()) return Value(BlockPtr(block));
    return block->Eval();
  }

 private:
  CodePtr text_;
  mutable std::string last_text_;
  mutable CompiledBlockPtr compiled_;
};

}  // namespace

CodePtr MakeCall(std::string name, const FunctionRegistry& registry, std::vector<CodePtr> args) {
  return std::make_unique<Call>(std::move(name), registry, std::move(args));
}

CodePtr MakeMethod(CodePtr object, std::string name, std::vector<CodePtr> args) {
  return std::make_unique<Method>(std::move(object), std::move(name), std::move(args));
}

TargetPtr MakeMember(CodePtr object, std::string name) {
  return std::make_unique<Member>(std::move(object), std::move(name));
}

CodePtr MakeIif(CodePtr condition, CodePtr then, CodePtr otherwise) {
  return std::make_unique<Iif>(std::move(condition), std::move(then), std::move(otherwise));
}

CodePtr MakeEval(std::vector<CodePtr> args) { return std::make_unique<EvalCall>(std::move(args)); }

CodePtr MakeType(CodePtr text) { return std::make_unique<TypeCall>(std::move(text)); }

CodePtr MakeMacro(CodePtr text) { return std::make_unique<Macro>(std::move(text)); }

}  // namespace xb
