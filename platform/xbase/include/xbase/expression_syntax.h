// The syntax tree of an expression text and the parser that builds it. The tree knows nothing of
// values or work areas: the compiler (expression.h) binds its names and turns it into code.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/expression_lexer.h"

namespace xb {

enum class Syntax {
  kNil,
  kNumber,         // name: the literal as written
  kText,           // name: the contents
  kLogical,        // flag: the value
  kArray,          // kids: the elements
  kBlock,          // params: parameter names as written; kids: the body's expressions
  kName,           // name: a bare name (block parameter, field or memory variable)
  kAliasField,     // name: the alias (FIELD, M, MEMVAR or a work area's); member: the field
  kAliasExpr,      // name: the alias; kids[0]: the expression evaluated in that area
  kDynAliasField,  // kids[0]: an expression giving the alias or area number; member: the field
  kDynAliasExpr,   // kids[0]: as above; kids[1]: the expression evaluated in that area
  kCall,           // name: the function as written; kids: the arguments (kNil for empty ones)
  kMethod,         // kids[0]: the object; member: the method; kids[1..]: the arguments
  kMember,         // kids[0]: the object; member: the data member
  kIndex,          // kids[0]: the array; kids[1]: the subscript
  kUnary,          // op: kMinus, kPlus or kNot; kids[0]: the operand
  kBinary,         // op: the operator token; kids[0], kids[1]: the operands
  kAssign,  // op: kAssign or a compound one (kPlusAssign ...); kids[0]: target; kids[1]: value
  kIncDec,  // op: kInc or kDec; flag: postfix; kids[0]: the target
  kList,    // kids: two or more expressions evaluated in turn; the last one answers
  kMacro,   // kids[0]: an expression giving the text compiled and evaluated at run time
};

struct SyntaxNode {
  Syntax kind = Syntax::kNil;
  std::string name;
  std::string member;
  Tok op = Tok::kEnd;
  bool flag = false;
  std::vector<std::string> params;
  std::vector<std::unique_ptr<SyntaxNode>> kids;
  size_t position = 0;  // offset of the node's first token in the expanded text
  size_t end = 0;       // kBlock: offset just after its closing "}"
  int height = 1;       // 1 for a leaf, else 1 + the tallest kid
};

// True for the nodes an assignment or ++/-- may target.
bool IsAssignable(const SyntaxNode& node);

struct ParsedExpression {
  std::unique_ptr<SyntaxNode> root;  // a kBlock when the whole text is one block literal
  std::string expanded;              // the text after macro expansion
};

// Parses one expression or a comma-separated list of them (a kList). Macros are expanded with
// `lookup` (see Tokenize). Throws CompileError naming the fault and its position; bounded
// nesting, so no text can exhaust the stack.
ParsedExpression ParseExpression(std::string_view text, const MacroLookup& lookup = {});

// The tree as a compact prefix form, for tests and messages: "(+ (UPPER NOMBRE) 1)".
std::string DescribeSyntax(const SyntaxNode& node);

// Limits that keep every text's tree within a safe stack depth.
inline constexpr int kMaxSyntaxHeight = 256;
inline constexpr int kMaxSyntaxNesting = 64;

}  // namespace xb
