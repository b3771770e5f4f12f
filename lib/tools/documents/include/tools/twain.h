// TTwain: acquires an image from a TWAIN scanner into a file through the scanning bridge
// Pomrake.dll (its seven entries by ordinal, C calling convention). Lifecycle: New (connection
// open on the window) -> SelectSrc (the user chooses the source) -> one acquisition -> Release.
// A refused source choice or a failed acquisition is a false answer (also when the bridge is
// missing); the caller shows its message.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tools {

inline constexpr const char* kTwainBridge = "Pomrake.dll";

// The bridge's entries.
intptr_t INITTW(HWND window);
bool SELECTSOURCETW(intptr_t connection);
bool ACQUIREAS(intptr_t connection, const std::string& file, int format);
bool ACQUIREASBMP(intptr_t connection, const std::string& file);
bool ACQUIREASJPG(intptr_t connection, const std::string& file);
bool ACQUIREASPNG(intptr_t connection, const std::string& file);
void RELEASETW(intptr_t connection);

class TTwain {
 public:
  // New: opens the connection on the window.
  explicit TTwain(HWND window);
  TTwain(const TTwain&) = delete;
  TTwain& operator=(const TTwain&) = delete;

  // When a source was already chosen, the connection is opened again on the same window; then
  // the user chooses the source. True when one was chosen.
  bool SelectSrc();
  void Release();
  bool Acquire(const std::string& file, int format);
  bool AcquireBMP(const std::string& file);
  bool AcquireJPG(const std::string& file);
  bool AcquirePNG(const std::string& file);

  intptr_t pTwain = 0;
  bool lSelSource = false;
  HWND m_hWnd = nullptr;
};

}  // namespace tools
