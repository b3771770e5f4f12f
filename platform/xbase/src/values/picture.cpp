// Picture parsing and the meaning of template characters.
#include <string_view>

#include "xbase/collation.h"
#include "xbase/picture.h"

namespace xb {
namespace {

char Upper(char c) { return CollationTable::Current().ToUpper(c); }

// The edit positions of each value type.
std::string_view EditPositionsOf(char type) {
  // These letters are value types, not mask characters: 'N' here means a number, whereas 'N'
  // inside a mask accepts a letter or digit.
  switch (type) {
    case 'N':
      return "9#*$";
    case 'D':
      return "9#";
    case 'L':
      return "LY";
    default:
      return "ANX9#!LY";  // texts and memos
  }
}

}  // namespace

Picture Picture::Parse(std::string_view picture) {
  Picture parsed;
  // Without a leading "@" the whole string is the template, blanks included.
  if (picture.empty() || picture[0] != '@') {
    parsed.mask = std::string(picture);
    return parsed;
  }
  // "@<functions>", then one blank and the template.
  const size_t blank = picture.find(' ');
  // For "@E 999" the blank is at 2, so one character, "E", is taken. With no blank the functions
  // run to the end and the mask stays empty.
  const std::string_view functions =
      picture.substr(1, blank == std::string_view::npos ? std::string_view::npos : blank - 1);
  if (blank != std::string_view::npos) parsed.mask = std::string(picture.substr(blank + 1));
  for (size_t i = 0; i < functions.size(); ++i) {
    switch (Upper(functions[i])) {
      case 'E':
        parsed.european = true;
        break;
      case 'Z':
        parsed.blank_zero = true;
        break;
      case '!':
        parsed.upper = true;
        break;
      case 'R':
        parsed.insert_literals = true;
        break;
      case 'K':
        parsed.clear_on_first_key = true;
        break;
      case 'B':
        parsed.left_justify = true;
        break;
      case 'S': {
        int width = 0;
        // Taking digits through ++i keeps the outer loop from seeing them again. The bound is
        // tested before each digit, so the width stops at six significant digits, at most 999999,
        // and cannot overflow; digits left over fall to the default case. An S without digits
        // gives 0.
        while (i + 1 < functions.size() && IsAsciiDigit(functions[i + 1]) && width < 100000) {
          width = width * 10 + (functions[++i] - '0');
        }
        parsed.scroll_width = width;
        break;
      }
      default:
        break;  // functions this system does not use are ignored
    }
  }
  return parsed;
}

bool Picture::IsEditPosition(char mask_char, char type) {
  return EditPositionsOf(type).find(mask_char) != std::string_view::npos;
}

bool Picture::Accepts(char mask_char, char type, char typed) {
  if (!IsEditPosition(mask_char, type)) return false;
  // Numbers are settled here for every numeric position, so the switch below sees only the other
  // types, and its 'N' case is the mask character.
  if (type == 'N') return IsAsciiDigit(typed) || typed == '-' || typed == '+';
  const char upper = Upper(typed);
  switch (mask_char) {
    case '9':
      return IsAsciiDigit(typed);
    case '#':
      return IsAsciiDigit(typed) || typed == ' ' || typed == '-' || typed == '+';
    case 'A':
      return CollationTable::Current().IsLetter(typed);
    case 'N':
      return IsAsciiDigit(typed) || CollationTable::Current().IsLetter(typed);
    case 'L':
      return upper == 'T' || upper == 'F' || upper == 'Y' || upper == 'N';
    case 'Y':
      return upper == 'Y' || upper == 'N';
    // '*' and '$' never get this far, because they are edit positions of numbers only.
    default:
      return true;  // X and !
  }
}

}  // namespace xb
