/*
 * Builds the binary blocks of an in-memory Windows dialog template: CDLG2CHR writes the dialog's
 * header and CCTRL2CHR one control. Both convert pixel rectangles to dialog units and write the
 * fields through TemplateWriter in the order Windows reads them, so the order of the calls is the
 * format. Each block is padded to a multiple of four bytes, so that a control appended to it
 * starts on the DWORD boundary Windows requires.
 */
#include "kit/dialog_template.h"

#include <cstdint>

#include "kit/screen_metrics.h"

namespace kit {
namespace {

// Little-endian writer of the template's fields.
class TemplateWriter {
 public:
  void Word(uint16_t w) {
    bytes_.push_back(static_cast<char>(w & 0xFF));
    bytes_.push_back(static_cast<char>(w >> 8));
  }
  void Dword(uint32_t d) {
    Word(static_cast<uint16_t>(d & 0xFFFF));
    Word(static_cast<uint16_t>(d >> 16));
  }
  // Negative values keep their two's complement form: -10 is written as the bytes F6 FF.
  void Short(int value) { Word(static_cast<uint16_t>(static_cast<int16_t>(value))); }
  // A code-page-1252 text as zero-terminated UTF-16.
  void Text(const std::string& text) {
    // MultiByteToWideChar fails on a length of zero, so an empty text is just the closing zero
    // word.
    if (!text.empty()) {
      const int n =
          MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
      std::wstring wide(static_cast<size_t>(n), L'\0');
      MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
      for (wchar_t c : wide) Word(static_cast<uint16_t>(c));
    }
    Word(0);
  }
  std::string PaddedToDword() {
    while (bytes_.size() % 4 != 0) bytes_.push_back('\0');
    // Moves the bytes out, so this is the last call on a writer.
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
};

// Pixels to dialog units: pixels x scale / base, truncated.
int Units(int pixels, int scale, int base) { return base > 0 ? pixels * scale / base : 0; }

}  // namespace

DialogTemplate CDLG2CHR(const DialogHeader& header) {
  const DialogBaseUnits base = CurrentDialogBaseUnits();
  // With an owner the position is counted from the corner of its window, otherwise from the
  // screen's origin.
  const TRect owner = header.hOwner ? WindowRect(header.hOwner) : TRect{};
  TemplateWriter w;
  w.Dword(header.nStyle);
  w.Dword(0);  // extended style
  w.Word(static_cast<uint16_t>(header.nControls));
  w.Short(Units(header.rect.nLeft - owner.nLeft, 4, base.width));
  w.Short(Units(header.rect.nTop - owner.nTop, 8, base.height));
  w.Short(Units(header.rect.nWidth(), 4, base.width));
  w.Short(Units(header.rect.nHeight(), 8, base.height));
  w.Word(0);  // no menu
  w.Word(0);  // the predefined dialog class "#32770"
  // The header ends with the caption. A style with DS_SETFONT would make Windows look for font
  // fields after it.
  w.Text(header.cCaption);
  return w.PaddedToDword();
}

DialogTemplate CCTRL2CHR(const DialogItem& item) {
  const DialogBaseUnits base = CurrentDialogBaseUnits();
  TemplateWriter w;
  w.Dword(item.nStyle);
  w.Dword(0);  // extended style
  w.Short(Units(item.rect.nLeft, 8, base.width));
  w.Short(Units(item.rect.nTop, 16, base.height));
  w.Short(Units(item.rect.nWidth(), 8, base.width));
  w.Short(Units(item.rect.nHeight(), 16, base.height));
  w.Word(static_cast<uint16_t>(item.nId));
  w.Text(item.cClass);
  w.Text(item.cCaption);
  w.Word(0);  // no creation data
  return w.PaddedToDword();
}

}  // namespace kit
