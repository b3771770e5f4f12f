/*
 * Sends beeps and tones to whichever Sound the Seam holds; Production's plays them through Win32.
 */
#include "kit/sound.h"

#include <windows.h>

namespace kit {
namespace {

struct Win32Sound final : Sound {
  void MessageBeep(unsigned type) override { ::MessageBeep(type); }
  // Duration counts ticks of 18.2 to the second, so 18 becomes 989 milliseconds.
  void Tone(int frequency, int duration) override {
    if (frequency < 37 || frequency > 32767 || duration <= 0) return;  // outside Beep's range
    ::Beep(static_cast<DWORD>(frequency), static_cast<DWORD>(duration * 1000 / 18.2));
  }
};

}  // namespace

Sound& Sound::Production() {
  static Win32Sound sound;
  return sound;
}

void MESSAGEBEEP(unsigned type) { Seam<Sound>::Get().MessageBeep(type); }
void TONE(int frequency, int duration) { Seam<Sound>::Get().Tone(frequency, duration); }

}  // namespace kit
