// Lexer of the expression language: tokens, text literals in three delimiters, dotted words
// (.T. .AND. ...) and `&name` macro expansion.
#include <array>
#include <utility>

#include "xbase/collation.h"
#include "xbase/expression_lexer.h"

namespace xb {
namespace {

// Splits expression text into tokens and expands `&name` macros on the way. Run loops over blanks,
// macros and Next, which picks the token by its first character. Lexer works on its own copy,
// src_, and ExpandMacro rewrites that copy at pos_, so text already lexed never moves and token
// positions stay valid in the expanded text that Run returns. Macros inside text literals are the
// exception: they change the token's text but not src_. Faults are thrown as CompileError with the
// position where they were met.
bool IsNameStart(char c) { return IsAsciiLetter(c) || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsAsciiDigit(c); }
std::string Upper(std::string_view s) { return AsciiUpperText(s); }

// After these a "[" opens a subscript; anywhere else it opens a text literal.
bool EndsOperand(Tok kind) {
  // In `a[1]` the bracket follows a name and opens a subscript; in `a = [xyz]` it follows an
  // operator and opens a text. At the very start the previous kind is kEnd, so a text opens there
  // too.
  switch (kind) {
    case Tok::kNumber:
    case Tok::kText:
    case Tok::kIdent:
    case Tok::kTrue:
    case Tok::kFalse:
    case Tok::kRParen:
    case Tok::kRBracket:
    case Tok::kRBrace:
      return true;
    default:
      return false;
  }
}

struct Symbol {
  // Must not be empty, since Next reads its first character. A new spelling has to stand before
  // any shorter one that it starts with, as `**=` stands before `**` and `*`.
  std::string_view spelling;
  Tok kind;
};

// Longest spellings first, so that the first match is the right one.
constexpr std::array<Symbol, 37> kSymbols{{
    {"**=", Tok::kPowerAssign},
    {":=", Tok::kAssign},
    {"::", Tok::kColonColon},
    {"->", Tok::kArrow},
    {"-=", Tok::kMinusAssign},
    {"--", Tok::kDec},
    {"+=", Tok::kPlusAssign},
    {"++", Tok::kInc},
    {"*=", Tok::kStarAssign},
    {"**", Tok::kPower},
    {"/=", Tok::kSlashAssign},
    {"%=", Tok::kPercentAssign},
    {"^=", Tok::kPowerAssign},
    {"==", Tok::kEqEq},
    {"!=", Tok::kNe},
    {"<>", Tok::kNe},
    {"<=", Tok::kLe},
    {">=", Tok::kGe},
    {":", Tok::kColon},
    {"-", Tok::kMinus},
    {"+", Tok::kPlus},
    {"*", Tok::kStar},
    {"/", Tok::kSlash},
    {"%", Tok::kPercent},
    {"^", Tok::kPower},
    {"=", Tok::kEq},
    {"!", Tok::kNot},
    {"#", Tok::kNe},
    {"<", Tok::kLt},
    {">", Tok::kGt},
    {"$", Tok::kDollar},
    {"@", Tok::kAt},
    {"|", Tok::kPipe},
    {",", Tok::kComma},
    {"(", Tok::kLParen},
    {")", Tok::kRParen},
    {"{", Tok::kLBrace},
}};

class Lexer {
 public:
  Lexer(std::string_view source, const MacroLookup& lookup) : src_(source), lookup_(lookup) {}

  LexResult Run() {
    LexResult result;
    for (;;) {
      SkipBlanks();
      if (pos_ >= src_.size()) break;
      if (src_[pos_] == '&') {
        // pos_ is left at the start of the inserted text, so the next round lexes that text,
        // including blanks or further macros in it.
        if (ExpandMacro()) continue;
        // Only the "&" is consumed; the "(" follows as a token of its own.
        result.tokens.push_back({Tok::kMacroParen, "&", pos_});
        ++pos_;
        continue;
      }
      Tok previous = result.tokens.empty() ? Tok::kEnd : result.tokens.back().kind;
      result.tokens.push_back(Next(previous));
    }
    // The closing token needs the size of src_, so it is added before src_ is moved out.
    result.tokens.push_back({Tok::kEnd, "", src_.size()});
    result.expanded = std::move(src_);
    return result;
  }

 private:
  void SkipBlanks() {
    while (pos_ < src_.size() &&
           (src_[pos_] == ' ' || src_[pos_] == '\t' || src_[pos_] == '\r' || src_[pos_] == '\n')) {
      ++pos_;
    }
  }

  // The end of the macro name that starts after the "&" at `at`.
  size_t MacroNameEnd(size_t at, std::string_view text) const {
    size_t end = at + 1;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    return end;
  }

  // At "&": a macro name is replaced by the variable's text and answers true; "&(" answers false
  // (a run-time macro token); anything else is an error.
  bool ExpandMacro() {
    size_t start = pos_;
    if (start + 1 < src_.size() && src_[start + 1] == '(') return false;
    if (start + 1 >= src_.size() || !IsNameStart(src_[start + 1])) {
      throw CompileError("'&' must be followed by a variable name or '('", start);
    }
    // Without the bound, a variable X holding "&X" would expand forever. 256 replacements pass and
    // the next one throws.
    if (++expansions_ > kMaxExpansions) throw CompileError("too many macro expansions", start);
    size_t end = MacroNameEnd(start, src_);
    std::string_view name = std::string_view(src_).substr(start + 1, end - start - 1);
    // One point right after the name ends it and is swallowed: with cX holding "b", `&cX.2`
    // becomes `b2`, while `&cX2` would look up cX2.
    if (end < src_.size() && src_[end] == '.') ++end;
    std::optional<std::string> value;
    if (lookup_) value = lookup_(name);
    if (!value) {
      throw CompileError("the macro variable " + Upper(name) + " does not exist or holds no text",
                         start);
    }
    // `name` is a view into src_ and is not valid after this replacement.
    src_.replace(start, end - start, *value);
    return true;
  }

  Token Next(Tok previous) {
    size_t start = pos_;
    char c = src_[pos_];
    if (c == '"' || c == '\'') return TextLiteral(c);
    if (c == '[') {
      if (!EndsOperand(previous)) return TextLiteral(']');
      ++pos_;
      return {Tok::kLBracket, "[", start};
    }
    if (c == ']' || c == '}') {
      ++pos_;
      return {c == ']' ? Tok::kRBracket : Tok::kRBrace, std::string(1, c), start};
    }
    // A point directly before a digit starts a number such as `.5`; other points must open a
    // dotted word.
    if (IsAsciiDigit(c) || (c == '.' && pos_ + 1 < src_.size() && IsAsciiDigit(src_[pos_ + 1]))) {
      return Number();
    }
    if (c == '.') return DottedWord();
    if (IsNameStart(c)) {
      // A macro right after a name continues it: "nTot&cSuffix" is one name.
      for (;;) {
        while (pos_ < src_.size() && IsNameChar(src_[pos_])) ++pos_;
        // The loop goes on after each expansion, because the inserted text may extend the name or
        // begin with another macro. If it starts with something else, such as a blank, the name
        // ends there and the rest becomes separate tokens. "&(" is not joined to the name.
        if (pos_ + 1 >= src_.size() || src_[pos_] != '&' || !IsNameStart(src_[pos_ + 1])) break;
        // The answer can be ignored: the check above rules out "&(", the one case that returns
        // false.
        ExpandMacro();
      }
      return {Tok::kIdent, src_.substr(start, pos_ - start), start};
    }
    std::string_view rest = std::string_view(src_).substr(pos_);
    for (const Symbol& symbol : kSymbols) {
      if (symbol.spelling[0] == c && rest.starts_with(symbol.spelling)) {
        pos_ += symbol.spelling.size();
        return {symbol.kind, std::string(symbol.spelling), start};
      }
    }
    throw CompileError("unexpected character '" + std::string(1, c) + "'", start);
  }

  // Reads digits, an optional point and more digits, without sign or exponent: `1E5` gives the
  // number 1 and the name E5. `1.5` and `1.` are taken whole, while `1.AND.` gives 1 and leaves
  // the point to DottedWord.
  Token Number() {
    size_t start = pos_;
    while (pos_ < src_.size() && IsAsciiDigit(src_[pos_])) ++pos_;
    // A point belongs to the number unless a dotted word (.AND. ...) starts there.
    if (pos_ < src_.size() && src_[pos_] == '.' &&
        !(pos_ + 1 < src_.size() && IsAsciiLetter(src_[pos_ + 1]))) {
      ++pos_;
      while (pos_ < src_.size() && IsAsciiDigit(src_[pos_])) ++pos_;
    }
    return {Tok::kNumber, src_.substr(start, pos_ - start), start};
  }

  Token DottedWord() {
    size_t start = pos_;
    size_t end = start + 1;
    while (end < src_.size() && IsAsciiLetter(src_[end])) ++end;
    if (end < src_.size() && src_[end] == '.') {
      std::string word = Upper(std::string_view(src_).substr(start + 1, end - start - 1));
      // kEnd marks "no known word" here, so that an unknown one falls through to the error below.
      Tok kind = Tok::kEnd;
      if (word == "T" || word == "Y") kind = Tok::kTrue;
      if (word == "F" || word == "N") kind = Tok::kFalse;
      if (word == "AND") kind = Tok::kAnd;
      if (word == "OR") kind = Tok::kOr;
      if (word == "NOT") kind = Tok::kNot;
      if (kind != Tok::kEnd) {
        pos_ = end + 1;
        return {kind, src_.substr(start, pos_ - start), start};
      }
    }
    throw CompileError("unexpected '.'", start);
  }

  // A text literal from the opening delimiter at pos_ to `close`; `&name` inside is replaced
  // by the variable's text when one exists.
  Token TextLiteral(char close) {
    size_t start = pos_;
    // The first closing delimiter ends the text, as there is no escape for it. It is sought before
    // macros are replaced, so a quote inside a variable's value can't end the literal.
    size_t end = src_.find(close, start + 1);
    if (end == std::string::npos) throw CompileError("unterminated text", start);
    std::string_view body = std::string_view(src_).substr(start + 1, end - start - 1);
    pos_ = end + 1;
    std::string text;
    text.reserve(body.size());
    for (size_t i = 0; i < body.size();) {
      if (body[i] == '&' && lookup_ && i + 1 < body.size() && IsNameStart(body[i + 1])) {
        size_t name_end = MacroNameEnd(i, body);
        // An unknown name is no error here, unlike in ExpandMacro: the "&" and the name stay as
        // written.
        std::optional<std::string> value = lookup_(body.substr(i + 1, name_end - i - 1));
        if (value) {
          // The value is appended without another scan, so an "&" in it stays plain text and needs
          // no expansion limit. With cName holding "Ann", `Dear &cName.!` becomes `Dear Ann!`, the
          // point being dropped as the end of the name.
          text += *value;
          i = (name_end < body.size() && body[name_end] == '.') ? name_end + 1 : name_end;
          continue;
        }
      }
      text += body[i++];
    }
    return {Tok::kText, std::move(text), start};
  }

  std::string src_;
  // Held by reference, so the lookup must outlive the lexer; it may be empty, and then a macro
  // outside a text is an error.
  const MacroLookup& lookup_;
  size_t pos_ = 0;
  int expansions_ = 0;
  // A macro's text is lexed like the rest (it may hold macros itself); this bounds the chain.
  static constexpr int kMaxExpansions = 256;
};

}  // namespace

LexResult Tokenize(std::string_view source, const MacroLookup& lookup) {
  return Lexer(source, lookup).Run();
}

// Names a token kind, not the source spelling: `^` and `**` both answer "'**'", and `#`, `<>` and
// `!=` all answer "'!='". The views point at string literals and stay valid.
std::string_view TokenName(Tok kind) {
  switch (kind) {
    case Tok::kEnd:
      return "end of text";
    case Tok::kNumber:
      return "number";
    case Tok::kText:
      return "text";
    case Tok::kIdent:
      return "name";
    case Tok::kTrue:
      return ".T.";
    case Tok::kFalse:
      return ".F.";
    case Tok::kLParen:
      return "'('";
    case Tok::kRParen:
      return "')'";
    case Tok::kLBrace:
      return "'{'";
    case Tok::kRBrace:
      return "'}'";
    case Tok::kLBracket:
      return "'['";
    case Tok::kRBracket:
      return "']'";
    case Tok::kComma:
      return "','";
    case Tok::kPipe:
      return "'|'";
    case Tok::kColon:
      return "':'";
    case Tok::kColonColon:
      return "'::'";
    case Tok::kArrow:
      return "'->'";
    case Tok::kAt:
      return "'@'";
    case Tok::kAssign:
      return "':='";
    case Tok::kPlusAssign:
      return "'+='";
    case Tok::kMinusAssign:
      return "'-='";
    case Tok::kStarAssign:
      return "'*='";
    case Tok::kSlashAssign:
      return "'/='";
    case Tok::kPercentAssign:
      return "'%='";
    case Tok::kPowerAssign:
      return "'^='";
    case Tok::kPlus:
      return "'+'";
    case Tok::kMinus:
      return "'-'";
    case Tok::kStar:
      return "'*'";
    case Tok::kSlash:
      return "'/'";
    case Tok::kPercent:
      return "'%'";
    case Tok::kPower:
      return "'**'";
    case Tok::kInc:
      return "'++'";
    case Tok::kDec:
      return "'--'";
    case Tok::kEq:
      return "'='";
    case Tok::kEqEq:
      return "'=='";
    case Tok::kNe:
      return "'!='";
    case Tok::kLt:
      return "'<'";
    case Tok::kGt:
      return "'>'";
    case Tok::kLe:
      return "'<='";
    case Tok::kGe:
      return "'>='";
    case Tok::kDollar:
      return "'$'";
    case Tok::kAnd:
      return ".AND.";
    case Tok::kOr:
      return ".OR.";
    case Tok::kNot:
      return ".NOT.";
    case Tok::kMacroParen:
      return "'&('";
  }
  // Reached only for a value that has no case above; the switch has no default, so compilers can
  // warn about a kind left out.
  return "token";
}

}  // namespace xb
