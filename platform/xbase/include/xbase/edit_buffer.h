// xb::EditBuffer: the picture-aware buffer behind a single-line edit field.
//
// It holds the text the field shows, the cursor and the value being edited; the edit control
// turns keys into calls and draws Text(). Positions are 0-based indexes into Text(). Only the
// template's edit positions (picture.h) take characters; literal positions (and the point and
// separators of a number) are skipped by every cursor move and never typed over.
//
// Life of an edit: the buffer starts unfocused, showing the value's display form (TRANSFORM with
// the whole picture). SetFocus() shows the edit form (no @B) and puts the cursor on the first edit
// position; keys edit the text; KillFocus() takes the value back from the text and shows its
// display form again. GetValue() reads the value from the text at any time; while the text is
// unchanged it answers the value given, exactly (an overflowing or rounded display never
// replaces the stored number). Keys sent to an unfocused buffer take the focus first.
//
// Numbers are edited the classic way: the first character typed after SetFocus (before any
// cursor move) clears the field and goes to its first position, digits are typed as they come,
// "." or "," moves the integer part right-aligned and the cursor to the first decimal, and the
// number is right-aligned again when focus leaves. The picture's @K clears any field the same
// way. Insert and delete shift characters within the section under the cursor: for a number the
// integer or the decimal part, for other values the whole field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "xbase/date.h"
#include "xbase/number_functions.h"
#include "xbase/picture.h"
#include "xbase/value.h"

namespace xb {

class EditBuffer {
 public:
  enum class Kind { Text, Number, Date, Logical };
  static constexpr size_t kNoPosition = static_cast<size_t>(-1);

  // A buffer for a value of any editable type: text or memo, number (its width and decimals
  // kept), date, logical; NIL edits as an empty text. An empty template is made from the value:
  // a text gets "X" per character, a number "9"s in its STR width with "." before its decimals,
  // a date "9"s and the separators of the date format, a logical "L".
  EditBuffer(const Value& value, std::string_view picture);
  static EditBuffer ForText(std::string_view text, std::string_view picture);
  static EditBuffer ForNumber(double number, std::string_view picture, NumberLayout layout = {});
  static EditBuffer ForDate(Date date, std::string_view picture);
  static EditBuffer ForLogical(bool logical, std::string_view picture);

  Kind kind() const { return kind_; }
  // The type letter of the edited value: "C", "M", "N", "D" or "L".
  char TypeLetter() const;
  const Picture& picture() const { return picture_; }
  // The template in use (the picture's, or the one made for the value).
  const std::string& Mask() const { return picture_.mask; }

  // ---- What the field shows ----
  const std::string& Text() const { return text_; }
  size_t Position() const { return position_; }
  // Index of the number's decimal point in Text(); kNoPosition when it has none.
  size_t DecimalPosition() const { return decimal_point_; }

  // ---- Focus ----
  void SetFocus();
  // Takes the value back from the text (see GetValue) and shows its display form.
  void KillFocus();
  bool HasFocus() const { return focused_; }

  // ---- Typing: each answers false (and Rejected() is true) when the character is refused ----
  // The character at the cursor, shifting the rest of the section right (the last character of
  // the section falls off).
  bool Insert(char c);
  // The character replaces the one at the cursor.
  bool Overwrite(char c);
  // Insert or Overwrite by the insert mode.
  bool Type(char c) { return insert_mode_ ? Insert(c) : Overwrite(c); }
  void SetInsertMode(bool on) { insert_mode_ = on; }
  bool InsertMode() const { return insert_mode_; }

  // ---- Cursor moves (skip literals; stop at the ends) ----
  void Left();
  void Right();
  void Home();  // the first edit position
  void End();   // after the last non-blank character (the last edit position when full)
  void WordLeft();
  void WordRight();
  // Numbers: the integer part right-aligned and the cursor on the first decimal; nothing for
  // other values or a number without decimals (answers false).
  bool ToDecimalPosition();
  // Puts the cursor on the edit position at or after `position` (the last one when none is).
  void SetPosition(size_t position);

  // ---- Deleting ----
  void Delete();      // the character at the cursor; the rest of the section shifts left
  void Backspace();   // the character before the cursor (over literals); nothing at the start
  void ClearToEnd();  // blanks every edit position from the cursor on
  void Clear();       // blanks every edit position; the cursor goes home

  // Takes a whole new text (a paste, the window's text): cut or padded with blanks to the
  // template's length; literal positions keep the template's characters.
  void SetText(std::string_view text);

  // ---- State of the last operations ----
  bool Changed() const { return changed_; }
  // The last character typed was refused.
  bool Rejected() const { return rejected_; }
  // The last character typed filled the last edit position (the field may move on).
  bool Full() const { return full_; }
  // A date field whose text is neither blank nor a valid date.
  bool BadDate() const;

  // ---- The value ----
  // The value the text gives (unchanged text: the value given): a text with @R literals removed
  // (the given text's characters beyond the template kept); a number with the width and
  // decimals it came with; a date by CTOD under the date format; a logical true for T or Y.
  Value GetValue() const;
  std::string TextValue() const;
  double NumberValue() const;
  Date DateValue() const;
  bool LogicalValue() const;
  // The value the buffer was made with (or last given by Assign).
  const Value& OriginalValue() const { return original_; }
  // Starts over with a new value of the buffer's type (the variable changed under the field):
  // text, cursor and state. A value of another type edits as that type's blank value.
  void Assign(const Value& value);

 private:
  EditBuffer(Kind kind, const Value& value, std::string_view picture);

  bool IsEditPosition(size_t index) const;
  size_t FirstEditPosition() const;
  size_t LastEditPosition() const;
  size_t NextEditPosition(size_t from) const;      // after `from`; kNoPosition when none
  size_t PreviousEditPosition(size_t from) const;  // before `from`; kNoPosition when none
  // The section [begin, end) that holds `index`: a number's integer or decimal part, else all.
  void SectionOf(size_t index, size_t& begin, size_t& end) const;

  std::string DisplayText(const Value& value) const;  // the whole picture (unfocused)
  std::string EditText(const Value& value) const;     // without @B (focused)
  std::string Formatted(const Value& value, const Picture& picture) const;
  std::string BlankText() const;  // every edit position blank, literals and the point kept
  Value ReadValue() const;        // the value the text gives
  bool Accept(char& c) const;     // checks and converts a typed character for the cursor position
  bool Store(char c, bool insert);
  void EnsureFocus();  // editing calls work on the edit form: they take the focus first
  void AfterMove();    // every key but a typed character: focus, no pending clear, no state
  void MarkChanged(const std::string& before);

  Kind kind_;
  Picture picture_;
  Value original_;  // the value given
  Value value_;     // the value taken back by the last KillFocus (the given one before)
  std::string text_;
  size_t position_ = 0;
  size_t decimal_point_ = kNoPosition;
  bool focused_ = false;
  bool insert_mode_ = false;
  bool clear_pending_ = false;
  bool keep_text_ = false;  // a bad date left as typed when the focus went
  bool changed_ = false;
  bool rejected_ = false;
  bool full_ = false;
};

}  // namespace xb
