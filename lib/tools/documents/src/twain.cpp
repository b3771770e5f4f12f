/*
 * Wraps a scanner bridge DLL whose functions are found by ordinal number. Each free function holds
 * its entry in a local static, set up on the first call; those that return something fall back to
 * 0 or false when the call gives no value. TTwain keeps the connection INITTW returns and passes
 * it to the other calls. The order is construct, SelectSrc, acquire, then Release.
 */
#include "tools/twain.h"

#include "kit/dll_function.h"

namespace tools {
namespace {

// The DLL's exports must use this convention, and their ordinals must match the numbers below.
constexpr kit::CallingConvention kBridgeCall = kit::CallingConvention::C;

template <typename Signature>
using BridgeEntry = kit::DllFunction<Signature, kBridgeCall>;

}  // namespace

intptr_t INITTW(HWND window) {
  static const BridgeEntry<intptr_t(HWND)> entry(kTwainBridge, kit::Ordinal{1});
  return entry(window).value_or(0);
}

bool SELECTSOURCETW(intptr_t connection) {
  static const BridgeEntry<bool(intptr_t)> entry(kTwainBridge, kit::Ordinal{2});
  return entry(connection).value_or(false);
}

bool ACQUIREAS(intptr_t connection, const std::string& file, int format) {
  static const BridgeEntry<bool(intptr_t, std::string, int32_t)> entry(kTwainBridge,
                                                                       kit::Ordinal{3});
  return entry(connection, file, format).value_or(false);
}

bool ACQUIREASBMP(intptr_t connection, const std::string& file) {
  static const BridgeEntry<bool(intptr_t, std::string)> entry(kTwainBridge, kit::Ordinal{4});
  return entry(connection, file).value_or(false);
}

bool ACQUIREASJPG(intptr_t connection, const std::string& file) {
  static const BridgeEntry<bool(intptr_t, std::string)> entry(kTwainBridge, kit::Ordinal{5});
  return entry(connection, file).value_or(false);
}

bool ACQUIREASPNG(intptr_t connection, const std::string& file) {
  static const BridgeEntry<bool(intptr_t, std::string)> entry(kTwainBridge, kit::Ordinal{6});
  return entry(connection, file).value_or(false);
}

void RELEASETW(intptr_t connection) {
  static const BridgeEntry<void(intptr_t)> entry(kTwainBridge, kit::Ordinal{7});
  (void)entry(connection);
}

TTwain::TTwain(HWND window) : m_hWnd(window) { pTwain = INITTW(m_hWnd); }

bool TTwain::SelectSrc() {
  // Once a source has been selected, choosing again starts from a new connection; the old one is
  // released first so that it is not lost.
  if (lSelSource) {
    Release();
    pTwain = INITTW(m_hWnd);
  }
  lSelSource = SELECTSOURCETW(pTwain);
  return lSelSource;
}

// pTwain keeps its old number afterwards, so Release belongs after the last acquire.
void TTwain::Release() { RELEASETW(pTwain); }

bool TTwain::Acquire(const std::string& file, int format) {
  return ACQUIREAS(pTwain, file, format);
}
bool TTwain::AcquireBMP(const std::string& file) { return ACQUIREASBMP(pTwain, file); }
bool TTwain::AcquireJPG(const std::string& file) { return ACQUIREASJPG(pTwain, file); }
bool TTwain::AcquirePNG(const std::string& file) { return ACQUIREASPNG(pTwain, file); }

}  // namespace tools
