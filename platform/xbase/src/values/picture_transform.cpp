// TRANSFORM of texts, dates, logicals and of any value.
#include <string>

#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/picture.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb {

std::string Transform(std::string_view text, const Picture& picture) {
  const CollationTable& collation = CollationTable::Current();
  if (picture.mask.empty()) {
    std::string out(text);
    if (picture.upper) collation.UpperInPlace(out);
    return out;
  }
  std::string out;
  out.reserve(picture.mask.size());
  size_t next = 0;  // the character of `text` the next edit position takes
  // The result is always as long as the mask: a shorter text is padded with blanks and a longer
  // one is cut.
  for (const char m : picture.mask) {
    if (Picture::IsEditPosition(m, 'C')) {
      char c = next < text.size() ? text[next] : ' ';
      ++next;
      if (m == '!' || picture.upper) c = collation.ToUpper(c);
      out += c;
    } else {
      out += m;
      // With mask "999-999" and text "123456", the dash uses up the "4" and the result is "123-56
      // ". Under @R nothing is skipped and it is "123-456".
      if (!picture.insert_literals) ++next;  // the literal stands in for that character
    }
  }
  return out;
}

std::string Transform(Date date, const Picture& picture) {
  std::string text;
  if (picture.european) {
    // The explicit format replaces the one DToC would otherwise use; only the number of year
    // digits still follows the settings.
    text = DToC(date, settings::Century() ? "dd/mm/yyyy" : "dd/mm/yy");
  } else {
    text = DToC(date);
  }
  std::string out;
  if (picture.mask.empty()) {
    out = std::move(text);
  } else {
    // A date's template edits its digits; it is never upper-cased.
    Picture as_text = picture;
    as_text.upper = false;
    // The date goes through the text template as characters, separators included. Without @R a "/"
    // in "99/99/9999" uses up the separator at the same place, which keeps the digits aligned.
    out = Transform(std::string_view(text), as_text);
  }
  // Blanking comes last so that an empty date still fills the width its text or template produced.
  if (picture.blank_zero && date.IsEmpty()) out.assign(out.size(), ' ');
  return out;
}

std::string TransformLogical(bool logical, const Picture& picture) {
  // One Y anywhere in the mask switches the letter for the whole result from T/F to Y/N.
  const bool yes_no = picture.mask.find('Y') != std::string::npos;
  const char letter = logical ? (yes_no ? 'Y' : 'T') : (yes_no ? 'N' : 'F');
  if (picture.mask.empty()) return std::string(1, letter);
  // The first edit position shows the letter; literals stay, other positions are blank.
  std::string out(picture.mask);
  bool shown = false;
  for (char& c : out) {
    // Each character is tested as a mask character before it is overwritten, and `out` is never
    // reread, so a letter just written cannot count as a position.
    if (!Picture::IsEditPosition(c, 'L')) continue;
    c = shown ? ' ' : letter;
    shown = true;
  }
  // A mask without L or Y, such as "999", has nowhere to show the value, so the bare letter
  // replaces the whole template.
  if (!shown) return std::string(1, letter);
  return out;
}

// The picture is parsed on every call; a caller with many values can parse it once and use the
// overload taking a Picture.
std::string Transform(std::string_view text, std::string_view picture) {
  return Transform(text, Picture::Parse(picture));
}

std::string Transform(Date date, std::string_view picture) {
  return Transform(date, Picture::Parse(picture));
}

std::string TransformLogical(bool logical, std::string_view picture) {
  return TransformLogical(logical, Picture::Parse(picture));
}

std::string TransformValue(const Value& value, std::string_view picture) {
  switch (value.type()) {
    case Value::Type::Nil:
      // NIL gives an empty text whatever the picture, so even a template produces no blanks.
      return {};
    case Value::Type::Text:
    case Value::Type::Memo:
      return Transform(std::string_view(value.AsText()), picture);
    case Value::Type::Number:
      // The carried layout matters only when the picture has no template; otherwise the mask alone
      // sets width and decimals.
      return Transform(value.AsNumber(), picture, LayoutOf(value));
    case Value::Type::Date:
      return Transform(value.AsDate(), picture);
    case Value::Type::Logical:
      return TransformLogical(value.AsLogical(), picture);
    default:
      break;
  }
  const Value args[] = {value, Value(picture)};
  return std::string(RaiseArgumentError("TRANSFORM", args).TextOr());
}

}  // namespace xb
