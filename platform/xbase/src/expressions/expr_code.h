// The compiled form of an expression: a tree of code nodes, each evaluating itself against a
// frame (the running block's parameters and the binding). Internal to the expression compiler.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "xbase/expression.h"
#include "xbase/expression_lexer.h"
#include "xbase/expression_syntax.h"
#include "xbase/value.h"

namespace xb {

// The binding with its defaults filled in, as a compiled program keeps it.
struct BoundNames {
  WorkAreas* areas = nullptr;
  Variables* variables = nullptr;
  const FunctionRegistry* functions = nullptr;

  Binding AsBinding() const { return Binding{areas, variables, functions}; }
};

// What one evaluation sees: the slots of the parameters (those of the enclosing blocks first,
// then the running block's own) and the binding.
struct Frame {
  Value* slots = nullptr;
  const BoundNames* names = nullptr;
};

class Code {
 public:
  virtual ~Code() = default;
  virtual Value Eval(Frame& frame) const = 0;
};
using CodePtr = std::unique_ptr<Code>;

// How a compound assignment or ++/-- changes the value it reads.
class Change {
 public:
  virtual Value Apply(const Value& old) const = 0;

 protected:
  ~Change() = default;
};

// A node that can also be assigned: a parameter, memory variable, field, element or member.
class TargetCode : public Code {
 public:
  // Stores the value and answers it.
  virtual Value Store(Frame& frame, Value value) const = 0;
  // Reads the current value once, stores change(old) and answers the new value, or the old one
  // when `answer_old` (postfix ++/--).
  virtual Value Update(Frame& frame, const Change& change, bool answer_old) const = 0;
};
using TargetPtr = std::unique_ptr<TargetCode>;

// The compiled text: its body, how many slots it needs and what it is bound to.
class CompiledProgram {
 public:
  std::string text;
  BoundNames names;
  size_t captured = 0;         // slots taken from the enclosing blocks
  size_t params = 0;           // the block's own parameters
  bool block_literal = false;  // the text was a block literal: its value is the block itself
  std::vector<CodePtr> body;   // evaluated in turn; the last answers (none: NIL)
};

// The argument values of one call: held inline for the common small counts, so that a call
// allocates nothing of its own.
class ArgValues {
 public:
  ArgValues(const std::vector<CodePtr>& args, Frame& frame);
  std::span<const Value> Span() const { return {data_, count_}; }

 private:
  static constexpr size_t kInline = 6;
  Value inline_[kInline];
  std::vector<Value> heap_;
  Value* data_;
  size_t count_;
};

// ---- Node factories, by file. ----

// expr_nodes.cpp: constants, lists, arrays and block literals, parameters.
CodePtr MakeConstant(Value value);
CodePtr MakeList(std::vector<CodePtr> items);
CodePtr MakeArrayLiteral(std::vector<CodePtr> elements);
CodePtr MakeBlockLiteral(std::shared_ptr<const CompiledProgram> program);
TargetPtr MakeParam(size_t slot);

// expr_names.cpp: names resolved through the work areas and the memory variables.
TargetPtr MakeName(std::string name);      // a field of the current area, else a variable
TargetPtr MakeVariable(std::string name);  // M->name, MEMVAR->name
TargetPtr MakeField(std::string alias, std::string name);  // alias "" : FIELD->name
TargetPtr MakeDynamicField(CodePtr alias, std::string name);
CodePtr MakeInArea(std::string alias, CodePtr expression);
CodePtr MakeInDynamicArea(CodePtr alias, CodePtr expression);

// expr_operators.cpp: operators.
CodePtr MakeUnary(Tok op, CodePtr operand);
CodePtr MakeBinary(Tok op, CodePtr left, CodePtr right);
CodePtr MakeAssign(Tok op, TargetPtr target, CodePtr value);
CodePtr MakeIncDec(Tok op, bool postfix, TargetPtr target);
TargetPtr MakeIndex(CodePtr array, CodePtr index);
// The value of `left op right` for a binary operator other than .AND./.OR. (used by compound
// assignment too); type faults raise the operator's argument error.
Value ApplyBinary(Tok op, const Value& left, const Value& right);

// expr_calls.cpp: calls, objects, the compiler's own functions and run-time macros.
CodePtr MakeCall(std::string name, const FunctionRegistry& registry, std::vector<CodePtr> args);
CodePtr MakeMethod(CodePtr object, std::string name, std::vector<CodePtr> args);
TargetPtr MakeMember(CodePtr object, std::string name);
CodePtr MakeIif(CodePtr condition, CodePtr then, CodePtr otherwise);
CodePtr MakeEval(std::vector<CodePtr> args);
CodePtr MakeType(CodePtr text);
CodePtr MakeMacro(CodePtr text);

// expr_compiler.cpp: the text to a program (macros expanded from the bound variables).
// Throws CompileError.
ParsedExpression ParseBound(std::string_view text, const BoundNames& names);
std::shared_ptr<const CompiledProgram> CompileParsed(const ParsedExpression& parsed,
                                                     const BoundNames& names);
std::shared_ptr<const CompiledProgram> CompileProgram(std::string_view text,
                                                      const BoundNames& names);
BoundNames FillDefaults(const Binding& binding);

// The aliases that name the current area's fields and the memory variables (upper case).
inline bool IsFieldAlias(std::string_view upper) { return upper == "FIELD" || upper == "_FIELD"; }
inline bool IsVariableAlias(std::string_view upper) { return upper == "M" || upper == "MEMVAR"; }

// Upper-case copy of an ASCII name (names of fields, variables and functions are ASCII).
std::string UpperName(std::string_view name);

}  // namespace xb
