#include "window/edit_field.h"

#include <algorithm>

#include "xbase/picture.h"

namespace window {
namespace {

bool insert_mode = false;

// The picture's type letter for the template characters ("M" edits as a text).
char TemplateType(const xb::EditBuffer& buffer) {
  const char type = buffer.TypeLetter();
  return type == 'M' ? 'C' : type;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

bool GetInsertMode() { return insert_mode; }
void SetInsertMode(bool lOn) { insert_mode = lOn; }

bool EditField::EditKey(int nKey, bool lCtrl, EditSelection sel, bool lReadOnly) {
  switch (nKey) {
    case VK_LEFT:
      if (!sel.empty()) {
        buffer_.Home();
      } else if (lCtrl) {
        buffer_.WordLeft();
      } else {
        buffer_.Left();
      }
      return true;
    case VK_RIGHT:
      if (lCtrl) {
        buffer_.WordRight();
      } else {
        buffer_.Right();
      }
      return true;
    case VK_HOME:
      buffer_.Home();
      return true;
    case VK_END:
      buffer_.End();
      return true;
    case VK_DELETE:
    case VK_BACK:
      if (lReadOnly) return true;
      if (!sel.empty()) {
        DeleteSelection(sel);
      } else if (nKey == VK_DELETE) {
        buffer_.Delete();
      } else {
        buffer_.Backspace();
      }
      return true;
    default:
      return false;
  }
}

EditCharResult EditField::TypeChar(char c, EditSelection sel) {
  // A character typed over a selection takes the selection's place: it is inserted into the
  // room the selection left, so that no character outside the selection is typed over.
  const bool lOverSelection = !sel.empty();
  if (lOverSelection) DeleteSelection(sel);
  buffer_.SetInsertMode(insert_mode || lOverSelection);
  // The buffer takes "." and "," of a number as the jump to the decimals.
  if (!buffer_.Type(c)) return EditCharResult::Rejected;
  return buffer_.Full() ? EditCharResult::Full : EditCharResult::Taken;
}

size_t EditField::DeleteRun(size_t nStart, size_t nEnd) {
  const std::string& mask = buffer_.Mask();
  const char type = TemplateType(buffer_);
  size_t count = 0;
  size_t first = xb::EditBuffer::kNoPosition;
  for (size_t i = nStart; i < nEnd; ++i) {
    if (i < mask.size() && xb::Picture::IsEditPosition(mask[i], type)) {
      if (first == xb::EditBuffer::kNoPosition) first = i;
      ++count;
    }
  }
  // Each Delete at the first selected position removes one character, the rest of its section
  // closing up.
  for (size_t k = 0; k < count; ++k) {
    buffer_.SetPosition(first);
    buffer_.Delete();
  }
  return first;
}

void EditField::DeleteSelection(EditSelection sel) {
  const size_t end = std::min(sel.nEnd, buffer_.Text().size());
  // A number's integer and decimal parts close up each on its own: the decimals stay decimals,
  // and a selection across the point empties both.
  const size_t point = buffer_.DecimalPosition();
  size_t first = xb::EditBuffer::kNoPosition;
  if (point != xb::EditBuffer::kNoPosition && sel.nStart < point && end > point) {
    DeleteRun(point, end);
    first = DeleteRun(sel.nStart, point);
    if (first == xb::EditBuffer::kNoPosition) first = point + 1;
  } else {
    first = DeleteRun(sel.nStart, end);
  }
  buffer_.SetPosition(first == xb::EditBuffer::kNoPosition ? sel.nStart : first);
}

std::string EditField::BlankEditText() const {
  const std::string& mask = buffer_.Mask();
  const char type = TemplateType(buffer_);
  std::string blank = buffer_.Text();
  for (size_t i = 0; i < blank.size() && i < mask.size(); ++i) {
    if (xb::Picture::IsEditPosition(mask[i], type) || (type == 'N' && mask[i] == ',')) {
      blank[i] = ' ';
    }
  }
  return blank;
}

size_t EditField::ClickPosition(size_t nCaret) const {
  const std::string& text = buffer_.Text();
  const std::string trimmed = Trimmed(text);
  if (trimmed == "( )") return 1;
  if (trimmed.empty() || trimmed == "0" || text == BlankEditText()) return 0;
  return nCaret;
}

}  // namespace window
