// The messages exchanged with the maker's management panel over WM_COPYDATA: the message ids
// (the structure's dwData), and the fixed-size payloads. A payload is a zero-filled buffer of its
// message's size holding 32-bit little-endian integers and texts (code page 1252) cut to their
// field less one byte, so that each stays zero-terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace services {

inline constexpr int kPanelMail = 1001;      // from the panel: result of a mail request
inline constexpr int kPanelWebPage = 1002;   // to the panel: open a web page
inline constexpr int kPanelRun = 1003;       // to and from the panel: run a program
inline constexpr int kPanelOpenFile = 1004;  // to the panel: open a file by its type
inline constexpr int kPanelRun2 = 1005;      // run requests of other message types
inline constexpr int kPanelRun3 = 1006;
inline constexpr int kPanelAppWindow = 1011;   // to the panel: this application's answer window
inline constexpr int kPanelCloseOrder = 1012;  // from the panel: close the application
inline constexpr int kPanelAppClosed = 1013;   // to the panel: this application is closing

// The panel's main window.
inline constexpr const char* kPanelClass = "RoriVODodevOvAzerado";
inline constexpr const char* kPanelTitle = "QZ Panel de Gestión";

using Payload = std::vector<uint8_t>;

inline constexpr size_t kWebPageSize = 516;
inline constexpr size_t kOpenFileSize = 516;
inline constexpr size_t kRunSize = 1036;
inline constexpr size_t kAppWindowSize = 8;
inline constexpr size_t kAppClosedSize = 4;
inline constexpr size_t kAnswerSize = 8;

// 1002: URL (512 bytes at 0), flag at 512 (1 when lFlag).
Payload WebPagePayload(std::string_view cUrl, bool lFlag);
// 1004: request id at 0, full path (512 bytes) at 4.
Payload OpenFilePayload(int32_t nId, std::string_view cPath);
// 1003 (and 1005, 1006): request id at 0, program (256) at 4, parameters (512) at 260, working
// folder (256) at 772, wait flag at 1028, show-progress flag at 1032.
struct RunRequest {
  int32_t nId = 0;
  std::string cPath;
  std::string cParams;  // already escaped
  std::string cDir;
  bool lWait = false;
  bool lShowProgress = false;
};
Payload RunPayload(const RunRequest& request);
// 1011: process id at 0, the answer window's handle as a 32-bit value at 4.
Payload AppWindowPayload(uint32_t nProcessId, uint32_t hWnd);
// 1013: process id at 0.
Payload AppClosedPayload(uint32_t nProcessId);

// A panel answer (1001, 1003, 1005, 1006): {request id, result}. An answer whose size is not 8
// bytes (or that has no data) reads as {0, 0}.
struct PanelAnswer {
  int32_t nId = 0;
  int32_t nResult = 0;
  bool operator==(const PanelAnswer&) const = default;
};
PanelAnswer ReadAnswer(const void* lpData, size_t cbData);
Payload AnswerPayload(int32_t nId, int32_t nResult);

// Little-endian access to a payload (the panel double and the tests read payloads back).
int32_t PayloadInt(const Payload& payload, size_t offset);
// The zero-terminated text of a field (at most `width` bytes).
std::string PayloadText(const Payload& payload, size_t offset, size_t width);

// QZCC_ESCAPE: letters A-Z and a-z stay, every other byte becomes "%" and two upper-case
// hexadecimal digits.
std::string QZCC_ESCAPE(std::string_view cText);
// QZCC_UNESCAPE: "%" and two hexadecimal digits become that byte, other bytes stay; then every
// "+" becomes a blank (so an escaped "+" comes back as a blank too).
std::string QZCC_UNESCAPE(std::string_view cText);

}  // namespace services
