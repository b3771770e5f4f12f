/*
 * Holds a value as the text of an input field and edits that text key by key under a picture's
 * template. Between SetFocus and KillFocus the text is the working copy: keys and deletions change
 * it in place at the edit positions, and changed_ records that it differs. GetValue reads the text
 * back only while the field has focus and has changed; otherwise it answers value_, which
 * KillFocus updates. Moves and edits take the focus by themselves when it is missing. Numbers are
 * edited as two sections, before and after the decimal point.
 */
#include "xbase/edit_buffer.h"

#include <charconv>

#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// NIL, memos and the types without an editor of their own are edited as text.
EditBuffer::Kind KindOf(const Value& value) {
  switch (value.type()) {
    case Value::Type::Number:
      return EditBuffer::Kind::Number;
    case Value::Type::Date:
      return EditBuffer::Kind::Date;
    case Value::Type::Logical:
      return EditBuffer::Kind::Logical;
    default:
      return EditBuffer::Kind::Text;
  }
}

char TypeOf(EditBuffer::Kind kind) {
  switch (kind) {
    case EditBuffer::Kind::Number:
      return 'N';
    case EditBuffer::Kind::Date:
      return 'D';
    case EditBuffer::Kind::Logical:
      return 'L';
    case EditBuffer::Kind::Text:
      break;
  }
  return 'C';
}

// The template a value gets when the picture has none.
std::string DefaultMask(EditBuffer::Kind kind, const Value& value) {
  switch (kind) {
    case EditBuffer::Kind::Number: {
      const NumberLayout layout = StrLayout(value.AsNumber(), LayoutOf(value));
      const int decimals = layout.decimals > 0 ? layout.decimals : 0;
      // The width includes the point: width 8 with 2 decimals leaves 5 integer positions, so the
      // mask is "99999.99".
      const int integer_positions = layout.width - (decimals > 0 ? decimals + 1 : 0);
      std::string mask(static_cast<size_t>(integer_positions > 0 ? integer_positions : 1), '9');
      if (decimals > 0) mask += '.' + std::string(static_cast<size_t>(decimals), '9');
      return mask;
    }
    case EditBuffer::Kind::Date: {
      std::string mask = settings::DateFormat();
      for (char& c : mask) {
        // Setting this bit turns a capital into its small letter, so both cases match.
        // "dd/mm/yyyy" becomes "99/99/9999", with the separators kept as literals.
        const char lower = static_cast<char>(c | 0x20);
        if (lower == 'd' || lower == 'm' || lower == 'y') c = '9';
      }
      return mask;
    }
    case EditBuffer::Kind::Logical:
      return "L";
    case EditBuffer::Kind::Text:
      break;
  }
  // One position per character, so the text can be changed but not made longer than it was.
  return std::string(value.TextOr().size(), 'X');
}

// NIL edits as an empty text.
Value Normalized(const Value& value) { return value.IsNil() ? Value("") : value; }

}  // namespace

EditBuffer::EditBuffer(const Value& value, std::string_view picture)
    : EditBuffer(KindOf(value), Normalized(value), picture) {}

EditBuffer::EditBuffer(Kind kind, const Value& value, std::string_view picture)
    : kind_(kind), picture_(Picture::Parse(picture)), original_(value), value_(value) {
  // The mask has to be settled first: the decimal point, the display text and the edit positions
  // all depend on it.
  if (picture_.mask.empty()) picture_.mask = DefaultMask(kind_, value);
  if (kind_ == Kind::Number) decimal_point_ = picture_.mask.find('.');
  if (decimal_point_ == std::string::npos) decimal_point_ = kNoPosition;
  text_ = DisplayText(value_);
  const size_t first = FirstEditPosition();
  position_ = first == kNoPosition ? 0 : first;
}

EditBuffer EditBuffer::ForText(std::string_view text, std::string_view picture) {
  return EditBuffer(Kind::Text, Value(text), picture);
}

EditBuffer EditBuffer::ForNumber(double number, std::string_view picture, NumberLayout layout) {
  return EditBuffer(Kind::Number, Value::Number(number, layout.width, layout.decimals), picture);
}

EditBuffer EditBuffer::ForDate(Date date, std::string_view picture) {
  return EditBuffer(Kind::Date, Value(date), picture);
}

EditBuffer EditBuffer::ForLogical(bool logical, std::string_view picture) {
  return EditBuffer(Kind::Logical, Value(logical), picture);
}

char EditBuffer::TypeLetter() const {
  return kind_ == Kind::Text && original_.IsMemo() ? 'M' : TypeOf(kind_);
}

// ---- Positions ----

bool EditBuffer::IsEditPosition(size_t index) const {
  // The mask and the text can differ in length, so the index must lie inside both.
  return index < picture_.mask.size() && index < text_.size() &&
         Picture::IsEditPosition(picture_.mask[index], TypeOf(kind_));
}

size_t EditBuffer::FirstEditPosition() const { return NextEditPosition(kNoPosition); }

size_t EditBuffer::LastEditPosition() const { return PreviousEditPosition(text_.size()); }

// Looks strictly after `from`; kNoPosition stands for the place before the first character, which
// is how FirstEditPosition starts at 0.
size_t EditBuffer::NextEditPosition(size_t from) const {
  for (size_t i = from == kNoPosition ? 0 : from + 1; i < text_.size(); ++i) {
    if (IsEditPosition(i)) return i;
  }
  return kNoPosition;
}

size_t EditBuffer::PreviousEditPosition(size_t from) const {
  // Looks strictly before `from`, and anything past the end counts as the end.
  for (size_t i = from < text_.size() ? from : text_.size(); i-- > 0;) {
    if (IsEditPosition(i)) return i;
  }
  return kNoPosition;
}

// Gives the half-open range [begin, end) in which characters may shift, so that inserting or
// deleting in the integer part never moves the decimals. Without a decimal point it is the whole
// text.
void EditBuffer::SectionOf(size_t index, size_t& begin, size_t& end) const {
  begin = 0;
  end = text_.size();
  if (decimal_point_ == kNoPosition) return;
  if (index < decimal_point_) {
    end = decimal_point_;
  } else {
    begin = decimal_point_ + 1;
  }
}

// ---- Texts ----

std::string EditBuffer::DisplayText(const Value& value) const { return Formatted(value, picture_); }

std::string EditBuffer::EditText(const Value& value) const {
  if (kind_ == Kind::Number && picture_.blank_zero && value.NumberOr(0.0) == 0.0) {
    return BlankText();
  }
  // Left justification and blank zeros are for display only. Turning them off keeps the digits
  // aligned with the template while they are edited.
  Picture editing = picture_;
  editing.left_justify = false;
  editing.blank_zero = false;
  return Formatted(value, editing);
}

std::string EditBuffer::Formatted(const Value& value, const Picture& picture) const {
  switch (kind_) {
    case Kind::Number:
      return Transform(value.NumberOr(0.0), picture, LayoutOf(value));
    case Kind::Date:
      return Transform(value.IsDate() ? value.AsDate() : Date(), picture);
    case Kind::Logical:
      return TransformLogical(value.IsTrue(), picture);
    case Kind::Text:
      break;
  }
  return Transform(value.TextOr(), picture);
}

std::string EditBuffer::BlankText() const {
  std::string blank(picture_.mask);
  for (size_t i = 0; i < blank.size(); ++i) {
    // Grouping commas disappear along with the digits, while other literals stay. The tests look
    // at the mask's own characters, where the decimal point is '.', even when a comma is shown for
    // it.
    if (IsEditPosition(i) || (kind_ == Kind::Number && blank[i] == ',')) {
      blank[i] = ' ';
    } else if (i == decimal_point_ && picture_.european) {
      blank[i] = ',';
    }
  }
  return blank;
}

// ---- Focus ----

void EditBuffer::SetFocus() {
  // A second call must not reload the text from value_, which would lose what has been typed.
  if (focused_) return;
  focused_ = true;
  if (keep_text_) {
    keep_text_ = false;  // a bad date comes back as the user left it
  } else {
    text_ = EditText(value_);
    changed_ = false;
  }
  const size_t first = FirstEditPosition();
  position_ = first == kNoPosition ? 0 : first;
  // Set on entry for every number: the first key accepted replaces the value, unless a cursor move
  // or an edit comes first.
  clear_pending_ = kind_ == Kind::Number || picture_.clear_on_first_key;
  rejected_ = false;
  full_ = false;
}

void EditBuffer::KillFocus() {
  if (!focused_) return;
  focused_ = false;
  clear_pending_ = false;
  const size_t first = FirstEditPosition();
  position_ = first == kNoPosition ? 0 : first;
  // value_ keeps its last good date while the text stays as typed. changed_ also stays set, so the
  // text is read again once the user returns and corrects it.
  if (BadDate()) {
    keep_text_ = true;  // left as typed, for the user to correct
    return;
  }
  // An untouched value is not read back from its text, which could lose what the template does not
  // show, such as further decimals.
  if (changed_) value_ = ReadValue();
  text_ = DisplayText(value_);
}

void EditBuffer::EnsureFocus() {
  if (!focused_) SetFocus();
}

// ---- Typing ----

bool EditBuffer::Accept(char& c) const {
  // On success `c` may be rewritten to the character that is to be stored; on refusal it is left
  // alone.
  if (!IsEditPosition(position_)) return false;
  const char mask_char = picture_.mask[position_];
  if (!Picture::Accepts(mask_char, TypeOf(kind_), c)) return false;
  const CollationTable& collation = CollationTable::Current();
  if (kind_ == Kind::Text && (mask_char == '!' || picture_.upper)) c = collation.ToUpper(c);
  if (kind_ == Kind::Logical) {
    const char upper = collation.ToUpper(c);
    const bool yes = upper == 'T' || upper == 'Y';
    // T and Y both mean yes, whichever the template asks for: 't' is stored as 'Y' under a Y mask
    // and as 'T' otherwise. Any other accepted letter means no.
    c = mask_char == 'Y' ? (yes ? 'Y' : 'N') : (yes ? 'T' : 'F');
  }
  return true;
}

bool EditBuffer::Store(char c, bool insert) {
  EnsureFocus();
  rejected_ = false;
  full_ = false;
  // The point is never stored, as the template already has it: the key moves to the first decimal.
  // This comes before the replacement below, so the number already in the field is kept.
  if (kind_ == Kind::Number && (c == '.' || c == ',')) {
    rejected_ = !ToDecimalPosition();
    return !rejected_;
  }
  if (clear_pending_) {
    // The first key of a number (or of an @K field) replaces the whole value.
    const size_t first = FirstEditPosition();
    if (first != kNoPosition) position_ = first;
  }
  // Checked before the text is blanked, so that a refused key does not wipe out the value.
  if (!Accept(c)) {
    rejected_ = true;
    return false;
  }
  // Taken before the blanking, so that changed_ compares against the text the user saw.
  const std::string before = text_;
  if (clear_pending_) {
    text_ = BlankText();
    clear_pending_ = false;
  }
  if (insert) {
    size_t begin = 0;
    size_t end = 0;
    SectionOf(position_, begin, end);
    // Shift the section's edit positions from the cursor one place right.
    size_t to = PreviousEditPosition(end);
    // Works from the right so that nothing is overwritten before it is copied; the last character
    // of the section drops out. In "123 " with the cursor on the 2, typing 9 gives "1923".
    while (to != kNoPosition && to > position_) {
      const size_t from = PreviousEditPosition(to);
      text_[to] = text_[from];
      to = from;
    }
  }
  text_[position_] = c;
  MarkChanged(before);
  const size_t next = NextEditPosition(position_);
  // With no position left the cursor stays on the last one, and full_ reports that the field is
  // filled.
  if (next == kNoPosition) {
    full_ = true;
  } else {
    position_ = next;
  }
  return true;
}

bool EditBuffer::Insert(char c) { return Store(c, true); }
bool EditBuffer::Overwrite(char c) { return Store(c, false); }

// ---- Cursor ----

void EditBuffer::AfterMove() {
  // The moving and deleting methods start here, so they work on the edit text and not on the
  // display text. Dropping clear_pending_ means that the next key edits the value and no longer
  // replaces it.
  EnsureFocus();
  clear_pending_ = false;
  rejected_ = false;
  full_ = false;
}

void EditBuffer::Left() {
  AfterMove();
  const size_t previous = PreviousEditPosition(position_);
  if (previous != kNoPosition) position_ = previous;
}

void EditBuffer::Right() {
  AfterMove();
  const size_t next = NextEditPosition(position_);
  if (next != kNoPosition) position_ = next;
}

void EditBuffer::Home() {
  AfterMove();
  const size_t first = FirstEditPosition();
  if (first != kNoPosition) position_ = first;
}

void EditBuffer::End() {
  AfterMove();
  size_t last_filled = kNoPosition;
  // Goes to the position after the last character that is not blank, or stays on that character
  // when no position follows. Blanks inside the text do not stop the search.
  for (size_t i = FirstEditPosition(); i != kNoPosition; i = NextEditPosition(i)) {
    if (text_[i] != ' ') last_filled = i;
  }
  if (last_filled == kNoPosition) {
    Home();
    return;
  }
  const size_t next = NextEditPosition(last_filled);
  position_ = next == kNoPosition ? last_filled : next;
}

void EditBuffer::WordLeft() {
  AfterMove();
  size_t i = position_;
  while (i > 0 && text_[i - 1] == ' ') --i;  // blanks before the cursor
  while (i > 0 && text_[i - 1] != ' ') --i;  // to the start of that word
  // NextEditPosition looks strictly after its argument, so i - 1 lets position i itself qualify;
  // at 0, kNoPosition does the same.
  const size_t target = NextEditPosition(i == 0 ? kNoPosition : i - 1);
  if (target != kNoPosition && target < position_) position_ = target;
}

void EditBuffer::WordRight() {
  AfterMove();
  size_t i = position_;
  while (i < text_.size() && text_[i] != ' ') ++i;  // the rest of this word
  while (i < text_.size() && text_[i] == ' ') ++i;  // the blanks after it
  // With no further word, the cursor goes to the end of the filled text.
  if (i >= text_.size()) {
    End();
    return;
  }
  SetPosition(i);
}

void EditBuffer::SetPosition(size_t position) {
  AfterMove();
  // A place on a literal moves to the next edit position; past the last one, the cursor goes back
  // to it.
  const size_t target = NextEditPosition(position == 0 ? kNoPosition : position - 1);
  if (target != kNoPosition) {
    position_ = target;
    return;
  }
  const size_t last = LastEditPosition();
  if (last != kNoPosition) position_ = last;
}

bool EditBuffer::ToDecimalPosition() {
  // The false answer makes Store reject the key: a number without decimals has nowhere to go.
  if (kind_ != Kind::Number || decimal_point_ == kNoPosition) return false;
  AfterMove();
  const std::string before = text_;
  Picture editing = picture_;
  editing.left_justify = false;
  editing.blank_zero = false;
  const Value read = ReadValue();
  // Formats what has been typed so far, which moves digits typed from the left up against the
  // point: "12   .  " becomes "   12.00".
  std::string aligned = Transform(read.AsNumber(), editing, LayoutOf(read));
  // A zero carries no sign, so formatting alone would drop the minus the user has just typed.
  if (read.AsNumber() == 0.0 && text_.find('-') != std::string::npos) {
    // "-" typed before any digit: the sign stays in front of the units ("-0.").
    const size_t units = PreviousEditPosition(decimal_point_);
    const size_t sign = units == kNoPosition ? kNoPosition : PreviousEditPosition(units);
    if (sign != kNoPosition && aligned[sign] == ' ') aligned[sign] = '-';
  }
  // Asterisks mark a number that does not fit its template; the typed text is then kept as it is.
  if (aligned.find('*') == std::string::npos) text_ = aligned;
  MarkChanged(before);
  const size_t first_decimal = NextEditPosition(decimal_point_);
  if (first_decimal != kNoPosition) position_ = first_decimal;
  return true;
}

// ---- Deleting ----

void EditBuffer::Delete() {
  AfterMove();
  if (!IsEditPosition(position_)) return;
  const std::string before = text_;
  size_t begin = 0;
  size_t end = 0;
  SectionOf(position_, begin, end);
  size_t to = position_;
  // Pulls the rest of the section one place left, stepping over literals, and blanks the place
  // left free at its end. On the last position the loop does not run and that character itself is
  // blanked.
  for (size_t from = NextEditPosition(to); from != kNoPosition && from < end;
       from = NextEditPosition(from)) {
    text_[to] = text_[from];
    to = from;
  }
  text_[to] = ' ';
  MarkChanged(before);
}

void EditBuffer::Backspace() {
  AfterMove();
  // Delete works in the section of the new position: from the first decimal, this steps over the
  // point and removes the units digit.
  const size_t previous = PreviousEditPosition(position_);
  if (previous == kNoPosition) return;
  position_ = previous;
  Delete();
}

void EditBuffer::ClearToEnd() {
  AfterMove();
  const std::string before = text_;
  // Runs to the end of the whole text, across the decimal point, unlike Delete, which stops at its
  // section.
  for (size_t i = position_; i < text_.size(); ++i) {
    if (IsEditPosition(i)) text_[i] = ' ';
  }
  MarkChanged(before);
}

void EditBuffer::Clear() {
  AfterMove();
  const std::string before = text_;
  text_ = BlankText();
  Home();
  MarkChanged(before);
}

void EditBuffer::SetText(std::string_view text) {
  AfterMove();
  const std::string before = text_;
  for (size_t i = 0; i < text_.size(); ++i) {
    // The given text is matched column by column: in "31/12/2024" the characters under the
    // template's separators are passed over. Missing characters become blanks, and none are
    // checked against the mask.
    if (IsEditPosition(i)) text_[i] = i < text.size() ? text[i] : ' ';
  }
  MarkChanged(before);
}

void EditBuffer::MarkChanged(const std::string& before) {
  // Only ever sets the flag, so typing the old text back still counts as a change.
  if (text_ != before) changed_ = true;
}

// ---- The value ----

bool EditBuffer::BadDate() const {
  if (kind_ != Kind::Date) return false;
  bool blank = true;
  for (size_t i = 0; i < text_.size() && blank; ++i) blank = !IsEditPosition(i) || text_[i] == ' ';
  // An entirely blank date is a valid empty one; only text that was filled in and does not read as
  // a date is bad.
  return !blank && CToD(text_).IsEmpty();
}

Value EditBuffer::ReadValue() const {
  switch (kind_) {
    case Kind::Number: {
      // The digits of the digit positions, the point where the template has it; a minus sign
      // anywhere makes the number negative.
      std::string digits;
      bool negative = false;
      for (size_t i = 0; i < text_.size(); ++i) {
        if (i == decimal_point_) {
          // Goes by the position and not the character, so a point shown as a comma reads the
          // same. Grouping commas are not edit positions and drop out: "1,234.50" is read as
          // 1234.50.
          digits += '.';
        } else if (IsEditPosition(i)) {
          if (IsAsciiDigit(text_[i])) digits += text_[i];
          if (text_[i] == '-') negative = true;
        }
      }
      double number = 0.0;
      // Leaves 0 when there are no digits to read, so a blank number is zero.
      std::from_chars(digits.data(), digits.data() + digits.size(), number);
      // Keeps a lone minus sign from producing a negative zero.
      if (negative && number != 0.0) number = -number;
      // The value's own width and decimals carry over, so editing does not change its layout.
      NumberLayout layout = LayoutOf(value_);
      if (layout.decimals == Value::kNoDecimals) {
        // A computed number typed over carries the template's decimals.
        layout.decimals = 0;
        if (decimal_point_ != kNoPosition) {
          // Counts the edit positions after the point: "999.99" gives 2.
          for (size_t i = NextEditPosition(decimal_point_); i != kNoPosition;
               i = NextEditPosition(i)) {
            ++layout.decimals;
          }
        }
      }
      return Value::Number(number, layout.width, layout.decimals);
    }
    case Kind::Date:
      return Value(CToD(text_));
    case Kind::Logical: {
      const size_t first = FirstEditPosition();
      const char c = first == kNoPosition ? ' ' : text_[first];
      return Value(c == 'T' || c == 'Y');
    }
    case Kind::Text:
      break;
  }
  std::string text;
  // With insert_literals set, only the characters at edit positions go into the value, so "12-34"
  // with a literal dash reads as "1234". Otherwise the text is taken whole, literals included.
  if (picture_.insert_literals) {
    for (size_t i = 0; i < text_.size(); ++i) {
      if (IsEditPosition(i)) text += text_[i];
    }
  } else {
    text = text_;
  }
  // Characters of the value beyond the template were never shown: they stay.
  const std::string_view given = value_.TextOr();
  // A value of 10 characters under a template of 4 keeps its last 6 behind the edited ones.
  if (given.size() > text.size()) text.append(given.substr(text.size()));
  return value_.IsMemo() ? Value::Memo(std::move(text)) : Value(std::move(text));
}

// Without focus this is the last value taken over, so a bad date left in the field does not show
// up here.
Value EditBuffer::GetValue() const { return focused_ && changed_ ? ReadValue() : value_; }

std::string EditBuffer::TextValue() const { return std::string(GetValue().TextOr()); }
double EditBuffer::NumberValue() const { return GetValue().NumberOr(0.0); }
Date EditBuffer::DateValue() const {
  const Value value = GetValue();
  return value.IsDate() ? value.AsDate() : Date();
}
bool EditBuffer::LogicalValue() const {
  const Value value = GetValue();
  return value.IsTrue();
}

void EditBuffer::Assign(const Value& value) {
  // The kind and the template stay as the constructor set them; a value of another type is
  // formatted as zero, an empty date, false or text, depending on the kind.
  original_ = Normalized(value);
  value_ = original_;
  changed_ = false;
  // A bad date kept for correction is dropped, or the next SetFocus would leave the new value's
  // text unloaded.
  keep_text_ = false;
  rejected_ = false;
  full_ = false;
  text_ = focused_ ? EditText(value_) : DisplayText(value_);
  const size_t first = FirstEditPosition();
  position_ = first == kNoPosition ? 0 : first;
  clear_pending_ = focused_ && (kind_ == Kind::Number || picture_.clear_on_first_key);
}

}  // namespace xb
