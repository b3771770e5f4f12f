// The expression compiler: the product's stored expressions (index keys, report columns and
// conditions, menu and dashboard actions) as text in, a compiled block out, evaluated many times.
//
//   xb::Binding binding{.areas = &work_areas, .variables = &memvars};
//   xb::CompiledBlockPtr key = xb::Compile("UPPER(NOMBRE)+DTOS(FECHA)", binding);
//   xb::Value k = key->Eval({});
//
// Names are resolved in this order: block parameters (at compile time, by position); a field of
// the current work area (resolved to its slot once and re-resolved only when the current area or
// the open tables change); a memory variable. An assignment to a bare name goes to a parameter or
// a memory variable (created when missing), never to a field: fields are assigned through
// FIELD->name or alias->name. Functions are called only through the function registry; the
// compiler's own are IIF/IF, EVAL, TYPE and the `&` macros. Errors go through the error handler
// (error.h): its substitute becomes the failing operation's result.
//
// A compiled block holds the Binding's pointers: they must outlive it. Blocks are not
// synchronised: one thread evaluates a block at a time (the programs' GUI thread).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/area_binding.h"
#include "xbase/expression_lexer.h"
#include "xbase/value.h"

namespace xb {

class FunctionRegistry;
struct ParsedExpression;
struct SyntaxNode;

// The memory variables (PRIVATE/PUBLIC-style) that stored expressions see, defined by the caller.
class Variables {
 public:
  virtual ~Variables() = default;
  // The variable of this name (any case), or nullptr when none is defined. The pointer is used at
  // once and not kept.
  virtual Value* Find(std::string_view name) = 0;
  // Assignment to a name no variable has: creates the variable (NIL) and answers it.
  virtual Value& Create(std::string_view name) = 0;
};

// A plain table of memory variables: names compare without regard to case.
class VariableTable : public Variables {
 public:
  Value* Find(std::string_view name) override;
  Value& Create(std::string_view name) override;
  // Defines (or replaces) a variable.
  void Set(std::string_view name, Value value);
  bool Remove(std::string_view name);
  void Clear() { variables_.clear(); }

 private:
  struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::map<std::string, Value, CaseInsensitiveLess> variables_;
};

// What a compiled expression is bound to. Members left null take the process-wide defaults
// (SetDefaultBinding) when the text is compiled; the registry defaults to Functions().
struct Binding {
  WorkAreas* areas = nullptr;      // none: every field reference is an unknown name
  Variables* variables = nullptr;  // none: no memory variables and no `&name` macros
  const FunctionRegistry* functions = nullptr;
};

// Sets the process-wide defaults (the table engine's areas, the program's variables) and answers
// the previous ones.
Binding SetDefaultBinding(const Binding& binding);
const Binding& DefaultBinding();

class CompiledProgram;

// A compiled block: the text's closure. A text that is one block literal ("{|a, b| a + b}")
// compiles to that block with its parameters; any other text to a block without parameters
// whose body is the text ("a, b" evaluates a, then answers b).
class CompiledBlock : public Block {
 public:
  CompiledBlock(std::shared_ptr<const CompiledProgram> program, Array captured);
  ~CompiledBlock() override;
  // Runs the block (missing parameters are NIL, extra arguments are ignored). Nested evaluation
  // (blocks calling blocks, macros) is bounded: too deep a chain raises the limit error.
  Value Eval(std::span<const Value> args) override;
  Value Eval() { return Eval(std::span<const Value>()); }
  // The text compiled, after macro expansion.
  const std::string& Text() const;
  int ParamCount() const;
  // True when the text was one block literal: as a value (a macro's, TYPE's) it is this block.
  bool IsBlockLiteral() const;

 private:
  std::shared_ptr<const CompiledProgram> program_;
  Array captured_;  // values of the enclosing blocks' parameters, for a nested block literal
};
using CompiledBlockPtr = std::shared_ptr<CompiledBlock>;

// Compiles the text. A faulty text raises the syntax error through the handler (GenCode::Syntax,
// subsystem "BASE", sub-code 1449, description "Syntax error: " + the fault + " at position " + its
// 1-based column, operation = the text); a substitute answer gives a block that answers it.
// `&name` macros are expanded from the binding's variables before compiling.
CompiledBlockPtr Compile(std::string_view text, const Binding& binding = {});

// Compiles without raising: the block, or nullptr with the fault in `error`.
CompiledBlockPtr TryCompile(std::string_view text, const Binding& binding,
                            std::optional<CompileError>& error);

// A text parsed once for every use made of it (compiled, read for the names it reads, turned
// into a plan of record keys): the tree ParseExpression gives, or nullptr when the text holds a
// macro ("&": its expansion depends on the variables of the moment) or does not parse. Such a
// text is compiled from its text (TryCompile), which reports its fault.
std::shared_ptr<const ParsedExpression> ParseOnce(std::string_view text);

// Compiles a text ParseOnce parsed, as TryCompile compiles the text itself.
CompiledBlockPtr TryCompileParsed(const ParsedExpression& parsed, const Binding& binding,
                                  std::optional<CompileError>& error);

// The names an expression reads when nothing but they can change its value: the text holds only
// constants, operators, IIF, bare names and FIELD-> names, and calls of functions `functions`
// marks pure. The names come upper-cased, each once; the caller checks that each is a field of
// the area the text is evaluated in (a bare name that is none reads a memory variable). nullopt
// for anything else: other functions, other areas' fields, memory variables, macros, blocks,
// arrays, assignments, or a text that does not parse.
std::optional<std::vector<std::string>> NamesReadAlone(std::string_view text,
                                                       const FunctionRegistry& functions);
// The same for the tree of a text ParseOnce parsed.
std::optional<std::vector<std::string>> NamesReadAlone(const SyntaxNode& root,
                                                       const FunctionRegistry& functions);

// TYPE(): the type letter the text's value would have, without ever raising: "UE" when the text
// does not compile or its evaluation fails, "U" for a NIL value or a name, alias or function that
// does not exist, "UI" when it calls a registered function outside the standard set that TYPE may
// evaluate (or a method), else the letter of the evaluated value (C N D L M A B O).
std::string TypeOf(std::string_view text, const Binding& binding = {});

}  // namespace xb
