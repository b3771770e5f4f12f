// The compiler proper: the syntax tree of a text to code nodes, with block parameters resolved to
// slots and the compiler's own functions (IIF/IF, EVAL, TYPE) built in.
#include <charconv>
#include <utility>

#include "expr_code.h"
#include "xbase/expression_syntax.h"
#include "xbase/registry.h"

namespace xb {
namespace {

// Turns expression text into a CompiledProgram. CompileProgram parses through ParseBound, which
// expands `&name` macros from the bound variables, and hands the tree to a Compiler that serves
// that one compilation. Its Node recurses over the tree and builds code nodes bottom-up, using
// Target for what can be assigned and Call for calls. Nested blocks share scope_, so a parameter's
// slot counts from the outermost block. A number literal keeps the decimals it was written with:
// "12.50" has 5 characters and its point at index 2, giving 5 - 2 - 1 = 2.
Value NumberLiteral(const SyntaxNode& node) {
  const std::string& text = node.name;
  double number = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (fault != std::errc() || end != text.data() + text.size()) {
    throw CompileError("number out of range", node.position);
  }
  const size_t point = text.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  return Value::Number(number, Value::kNoWidth, decimals);
}

class Compiler {
 public:
  Compiler(const BoundNames& names, std::string_view source) : names_(names), source_(source) {}

  // A root that is a block becomes the program itself, parameters included, instead of a program
  // whose body yields a block.
  std::shared_ptr<CompiledProgram> Program(const SyntaxNode& root, std::string text) {
    if (root.kind == Syntax::kBlock) return Block(root, std::move(text));
    auto program = std::make_shared<CompiledProgram>();
    program->text = std::move(text);
    program->names = names_;
    program->body.push_back(Node(root));
    return program;
  }

 private:
  std::shared_ptr<CompiledProgram> Block(const SyntaxNode& block, std::string text) {
    auto program = std::make_shared<CompiledProgram>();
    program->text = std::move(text);
    program->names = names_;
    // Taken before the parameters are pushed, so it counts those of the enclosing blocks, and this
    // block's own slots start there. In `{|a| {|b| a + b}}` the outer block has captured 0 and `a`
    // in slot 0; the inner one has captured 1 and `b` in slot 1.
    program->captured = scope_.size();
    program->params = block.params.size();
    program->block_literal = true;
    for (const std::string& param : block.params) scope_.push_back(UpperName(param));
    for (const auto& kid : block.kids) program->body.push_back(Node(*kid));
    // Drops this block's parameters, so that a sibling block reuses the slots and code after the
    // block can't see the names.
    scope_.resize(program->captured);
    return program;
  }

  std::vector<CodePtr> Nodes(const SyntaxNode& node, size_t from = 0) {
    std::vector<CodePtr> codes;
    for (size_t i = from; i < node.kids.size(); ++i) codes.push_back(Node(*node.kids[i]));
    return codes;
  }

  // The slot of a block parameter (innermost first), or -1.
  int ParamSlot(std::string_view name) const {
    const std::string upper = UpperName(name);
    // Searching from the end lets an inner parameter hide an outer one of the same name; testing
    // before the decrement stops the unsigned index from wrapping.
    for (size_t i = scope_.size(); i-- > 0;) {
      if (scope_[i] == upper) return static_cast<int>(i);
    }
    return -1;
  }

  TargetPtr Target(const SyntaxNode& node) {
    switch (node.kind) {
      case Syntax::kName: {
        // The scope is asked first, so a block parameter hides a field or variable of the same
        // name.
        const int slot = ParamSlot(node.name);
        if (slot >= 0) return MakeParam(static_cast<size_t>(slot));
        return MakeName(node.name);
      }
      case Syntax::kAliasField: {
        const std::string alias = UpperName(node.name);
        if (IsFieldAlias(alias)) return MakeField("", node.member);
        if (IsVariableAlias(alias)) return MakeVariable(node.member);
        return MakeField(node.name, node.member);
      }
      case Syntax::kDynAliasField:
        return MakeDynamicField(Node(*node.kids[0]), node.member);
      case Syntax::kIndex:
        return MakeIndex(Node(*node.kids[0]), Node(*node.kids[1]));
      case Syntax::kMember:
        return MakeMember(Node(*node.kids[0]), node.member);
      default:
        // Node sends only the kinds above, but the left side of an assignment or of ++/-- arrives
        // unchecked and is refused here.
        throw CompileError("not assignable", node.position);
    }
  }

  CodePtr Call(const SyntaxNode& node) {
    const std::string name = UpperName(node.name);
    const size_t count = node.kids.size();
    // The built-ins are matched before the function registry, so a registered function of the same
    // name is not reached by a call.
    if (name == "IIF" || name == "IF") {
      if (count < 2 || count > 3)
        throw CompileError(name + " needs 2 or 3 arguments", node.position);
      return MakeIif(Node(*node.kids[0]), Node(*node.kids[1]),
                     count == 3 ? Node(*node.kids[2]) : MakeConstant(Value()));
    }
    if (name == "EVAL") {
      if (count < 1) throw CompileError("EVAL needs a block", node.position);
      return MakeEval(Nodes(node));
    }
    if (name == "TYPE") {
      if (count != 1) throw CompileError("TYPE needs 1 argument", node.position);
      return MakeType(Node(*node.kids[0]));
    }
    return MakeCall(node.name, *names_.functions, Nodes(node));
  }

  CodePtr Node(const SyntaxNode& node) {
    switch (node.kind) {
      case Syntax::kNil:
        return MakeConstant(Value());
      case Syntax::kNumber:
        return MakeConstant(NumberLiteral(node));
      case Syntax::kText:
        return MakeConstant(Value(node.name));
      case Syntax::kLogical:
        return MakeConstant(Value(node.flag));
      case Syntax::kArray:
        return MakeArrayLiteral(Nodes(node));
      case Syntax::kBlock:
        // Node positions index the expanded text, with the end exclusive: in `x + {|a| a}` the
        // block runs from 4 to 11, so its text is the 7 characters `{|a| a}`.
        return MakeBlockLiteral(
            Block(node, std::string(source_.substr(node.position, node.end - node.position))));
      case Syntax::kName:
      case Syntax::kAliasField:
      case Syntax::kDynAliasField:
      case Syntax::kIndex:
      case Syntax::kMember:
        return Target(node);
      case Syntax::kAliasExpr: {
        const std::string alias = UpperName(node.name);
        if (IsFieldAlias(alias) || IsVariableAlias(alias)) {
          throw CompileError(alias + "-> takes a name, not an expression", node.position);
        }
        return MakeInArea(node.name, Node(*node.kids[0]));
      }
      case Syntax::kDynAliasExpr:
        return MakeInDynamicArea(Node(*node.kids[0]), Node(*node.kids[1]));
      case Syntax::kCall:
        return Call(node);
      case Syntax::kMethod:
        // Kid 0 is the receiver, so the arguments start at 1.
        return MakeMethod(Node(*node.kids[0]), node.member, Nodes(node, 1));
      case Syntax::kUnary:
        return MakeUnary(node.op, Node(*node.kids[0]));
      case Syntax::kBinary:
        return MakeBinary(node.op, Node(*node.kids[0]), Node(*node.kids[1]));
      case Syntax::kAssign:
        return MakeAssign(node.op, Target(*node.kids[0]), Node(*node.kids[1]));
      case Syntax::kIncDec:
        return MakeIncDec(node.op, node.flag, Target(*node.kids[0]));
      case Syntax::kList:
        return MakeList(Nodes(node));
      case Syntax::kMacro:
        return MakeMacro(Node(*node.kids[0]));
    }
    throw CompileError("unknown construct", node.position);
  }

  const BoundNames& names_;
  std::string_view source_;         // the expanded text, for the texts of nested blocks
  std::vector<std::string> scope_;  // upper-case parameter names of the enclosing blocks
};

}  // namespace

BoundNames FillDefaults(const Binding& binding) {
  const Binding& defaults = DefaultBinding();
  BoundNames names;
  names.areas = binding.areas != nullptr ? binding.areas : defaults.areas;
  names.variables = binding.variables != nullptr ? binding.variables : defaults.variables;
  names.functions = binding.functions != nullptr ? binding.functions : defaults.functions;
  // Call dereferences the function table, so this one must not stay null; areas and variables may,
  // and the name nodes check for that at evaluation.
  if (names.functions == nullptr) names.functions = &Functions();
  return names;
}

ParsedExpression ParseBound(std::string_view text, const BoundNames& names) {
  MacroLookup lookup;
  if (Variables* variables = names.variables) {
    lookup = [variables](std::string_view name) -> std::optional<std::string> {
      const Value* value = variables->Find(name);
      // A variable that is missing or holds no text counts as no macro; the lexer decides whether
      // that is an error.
      if (value == nullptr || !value->IsText()) return std::nullopt;
      return value->AsText();
    };
  }
  return ParseExpression(text, lookup);
}

std::shared_ptr<const CompiledProgram> CompileParsed(const ParsedExpression& parsed,
                                                     const BoundNames& names) {
  return Compiler(names, parsed.expanded).Program(*parsed.root, parsed.expanded);
}

// The `&name` texts are read once, here: a later change of the variable doesn't alter the program.
// `&(...)` stays a node that is computed at evaluation.
std::shared_ptr<const CompiledProgram> CompileProgram(std::string_view text,
                                                      const BoundNames& names) {
  return CompileParsed(ParseBound(text, names), names);
}

}  // namespace xb
