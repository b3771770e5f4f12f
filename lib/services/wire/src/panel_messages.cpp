/*
 * Builds and reads the byte layouts of the panel messages, and escapes and unescapes text. Each
 * builder starts from a zeroed buffer of the message's full size and writes its fields at fixed
 * offsets through PutInt and PutText; ReadAnswer goes the other way through PayloadInt. No state
 * is kept between calls.
 */
#include "services/panel_messages.h"

#include <algorithm>

namespace services {
namespace {

// Shifting the unsigned bits fixes the byte order whatever the machine's own: 258 is stored as 02
// 01 00 00. Nothing checks bounds here, so offset + 4 must lie within the payload.
void PutInt(Payload& payload, size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) payload[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The text cut to the field less one byte; the rest of the field stays zero.
void PutText(Payload& payload, size_t offset, size_t width, std::string_view text) {
  // The width must be at least 1, since width - 1 would wrap at 0. A 600-byte URL in a 512-byte
  // field keeps 511 bytes.
  const size_t n = std::min(text.size(), width - 1);
  std::copy_n(text.begin(), n, payload.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Gives -1 for a non-digit, which lets QZCC_UNESCAPE leave a malformed sequence as it stands.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

Payload WebPagePayload(std::string_view cUrl, bool lFlag) {
  Payload payload(kWebPageSize, 0);
  PutText(payload, 0, 512, cUrl);
  PutInt(payload, 512, lFlag ? 1 : 0);
  return payload;
}

Payload OpenFilePayload(int32_t nId, std::string_view cPath) {
  Payload payload(kOpenFileSize, 0);
  PutInt(payload, 0, nId);
  PutText(payload, 4, 512, cPath);
  return payload;
}

// The fields adjoin: 4 + 256 = 260, 260 + 512 = 772, 772 + 256 = 1028, and the flag at 1032 ends
// at 1036, which is kRunSize. Resizing one moves those after it.
Payload RunPayload(const RunRequest& request) {
  Payload payload(kRunSize, 0);
  PutInt(payload, 0, request.nId);
  PutText(payload, 4, 256, request.cPath);
  PutText(payload, 260, 512, request.cParams);
  PutText(payload, 772, 256, request.cDir);
  PutInt(payload, 1028, request.lWait ? 1 : 0);
  PutInt(payload, 1032, request.lShowProgress ? 1 : 0);
  return payload;
}

Payload AppWindowPayload(uint32_t nProcessId, uint32_t hWnd) {
  Payload payload(kAppWindowSize, 0);
  PutInt(payload, 0, static_cast<int32_t>(nProcessId));
  PutInt(payload, 4, static_cast<int32_t>(hWnd));
  return payload;
}

Payload AppClosedPayload(uint32_t nProcessId) {
  Payload payload(kAppClosedSize, 0);
  PutInt(payload, 0, static_cast<int32_t>(nProcessId));
  return payload;
}

Payload AnswerPayload(int32_t nId, int32_t nResult) {
  Payload payload(kAnswerSize, 0);
  PutInt(payload, 0, nId);
  PutInt(payload, 4, nResult);
  return payload;
}

PanelAnswer ReadAnswer(const void* lpData, size_t cbData) {
  // The exact size check keeps the fixed-length copy below inside the caller's data.
  if (!lpData || cbData != kAnswerSize) return {};
  const auto* bytes = static_cast<const uint8_t*>(lpData);
  const Payload payload(bytes, bytes + kAnswerSize);
  return {PayloadInt(payload, 0), PayloadInt(payload, 4)};
}

int32_t PayloadInt(const Payload& payload, size_t offset) {
  if (offset + 4 > payload.size()) return 0;
  uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(payload[offset + i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

std::string PayloadText(const Payload& payload, size_t offset, size_t width) {
  if (offset >= payload.size()) return "";
  const size_t end = std::min(payload.size(), offset + width);
  std::string text;
  for (size_t i = offset; i < end && payload[i] != 0; ++i)
    text.push_back(static_cast<char>(payload[i]));
  return text;
}

std::string QZCC_ESCAPE(std::string_view cText) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(cText.size() * 3);
  for (const char c : cText) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      escaped.push_back(c);
    } else {
      // Made unsigned before the shift, as a negative char would index outside kHex; byte F1 gives
      // "%F1".
      const auto byte = static_cast<uint8_t>(c);
      escaped.push_back('%');
      escaped.push_back(kHex[byte >> 4]);
      escaped.push_back(kHex[byte & 0x0F]);
    }
  }
  return escaped;
}

std::string QZCC_UNESCAPE(std::string_view cText) {
  std::string text;
  text.reserve(cText.size());
  for (size_t i = 0; i < cText.size(); ++i) {
    // Both digits must be present, so a trailing "%4" stays literal. Decoded bytes are not scanned
    // again: "%2541" becomes "%41", not "A".
    if (cText[i] == '%' && i + 2 < cText.size() && HexDigit(cText[i + 1]) >= 0 &&
        HexDigit(cText[i + 2]) >= 0) {
      text.push_back(static_cast<char>(HexDigit(cText[i + 1]) * 16 + HexDigit(cText[i + 2])));
      i += 2;
    } else {
      text.push_back(cText[i]);
    }
  }
  std::replace(text.begin(), text.end(), '+', ' ');
  return text;
}

}  // namespace services
