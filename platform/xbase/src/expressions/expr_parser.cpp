// Recursive-descent parser of the expression language, with xBase operator precedence (lowest
// first): assignment, .OR., .AND., .NOT., relational and $, + -, * / %, ** ^, unary - +,
// prefix and postfix ++ --, calls, subscripts, members and aliases.
#include <algorithm>

#include <utility>

#include "xbase/collation.h"
#include "xbase/expression_syntax.h"

namespace xb {
namespace {

using NodePtr = std::unique_ptr<SyntaxNode>;

std::string Upper(std::string_view s) { return AsciiUpperText(s); }

// Reads the tokens from left to right with no backtracking; each precedence level calls the next
// tighter one for its operands. The token list must not be empty and does not change after
// construction, so the methods can hold references to tokens while parsing further.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  NodePtr ParseAll() {
    if (Peek().kind == Tok::kEnd) throw CompileError("empty expression", Peek().position);
    NodePtr root = ParseList(Tok::kEnd);
    // ParseList returns without looking at what follows a lone expression, so leftovers such as
    // the b in "a b" are caught here.
    if (Peek().kind != Tok::kEnd) Unexpected("an operator or the end of the text");
    return root;
  }

 private:
  const Token& Peek(size_t ahead = 0) const {
    // Looking past the end answers the last token again, so callers need no bounds checks.
    size_t at = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[at];
  }
  const Token& Take() {
    const Token& token = tokens_[pos_];
    // Stays on the last token instead of running off the list; taking it repeatedly is harmless.
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return token;
  }
  bool Accept(Tok kind) {
    if (Peek().kind != kind) return false;
    Take();
    return true;
  }
  [[noreturn]] void Unexpected(std::string_view expected) const {
    // Identifiers and numbers are quoted with their own text; other tokens are shown by the name
    // of their kind.
    const Token& token = Peek();
    std::string found = token.kind == Tok::kIdent || token.kind == Tok::kNumber
                            ? "'" + token.text + "'"
                            : std::string(TokenName(token.kind));
    throw CompileError("syntax error: expected " + std::string(expected) + ", found " + found,
                       token.position);
  }
  void Expect(Tok kind) {
    if (!Accept(kind)) Unexpected(TokenName(kind));
  }

  NodePtr Make(Syntax kind, size_t position) {
    auto node = std::make_unique<SyntaxNode>();
    node->kind = kind;
    node->position = position;
    return node;
  }
  // Adds a kid and keeps the height, refusing trees deeper than the evaluator may walk.
  void Adopt(SyntaxNode& parent, NodePtr kid) {
    // Height is not passed further up, so a kid must be complete before its parent adopts it. This
    // also limits chains that the nesting guard does not see: 1 + 1 + 1 ... is parsed in a loop
    // without deeper recursion, yet each operator adds a level to the tree.
    parent.height = std::max(parent.height, kid->height + 1);
    if (parent.height > kMaxSyntaxHeight) {
      throw CompileError("expression too complex", parent.position);
    }
    parent.kids.push_back(std::move(kid));
  }
  NodePtr Binary(Tok op, NodePtr left, NodePtr right, size_t position) {
    NodePtr node = Make(Syntax::kBinary, position);
    node->op = op;
    Adopt(*node, std::move(left));
    Adopt(*node, std::move(right));
    return node;
  }

  // Guards every way back into ParseExpr, so nesting cannot exhaust the stack.
  struct NestingGuard {
    // If this throws, the destructor does not run and the count stays raised. That does no harm,
    // as no method of the parser catches the error and the parser is dropped with it.
    NestingGuard(Parser& parser, size_t position) : parser(parser) {
      if (++parser.nesting_ > kMaxSyntaxNesting) {
        throw CompileError("expression nested too deeply", position);
      }
    }
    ~NestingGuard() { --parser.nesting_; }
    Parser& parser;
  };

  // One expression, or several separated by commas (a kList), up to `end` (not consumed).
  NodePtr ParseList(Tok end) {
    size_t position = Peek().position;
    NodePtr first = ParseExpr();
    // Returns before checking for `end`, so the caller has to check the closing token itself, with
    // Expect or as ParseAll does.
    if (Peek().kind != Tok::kComma) return first;
    NodePtr list = Make(Syntax::kList, position);
    Adopt(*list, std::move(first));
    while (Accept(Tok::kComma)) Adopt(*list, ParseExpr());
    if (Peek().kind != end) Unexpected(TokenName(end));
    return list;
  }

  // The entry for a full expression inside brackets, arguments, arrays and blocks. It counts one
  // nesting level until it returns.
  NodePtr ParseExpr() {
    NestingGuard guard(*this, Peek().position);
    return ParseAssignment();
  }

  // Parses the left side as an ordinary expression and only then looks for an assignment token. So
  // a + b := 3 has the sum as its target and is refused, while (a) := 3 passes, because
  // parentheses leave no node behind.
  NodePtr ParseAssignment() {
    NodePtr target = ParseOr();
    Tok op = Peek().kind;
    if (op != Tok::kAssign && op != Tok::kPlusAssign && op != Tok::kMinusAssign &&
        op != Tok::kStarAssign && op != Tok::kSlashAssign && op != Tok::kPercentAssign &&
        op != Tok::kPowerAssign) {
      return target;
    }
    const Token& token = Take();
    if (!IsAssignable(*target)) {
      throw CompileError("syntax error: " + std::string(TokenName(op)) +
                             " needs a variable, field, element or member on its left",
                         token.position);
    }
    // Has to read the target's position before the target is moved into the node.
    NodePtr node = Make(Syntax::kAssign, target->position);
    node->op = op;
    Adopt(*node, std::move(target));
    NestingGuard guard(*this, Peek().position);
    // Calling itself for the right side makes assignment group to the right: a := b := 3 assigns b
    // first, then a. This path skips ParseExpr, hence the guard of its own.
    Adopt(*node, ParseAssignment());
    return node;
  }

  // Loops rather than recursing on the right, which groups equal operators to the left; the levels
  // below work the same way. Since the operands come from ParseAnd, a .OR. b .AND. c becomes a
  // .OR. (b .AND. c).
  NodePtr ParseOr() {
    NodePtr left = ParseAnd();
    while (Peek().kind == Tok::kOr) {
      size_t position = Take().position;
      left = Binary(Tok::kOr, std::move(left), ParseAnd(), position);
    }
    return left;
  }

  NodePtr ParseAnd() {
    NodePtr left = ParseRelational();
    while (Peek().kind == Tok::kAnd) {
      size_t position = Take().position;
      left = Binary(Tok::kAnd, std::move(left), ParseRelational(), position);
    }
    return left;
  }

  static bool IsRelational(Tok kind) {
    return kind == Tok::kEq || kind == Tok::kEqEq || kind == Tok::kNe || kind == Tok::kLt ||
           kind == Tok::kGt || kind == Tok::kLe || kind == Tok::kGe || kind == Tok::kDollar;
  }

  // Comparisons chain to the left with equal rank, so a < b < c compares the logical result of a <
  // b with c.
  NodePtr ParseRelational() {
    NodePtr left = ParseAdditive();
    while (IsRelational(Peek().kind)) {
      const Token& token = Take();
      left = Binary(token.kind, std::move(left), ParseAdditive(), token.position);
    }
    return left;
  }

  // Grouping to the left matters for minus: 10 - 4 - 3 is (10 - 4) - 3 = 3, not 9.
  NodePtr ParseAdditive() {
    NodePtr left = ParseMultiplicative();
    while (Peek().kind == Tok::kPlus || Peek().kind == Tok::kMinus) {
      const Token& token = Take();
      left = Binary(token.kind, std::move(left), ParseMultiplicative(), token.position);
    }
    return left;
  }

  NodePtr ParseMultiplicative() {
    NodePtr left = ParsePower();
    while (Peek().kind == Tok::kStar || Peek().kind == Tok::kSlash ||
           Peek().kind == Tok::kPercent) {
      const Token& token = Take();
      left = Binary(token.kind, std::move(left), ParsePower(), token.position);
    }
    return left;
  }

  // Powers group to the left as well: 2 ** 3 ** 2 is (2 ** 3) ** 2 = 64. The operands are unary
  // expressions, so a sign binds more tightly: -2 ** 2 is (-2) ** 2 = 4, and 2 ** -1 needs no
  // parentheses.
  NodePtr ParsePower() {
    NodePtr left = ParseUnary();
    while (Peek().kind == Tok::kPower) {
      size_t position = Take().position;
      left = Binary(Tok::kPower, std::move(left), ParseUnary(), position);
    }
    return left;
  }

  NodePtr ParseUnary() {
    const Token& token = Peek();
    switch (token.kind) {
      case Tok::kNot: {
        // .NOT. binds more loosely than the relational operators: "!a == b" is "!(a == b)".
        Take();
        NodePtr node = Make(Syntax::kUnary, token.position);
        node->op = Tok::kNot;
        // The prefix operators recurse without passing through ParseExpr, so each takes its own
        // guard; otherwise a long run of them could exhaust the stack.
        NestingGuard guard(*this, token.position);
        // ParseRelational stops at .AND. and .OR., so !a .AND. b is (!a) .AND. b.
        Adopt(*node, ParseRelational());
        return node;
      }
      case Tok::kMinus:
      case Tok::kPlus: {
        Take();
        NodePtr node = Make(Syntax::kUnary, token.position);
        node->op = token.kind;
        NestingGuard guard(*this, token.position);
        Adopt(*node, ParseUnary());
        return node;
      }
      case Tok::kInc:
      case Tok::kDec: {
        Take();
        NodePtr node = Make(Syntax::kIncDec, token.position);
        node->op = token.kind;
        NestingGuard guard(*this, token.position);
        // Takes in the subscripts and members first, so ++a[1] steps the element. The result must
        // still be assignable: ++a++ is refused, because its operand is already a step and not a
        // place to store to.
        NodePtr target = ParseUnary();
        if (!IsAssignable(*target)) {
          throw CompileError("syntax error: " + std::string(TokenName(token.kind)) +
                                 " needs a variable, field, element or member",
                             token.position);
        }
        Adopt(*node, std::move(target));
        return node;
      }
      default:
        return ParsePostfix(ParsePrimary());
    }
  }

  // Wraps the node once for every suffix, from left to right, so a[1]:b is the member b of the
  // element a[1]. The loop does not recurse, so only the height check in Adopt limits a long chain
  // of suffixes.
  NodePtr ParsePostfix(NodePtr node) {
    for (;;) {
      const Token& token = Peek();
      if (token.kind == Tok::kLBracket) {
        Take();
        // a[i, j] is a[i][j].
        do {
          NodePtr index = Make(Syntax::kIndex, token.position);
          Adopt(*index, std::move(node));
          Adopt(*index, ParseExpr());
          node = std::move(index);
        } while (Accept(Tok::kComma));
        Expect(Tok::kRBracket);
      } else if (token.kind == Tok::kColon) {
        Take();
        node = ParseSend(std::move(node));
      } else if (token.kind == Tok::kInc || token.kind == Tok::kDec) {
        // Leaves the token in place. Nothing further up accepts ++ or -- after a finished operand,
        // so f()++ ends in a syntax error there.
        if (!IsAssignable(*node)) return node;
        Take();
        NodePtr step = Make(Syntax::kIncDec, token.position);
        step->op = token.kind;
        // The flag marks the postfix form; the prefix form made in ParseUnary does not set it.
        step->flag = true;
        Adopt(*step, std::move(node));
        node = std::move(step);
      } else {
        return node;
      }
    }
  }

  // After ":" (or "::"): a member, or a method call when "(" follows.
  NodePtr ParseSend(NodePtr object) {
    const Token& name = Peek();
    if (name.kind != Tok::kIdent) Unexpected("a member or method name");
    Take();
    if (Accept(Tok::kLParen)) {
      NodePtr call = Make(Syntax::kMethod, name.position);
      call->member = name.text;
      Adopt(*call, std::move(object));
      ParseArguments(*call);
      return call;
    }
    NodePtr member = Make(Syntax::kMember, name.position);
    member->member = name.text;
    Adopt(*member, std::move(object));
    return member;
  }

  // Arguments after "(" up to and including ")"; an empty argument is NIL.
  void ParseArguments(SyntaxNode& call) {
    // Only "()" means no arguments. Once past this test, every comma separates two arguments: f(,)
    // passes two NILs, and f(a,) passes a and NIL.
    if (Accept(Tok::kRParen)) return;
    for (;;) {
      if (Peek().kind == Tok::kComma || Peek().kind == Tok::kRParen) {
        Adopt(call, Make(Syntax::kNil, Peek().position));
      } else if (Peek().kind == Tok::kAt) {
        throw CompileError("arguments by reference (@) are not supported in expressions",
                           Peek().position);
      } else {
        Adopt(call, ParseExpr());
      }
      if (Accept(Tok::kRParen)) return;
      if (!Accept(Tok::kComma)) Unexpected("',' or ')'");
    }
  }

  // After "->": a field name or a parenthesised expression evaluated in that area.
  NodePtr ParseAliased(NodePtr alias_expr, std::string alias, size_t position) {
    // A null alias_expr means that the alias is a plain name, kept in node->name. Otherwise the
    // alias is computed: the name stays empty and the alias expression becomes kid 0, ahead of the
    // parenthesised expression if there is one.
    bool dynamic = alias_expr != nullptr;
    if (Peek().kind == Tok::kIdent) {
      NodePtr node = Make(dynamic ? Syntax::kDynAliasField : Syntax::kAliasField, position);
      node->name = std::move(alias);
      node->member = Take().text;
      if (dynamic) Adopt(*node, std::move(alias_expr));
      return node;
    }
    if (Accept(Tok::kLParen)) {
      NodePtr node = Make(dynamic ? Syntax::kDynAliasExpr : Syntax::kAliasExpr, position);
      node->name = std::move(alias);
      if (dynamic) Adopt(*node, std::move(alias_expr));
      Adopt(*node, ParseList(Tok::kRParen));
      Expect(Tok::kRParen);
      return node;
    }
    Unexpected("a field name or '(' after '->'");
  }

  NodePtr ParsePrimary() {
    const Token& token = Peek();
    switch (token.kind) {
      case Tok::kNumber: {
        NodePtr node = Make(Syntax::kNumber, token.position);
        // Keeps the number as its source text; nothing is converted at this stage.
        node->name = Take().text;
        // A number before "->" becomes a computed alias with the number node as its kid.
        if (Accept(Tok::kArrow)) return ParseAliased(std::move(node), "", token.position);
        return node;
      }
      case Tok::kText: {
        NodePtr node = Make(Syntax::kText, token.position);
        node->name = Take().text;
        return node;
      }
      case Tok::kTrue:
      case Tok::kFalse: {
        NodePtr node = Make(Syntax::kLogical, token.position);
        node->flag = Take().kind == Tok::kTrue;
        return node;
      }
      case Tok::kIdent:
        return ParseName();
      case Tok::kColonColon: {
        // ::member is Self:member, for blocks whose first parameter is Self.
        Take();
        NodePtr self = Make(Syntax::kName, token.position);
        self->name = "Self";
        return ParseSend(std::move(self));
      }
      case Tok::kLParen: {
        Take();
        NodePtr inner = ParseList(Tok::kRParen);
        Expect(Tok::kRParen);
        // Parentheses leave no node of their own, but they do make the alias dynamic: a->b uses
        // the alias named a, while (a)->b uses the value of a.
        if (Accept(Tok::kArrow)) return ParseAliased(std::move(inner), "", token.position);
        return inner;
      }
      case Tok::kLBrace:
        Take();
        if (Peek().kind == Tok::kPipe) return ParseBlock(token.position);
        return ParseArray(token.position);
      case Tok::kMacroParen: {
        Take();
        // kMacroParen stands for the & alone; the parenthesis follows as a separate token.
        Expect(Tok::kLParen);
        NodePtr inner = ParseList(Tok::kRParen);
        Expect(Tok::kRParen);
        // &(expr)->field: the text is the alias itself, as in (expr)->field.
        if (Accept(Tok::kArrow)) return ParseAliased(std::move(inner), "", token.position);
        NodePtr node = Make(Syntax::kMacro, token.position);
        Adopt(*node, std::move(inner));
        return node;
      }
      case Tok::kAt:
        throw CompileError("arguments by reference (@) are not supported in expressions",
                           token.position);
      default:
        Unexpected("a value");
    }
  }

  // The order of the tests matters: "->" and "(" are tried before NIL, so the word is the NIL
  // constant only when it stands alone. The comparison ignores case.
  NodePtr ParseName() {
    const Token& token = Take();
    if (Accept(Tok::kArrow)) return ParseAliased(nullptr, token.text, token.position);
    if (Accept(Tok::kLParen)) {
      NodePtr call = Make(Syntax::kCall, token.position);
      call->name = token.text;
      ParseArguments(*call);
      return call;
    }
    if (Upper(token.text) == "NIL") return Make(Syntax::kNil, token.position);
    NodePtr node = Make(Syntax::kName, token.position);
    node->name = token.text;
    return node;
  }

  // After "{" when "|" follows: {|a, b| e1, e2}.
  NodePtr ParseBlock(size_t position) {
    NodePtr block = Make(Syntax::kBlock, position);
    Expect(Tok::kPipe);
    // Two pipes in a row mean that there are no parameters.
    if (!Accept(Tok::kPipe)) {
      for (;;) {
        if (Peek().kind != Tok::kIdent) Unexpected("a parameter name");
        std::string param = Take().text;
        for (const std::string& other : block->params) {
          // Names are compared without regard to case, so {|a, A| ...} is refused. The error
          // points at the opening brace, not at the second name.
          if (Upper(other) == Upper(param)) {
            throw CompileError("parameter " + Upper(param) + " is declared twice", position);
          }
        }
        block->params.push_back(std::move(param));
        if (Accept(Tok::kPipe)) break;
        Expect(Tok::kComma);
      }
    }
    // An empty body answers NIL.
    while (Peek().kind != Tok::kRBrace) {
      // A comma must be followed by another expression: {|x| a,} fails at the brace, unlike an
      // array, where the gap becomes NIL. The expressions become direct kids of the block, with no
      // kList in between.
      if (!block->kids.empty()) Expect(Tok::kComma);
      Adopt(*block, ParseExpr());
      if (Peek().kind != Tok::kRBrace && Peek().kind != Tok::kComma) Unexpected("',' or '}'");
    }
    // One past the closing brace, so [position, end) spans the block from brace to brace.
    block->end = Take().position + 1;
    return block;
  }

  // After "{": {a, b, , d}; an empty element is NIL.
  NodePtr ParseArray(size_t position) {
    NodePtr array = Make(Syntax::kArray, position);
    // Only "{}" is empty. As with arguments, gaps count: {,} has two NIL elements, and {a,} has
    // two elements with NIL as the second.
    if (Accept(Tok::kRBrace)) return array;
    for (;;) {
      if (Peek().kind == Tok::kComma || Peek().kind == Tok::kRBrace) {
        Adopt(*array, Make(Syntax::kNil, Peek().position));
      } else {
        Adopt(*array, ParseExpr());
      }
      if (Accept(Tok::kRBrace)) return array;
      if (!Accept(Tok::kComma)) Unexpected("',' or '}'");
    }
  }

  std::vector<Token> tokens_;
  size_t pos_ = 0;
  // The number of NestingGuard objects now alive.
  int nesting_ = 0;
};

// Declared ahead because Describe and DescribeKids call each other.
void Describe(const SyntaxNode& node, std::string& out);

// "+" for kPlus: the token's name without its quotes.
std::string OperatorName(Tok op) {
  std::string name(TokenName(op));
  name.erase(std::remove(name.begin(), name.end(), '\''), name.end());
  return name;
}

// Writes a space before each kid, which separates it from the operator or bracket already written.
void DescribeKids(const SyntaxNode& node, size_t from, std::string& out) {
  for (size_t i = from; i < node.kids.size(); ++i) {
    out += ' ';
    Describe(*node.kids[i], out);
  }
}

// Appends a prefix form in which grouping is explicit: 1 + 2 * x gives (+ 1 (* 2 x)). Cases that
// return write their whole text themselves; those that break have opened a parenthesis, and the
// shared end adds the kids and closes it.
void Describe(const SyntaxNode& node, std::string& out) {
  switch (node.kind) {
    case Syntax::kNil:
      out += "NIL";
      return;
    case Syntax::kNumber:
      out += node.name;
      return;
    case Syntax::kText:
      out += '"' + node.name + '"';
      return;
    case Syntax::kLogical:
      out += node.flag ? ".T." : ".F.";
      return;
    case Syntax::kName:
      out += node.name;
      return;
    case Syntax::kAliasField:
      out += node.name + "->" + node.member;
      return;
    case Syntax::kArray:
      out += "{";
      // The closing text brings its own blank, so {1, 2} is written as "{ 1 2 }" and an empty
      // array as "{ }".
      DescribeKids(node, 0, out);
      out += " }";
      return;
    case Syntax::kBlock:
      out += "{|";
      for (size_t i = 0; i < node.params.size(); ++i) out += (i ? "," : "") + node.params[i];
      out += "|";
      DescribeKids(node, 0, out);
      out += " }";
      return;
    case Syntax::kAliasExpr:
      // A plain alias is written before the arrow. In the two dynamic forms below it is a kid and
      // follows the head, so (a)->b gives (->b a).
      out += "(" + node.name + "->";
      break;
    case Syntax::kDynAliasField:
      out += "(->" + node.member;
      break;
    case Syntax::kDynAliasExpr:
      out += "(->";
      break;
    case Syntax::kCall:
      out += "(" + node.name;
      break;
    case Syntax::kMethod:
      out += "(:" + node.member;
      break;
    case Syntax::kMember:
      out += "(:" + node.member;
      break;
    case Syntax::kIndex:
      // a[1, 2] shows its nesting here: ([] ([] a 1) 2).
      out += "([]";
      break;
    case Syntax::kUnary:
      out += node.op == Tok::kMinus ? "(neg" : node.op == Tok::kPlus ? "(pos" : "(!";
      break;
    case Syntax::kBinary:
    case Syntax::kAssign:
      out += "(" + OperatorName(node.op);
      break;
    case Syntax::kIncDec:
      out += node.flag ? (node.op == Tok::kInc ? "(post++" : "(post--")
                       : (node.op == Tok::kInc ? "(pre++" : "(pre--");
      break;
    case Syntax::kList:
      out += "(list";
      break;
    case Syntax::kMacro:
      out += "(&";
      break;
  }
  DescribeKids(node, 0, out);
  out += ")";
}

}  // namespace

// Tells which nodes may stand as the target of an assignment or of ++ and --. Calls, method calls,
// macros and parenthesised alias expressions may not. A kind added here also needs code that can
// store to it.
bool IsAssignable(const SyntaxNode& node) {
  switch (node.kind) {
    case Syntax::kName:
    case Syntax::kAliasField:
    case Syntax::kDynAliasField:
    case Syntax::kIndex:
    case Syntax::kMember:
      return true;
    default:
      return false;
  }
}

ParsedExpression ParseExpression(std::string_view text, const MacroLookup& lookup) {
  LexResult lexed = Tokenize(text, lookup);
  ParsedExpression result;
  // The nodes hold copies of the token texts, so the tree stays valid after the parser and its
  // tokens are gone. A CompileError passes straight through to the caller.
  result.root = Parser(std::move(lexed.tokens)).ParseAll();
  result.expanded = std::move(lexed.expanded);
  return result;
}

std::string DescribeSyntax(const SyntaxNode& node) {
  std::string out;
  Describe(node, out);
  return out;
}

}  // namespace xb
