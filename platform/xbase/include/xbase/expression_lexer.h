// The tokens of the expression language and the lexer that cuts a text into them, expanding
// `&name` macros from the caller's variables on the way.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

// A fault in the text of an expression: what is wrong and the byte offset (0-based) where it is,
// in the text after macro expansion.
class CompileError : public std::runtime_error {
 public:
  CompileError(const std::string& message, size_t position)
      : std::runtime_error(message), position_(position) {}
  size_t Position() const { return position_; }

 private:
  size_t position_;
};

enum class Tok {
  kEnd,
  kNumber,  // text: the literal as written ("007", "1.50", ".5")
  kText,    // text: the contents, delimiters removed, macros inside expanded
  kIdent,   // text: the name as written
  kTrue,    // .T. .Y.
  kFalse,   // .F. .N.
  kLParen,
  kRParen,
  kLBrace,
  kRBrace,
  kLBracket,
  kRBracket,
  kComma,
  kPipe,
  kColon,
  kColonColon,
  kArrow,
  kAt,
  kAssign,  // :=
  kPlusAssign,
  kMinusAssign,
  kStarAssign,
  kSlashAssign,
  kPercentAssign,
  kPowerAssign,
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kPercent,
  kPower,  // kPower: ** or ^
  kInc,
  kDec,
  kEq,    // =
  kEqEq,  // ==
  kNe,    // != <> #
  kLt,
  kGt,
  kLe,
  kGe,
  kDollar,
  kAnd,
  kOr,
  kNot,         // .AND. .OR. .NOT. and !
  kMacroParen,  // & directly followed by ( : a macro evaluated at run time
};

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;
  size_t position = 0;
};

// Answers the text a macro variable holds, or nothing when no variable of that name holds text.
using MacroLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The tokens of a text, ending with one kEnd token, and the text after macro expansion (the
// positions of the tokens and of errors refer to it).
struct LexResult {
  std::vector<Token> tokens;
  std::string expanded;
};

// Cuts `source` into tokens. `&name` (optionally ended by one ".", which is dropped) outside
// texts is replaced by the variable's text and lexing goes on over the inserted text (which may
// hold macros itself; a bounded number of expansions); a name running into a macro continues
// with it ("nTot&cSuffix"). A missing variable there is a CompileError. Inside a text literal
// `&name` is replaced only when the variable exists and holds text. `lookup` may be empty: then
// every `&name` outside texts is an error. "&(" is left as a kMacroParen token. Throws
// CompileError on bad text.
LexResult Tokenize(std::string_view source, const MacroLookup& lookup = {});

// Human-readable name of a token kind, for messages ("')'", "end of text").
std::string_view TokenName(Tok kind);

}  // namespace xb
