// TCBrowse orders and incremental seek: the column's order tag, the seek text per key type with
// its tones, the date seek text, and the scroll position from the order's key number.
#include <algorithm>

#include "controls/browse_range.h"
#include "controls/tcbrowse.h"
#include "kit/sound.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"

namespace controls {
namespace {

// Switches the browse to a column's order and moves it to the record matching the keys typed.
// SetOrder activates the tag, notes the key type and resets the seek text; Seek then changes that
// text by one key, converts it to the key type and looks it up, sounding a tone when a key is
// refused. The two share cSeek, cOrderType and nColOrder, and Seek does nothing while nColOrder is
// below 1. The source is either oDbf or the work area of cAlias, and ResetBarPos matches the
// scroll bar to the position reached.
constexpr int kToneHz = 500;

// The active order's key expression and its value at the current record.
xb::Value OrderKeyValue(const std::string& cAlias) {
  xb::WorkArea* area = xb::AreaOf(cAlias);
  // Without an active order the value is nil. That gives an empty type letter, and in Seek a key
  // length of 0, which refuses further characters.
  if (area == nullptr || xb::OrderNumber(*area) == 0) return {};
  const std::string name = xb::OrderName(*area);
  for (const xb::OrderInfo& info : xb::OrderList(*area)) {
    if (info.name == name) return RangeKey(cAlias, info.key).Value();
  }
  return {};
}

std::string TypeLetter(const xb::Value& value) {
  if (value.IsText()) return "C";
  if (value.IsNumber()) return "N";
  if (value.IsDate()) return "D";
  return "";
}

// The blank date of the current date format ("  /  /    " in the Spanish one), which DATESEEK
// fills digit by digit.
std::string BlankDateText() {
  // Starting from a real date keeps the separators and the length of the current format; just the
  // digits are blanked.
  std::string text = xb::DToC(xb::Today());
  for (char& c : text) {
    if (c >= '0' && c <= '9') c = ' ';
  }
  return text;
}

std::string RightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

// Applies one key to the date text and returns the result. Seek compares it with the text it
// passed in, and takes an unchanged text to mean there is nothing new to seek.
std::string DATESEEK(const std::string& cText, int nKey) {
  std::string text = cText;
  const size_t blank = text.find(' ');
  if (nKey >= '0' && nKey <= '9') {
    if (blank == std::string::npos) {
      kit::TONE(kToneHz, 1);
      return text;
    }
    text[blank] = static_cast<char>(nKey);
    return text;
  }
  if (nKey == VK_BACK) {
    if (blank == std::string::npos) {
      // A full date has no blank to mark the place, so its last character goes and the padding
      // below brings the length back to 10.
      if (!text.empty()) text.pop_back();
    } else if (blank == 3 || blank == 6) {
      // A first blank at 3 or 6 has a separator before it, so the digit to remove is two places
      // back: in "12/  /    " the blank is at 3 and the 2 at position 1 is cleared.
      text[blank - 2] = ' ';
    } else if (blank != 0) {
      text[blank - 1] = ' ';
    }
    if (text.size() < 10) text.append(10 - text.size(), ' ');
    return text;
  }
  kit::TONE(kToneHz, 1);
  return text;
}

// Without an ordered column the seek text stays as it is.
std::string TCBrowse::ResetSeek() {
  if (nColOrder > 0) {
    // A date order starts from the blank date of the current format, which DATESEEK fills.
    cSeek = cOrderType == "D" ? BlankDateText() : std::string();
  }
  return cSeek;
}

// Columns count from 1. An array browse or a column without a tag answers false before anything is
// changed.
bool TCBrowse::SetOrder(int nCol) {
  if (nCol < 1 || nCol > ColCount() || aColumns[nCol - 1]->cOrder.empty() || IsArray())
    return false;
  const std::string& tag = aColumns[nCol - 1]->cOrder;
  if (oDbf) {
    oDbf->SetOrder(tag);
    cOrderType.clear();
  } else if (xb::WorkArea* area = xb::AreaOf(cAlias)) {
    const xb::AreaGuard in(area->number());
    xb::OrderSetFocus(*area, tag);
    // The tag must be in focus first, because OrderKeyValue reads the active order. The type comes
    // from the key's value at the current record and stays empty when no order is active.
    cOrderType = xb::OrderNumber(*area) == 0 ? std::string() : TypeLetter(OrderKeyValue(cAlias));
  }
  ResetBarPos();
  UpStable();
  Refresh(false);
  // Must come before ResetSeek, which leaves the old seek text alone while no column is ordered.
  nColOrder = nCol;
  ResetSeek();
  if (hWnd != nullptr) ::SetFocus(hWnd);
  if (bSeekChange) bSeekChange();
  return true;
}

void TCBrowse::Seek(int nKey) {
  if (nColOrder < 1) return;
  xb::WorkArea* area = oDbf ? nullptr : xb::AreaOf(cAlias);
  if (!oDbf && area == nullptr) return;
  const std::string before = cSeek;
  std::string text = cSeek;
  if (cOrderType == "D") {
    // DATESEEK works on fixed places in a text of 10 characters, so a text of another length
    // starts again from the blank date.
    if (text.size() != 10) text = BlankDateText();
    const std::string next = DATESEEK(text, nKey == VK_BACK ? 8 : nKey);
    if (next == text) return;  // refused: the tone sounded, nothing sought
    text = next;
  } else if (nKey == VK_BACK) {
    if (!text.empty()) text.pop_back();
  } else if (cOrderType == "N") {
    if (nKey < '0' || nKey > '9') {
      kit::TONE(kToneHz, 1);
      return;
    }
    text += static_cast<char>(nKey);
  } else {
    const xb::Value key = OrderKeyValue(cAlias);
    const size_t length = key.IsText() ? key.AsText().size() : 0;
    // The text may not grow longer than the key at the current record: with a key of 10 characters
    // the eleventh letter sounds the tone.
    if (text.size() >= length) {
      kit::TONE(kToneHz, 1);
      return;
    }
    // Letters are sought as capitals. The cast keeps characters above 127 from reaching toupper as
    // negative numbers.
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(nKey)));
  }
  xb::Value sought(text);
  if (cOrderType == "N") {
    sought = xb::Value(std::atof(text.c_str()));
  } else if (cOrderType == "D") {
    // A date still being typed is kept and reported but not sought. "12/  /    " trims to 6
    // characters, fewer than a full date has.
    if (RightTrimmed(text).size() < xb::DToC(xb::Today()).size()) {
      cSeek = text;
      if (bSeekChange) bSeekChange();
      return;
    }
    sought = xb::Value(xb::CToD(text));
  }
  bool found = false;
  bool eof = false;
  uint32_t recno = 0;
  if (oDbf) {
    recno = oDbf->RecNo();
    found = oDbf->Seek(sought, true);
    eof = oDbf->Eof();
  } else {
    const xb::AreaGuard in(area->number());
    recno = area->RecNo();
    area->Seek(sought, true);
    found = area->Found();
    eof = area->Eof();
  }
  // A text must be found exactly as sought, while the other key types also accept the record where
  // the seek stopped, unless that is the end of the file. On failure the record and the seek text
  // go back to what they were before the key.
  if (eof || (cOrderType == "C" && !found)) {
    if (oDbf) {
      oDbf->GoTo(recno);
    } else {
      area->GoTo(recno);
    }
    kit::TONE(kToneHz, 1);
    text = before;
  } else {
    const uint32_t now = oDbf ? oDbf->RecNo() : area->RecNo();
    if (now != recno) {
      ResetBarPos();
      UpStable();
      Refresh(false);
    }
  }
  cSeek = text;
  if (bSeekChange) bSeekChange();
}

void TCBrowse::ResetBarPos() {
  if (IsArray()) return;
  int64_t position = 0;
  if (xb::WorkArea* area = xb::AreaOf(cAlias)) {
    // Every driver of the data core answers the key number of its own order.
    position = xb::OrderNumber(*area) == 0 ? area->RecNo() : xb::OrderKeyNo(*area);
  } else if (oDbf) {
    position = oDbf->RecNo();
  }
  nLen = bLogicLen ? std::max<int64_t>(bLogicLen(), 0) : 0;
  if (auto* bar = VBar()) {
    bar->SetRange(1, static_cast<int>(nLen));
    // Near the top the bar's row sets the thumb: with the selection on row 4, positions 1 to 4 all
    // show as 4.
    if (position >= 1 && position <= nRowPos) position = nRowPos;
    bar->SetPos(static_cast<int>(position));
  }
}

}  // namespace controls
