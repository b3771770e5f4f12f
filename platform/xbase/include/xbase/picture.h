// Edit pictures and TRANSFORM.
//
// A picture is "@<functions> <template>", "@<functions>" or a bare template. Functions (letters in
// any case): E European separators (the template's "," shows ".", its "." shows ","; dates day
// first as dd/mm/yy), Z blank when zero (or an empty date), ! upper case, R the template's literal
// characters are inserted in a text, not taken from it, K the first key typed clears the field
// (edit buffer only), B numbers left-justified, S<n> an edit window n characters wide (edit
// buffer only). Template characters: 9 # digits (a sign too in numbers), . the decimal point and
// , a thousands separator in numbers, X any character, ! any character in upper case, A letters,
// N letters and digits, L a logical T/F, Y a logical Y/N, * $ digits whose leading blanks show
// "*" or "$"; every other character is a literal.
//
// Numbers are rounded half away from zero on their decimal value to the template's decimals; a
// number whose integer digits (and sign) do not fit shows "*" in every digit and separator
// position. Texts take one character per template position: without @R a literal overwrites the
// character at its position, with @R it is inserted. Dates are their DTOC text (current date
// format) put through the template as a text; logicals are "T"/"F", or "Y"/"N" when the template
// holds Y.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "xbase/date.h"
#include "xbase/number_functions.h"
#include "xbase/value.h"

namespace xb {

class FunctionRegistry;

// A parsed picture.
struct Picture {
  bool european = false;            // @E
  bool blank_zero = false;          // @Z
  bool upper = false;               // @!
  bool insert_literals = false;     // @R
  bool clear_on_first_key = false;  // @K
  bool left_justify = false;        // @B
  int scroll_width = 0;             // @S<n>; 0 when not given
  std::string mask;                 // the template; empty when the picture has none

  static Picture Parse(std::string_view picture);

  // Template characters, by the value type letter they apply to ('C' text, 'N' number,
  // 'D' date, 'L' logical).
  // True when the character is an edit position (takes a character of the value); otherwise it
  // is a literal (in a number also "." and ",").
  static bool IsEditPosition(char mask_char, char type);
  // True when `typed` may stand at a position of `mask_char` in a value of `type`.
  static bool Accepts(char mask_char, char type, char typed);
};

// TRANSFORM for each type. The number overload uses the carried layout when the picture has no
// template (the number is then shown as STR shows it).
std::string Transform(double number, std::string_view picture, NumberLayout carried = {});
std::string Transform(std::string_view text, std::string_view picture);
std::string Transform(Date date, std::string_view picture);
std::string TransformLogical(bool logical, std::string_view picture);
// Any value: text and memo, number (with its layout), date, logical; NIL gives "". Arrays,
// blocks and objects raise the argument error and answer the handler's substitute text.
std::string TransformValue(const Value& value, std::string_view picture);

// Overloads that take exactly a bool or exactly a Value, so that neither a pointer nor an
// integer nor a std::string silently becomes one.
template <std::same_as<bool> B>
std::string Transform(B logical, std::string_view picture) {
  return TransformLogical(logical, picture);
}
template <std::same_as<Value> V>
std::string Transform(const V& value, std::string_view picture) {
  return TransformValue(value, picture);
}

// The same with a picture parsed once (the edit buffer formats many times with one picture).
std::string Transform(double number, const Picture& picture, NumberLayout carried = {});
std::string Transform(std::string_view text, const Picture& picture);
std::string Transform(Date date, const Picture& picture);
std::string TransformLogical(bool logical, const Picture& picture);

// Registers TRANSFORM.
void RegisterPictureFunctions(FunctionRegistry& registry);

}  // namespace xb
