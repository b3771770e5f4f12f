// window::EditField: the keyboard state machine of a single-line edit field (TGet), over the data
// core's picture edit buffer, without a window. It turns the keys the field receives into buffer
// operations (cursor moves, deleting, typing by the process-wide insert mode, the selection
// removed first) and says what happened, so that the control only mirrors the buffer into its
// window, beeps and moves the focus. Positions are 0-based indexes into the buffer's text.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "xbase/edit_buffer.h"

namespace window {

// The insert mode shared by every edit field of the process (Insert toggles it; it survives
// from one field to the next). Off at start: typing overwrites.
bool GetInsertMode();
void SetInsertMode(bool lOn);

// A selection in the window's text, 0-based, end exclusive.
struct EditSelection {
  size_t nStart = 0;
  size_t nEnd = 0;
  bool empty() const { return nStart == nEnd; }
};

// What a typed character did.
enum class EditCharResult {
  Taken,     // stored; the cursor moved on
  Rejected,  // refused by the picture (the field beeps)
  Full,      // stored into the last edit position: the field is full
};

class EditField {
 public:
  explicit EditField(xb::EditBuffer buffer) : buffer_(std::move(buffer)) {}

  xb::EditBuffer& buffer() { return buffer_; }
  const xb::EditBuffer& buffer() const { return buffer_; }
  const std::string& Text() const { return buffer_.Text(); }
  size_t Position() const { return buffer_.Position(); }

  // The cursor keys and the deleting keys of KeyDown: Left and Right (a word with lCtrl; Left
  // with a selection goes to the start of the field), Home, End, Delete and Backspace (a
  // selection is removed instead; nothing on a read-only field). True when the key was one of
  // them (the caller answers it), false for any other key.
  bool EditKey(int nKey, bool lCtrl, EditSelection sel, bool lReadOnly);

  // A printable character: the selection is removed first and the character takes its place;
  // "." and "," in a number go to the decimal position; otherwise the character is typed by the
  // insert mode.
  EditCharResult TypeChar(char c, EditSelection sel);

  // Removes the edit characters of the selection, the rest of each section closing up and blanks
  // coming in at its end; the cursor goes to the selection's start (its first edit position).
  void DeleteSelection(EditSelection sel);

  // The cursor a click leaves, 0-based: the second position in "( )" fields, the first in a
  // field that shows nothing yet (blank, its picture's blank form, or "0"), else where the
  // window put its caret (`nCaret`, the selection's end).
  size_t ClickPosition(size_t nCaret) const;

  // The field's text with every edit position blank (literals kept): what an empty field of
  // this picture shows while edited ("  -  -    " for a "99-99-9999" date).
  std::string BlankEditText() const;

 private:
  // Deletes the edit characters in [nStart, nEnd) (of one section); answers the first of them
  // (kNoPosition when there is none).
  size_t DeleteRun(size_t nStart, size_t nEnd);

  xb::EditBuffer buffer_;
};

}  // namespace window
