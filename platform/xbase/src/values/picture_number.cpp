// TRANSFORM of numbers: digits placed into the template's digit positions.
#include <cmath>
#include <string>

#include "decimal_digits.h"
#include "xbase/picture.h"

namespace xb {
namespace {

using detail::DecimalDigits;

bool IsDigitSlot(char mask_char) { return Picture::IsEditPosition(mask_char, 'N'); }

// What a digit position shows where the number has no digit: "*" and "$" positions show
// themselves, the others a blank.
char FillOf(char mask_char) { return mask_char == '*' || mask_char == '$' ? mask_char : ' '; }

// Blanks in front move to the end (@B).
void LeftJustify(std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == 0 || first == std::string::npos) return;
  text.erase(0, first);
  text.append(first, ' ');
}

// The number does not fit: "*" in every digit and separator position, the decimal point and
// the literals kept.
std::string Overflow(const std::string& mask, size_t point, char point_char) {
  std::string out(mask);
  for (size_t i = 0; i < out.size(); ++i) {
    if (i == point) {
      out[i] = point_char;
    } else if (IsDigitSlot(mask[i]) || mask[i] == ',') {
      out[i] = '*';
    }
  }
  return out;
}

// The number as STR shows it, with the point in the European form when asked (no template).
std::string WithoutTemplate(double number, const Picture& picture, NumberLayout carried) {
  std::string text = Str(number, carried);
  if (picture.european) {
    for (char& c : text) {
      if (c == '.') c = ',';
    }
  }
  return text;
}

}  // namespace

std::string Transform(double number, const Picture& picture, NumberLayout carried) {
  const std::string& mask = picture.mask;
  std::string out;
  if (mask.empty()) {
    out = WithoutTemplate(number, picture, carried);
  } else {
    const size_t point = mask.find('.');
    const char point_char = picture.european ? ',' : '.';
    const char separator_char = picture.european ? '.' : ',';
    if (picture.blank_zero && number == 0.0) return std::string(mask.size(), ' ');
    int decimals = 0;
    if (point != std::string::npos) {
      for (size_t i = point + 1; i < mask.size(); ++i) decimals += IsDigitSlot(mask[i]) ? 1 : 0;
    }
    if (!std::isfinite(number)) return Overflow(mask, point, point_char);
    DecimalDigits digits(number);
    digits.RoundTo(decimals);

    out.assign(mask.size(), ' ');
    // Integer part, from the units leftwards: the digits, then the sign, then the fill.
    int remaining = digits.Point() > 0 ? digits.Point() : 0;
    int placed = 0;
    bool sign_pending = digits.Negative();
    char last_fill = ' ';
    const size_t integer_end = point == std::string::npos ? mask.size() : point;
    for (size_t i = integer_end; i-- > 0;) {
      const char m = mask[i];
      if (IsDigitSlot(m)) {
        last_fill = FillOf(m);
        if (remaining > 0) {
          out[i] = digits.DigitAtPosition(placed++);
          --remaining;
        } else if (placed == 0) {
          out[i] = '0';  // the units of a number below one
          ++placed;
        } else if (sign_pending) {
          out[i] = '-';
          sign_pending = false;
        } else {
          out[i] = last_fill;
        }
      } else if (m == ',') {
        if (remaining > 0) {
          out[i] = separator_char;
        } else if (sign_pending) {
          out[i] = '-';  // right before the highest digit: "-123", not "- 123"
          sign_pending = false;
        } else {
          out[i] = last_fill;
        }
      } else {
        out[i] = m;
      }
    }
    if (remaining > 0 || sign_pending) return Overflow(mask, point, point_char);
    if (point != std::string::npos) {
      out[point] = point_char;
      int position = -1;
      for (size_t i = point + 1; i < mask.size(); ++i) {
        const char m = mask[i];
        if (IsDigitSlot(m)) {
          out[i] = digits.DigitAtPosition(position--);
        } else {
          out[i] = m == ',' ? separator_char : m;
        }
      }
    }
  }
  if (picture.blank_zero && number == 0.0) return std::string(out.size(), ' ');
  if (picture.left_justify) LeftJustify(out);
  return out;
}

std::string Transform(double number, std::string_view picture, NumberLayout carried) {
  return Transform(number, Picture::Parse(picture), carried);
}

}  // namespace xb
