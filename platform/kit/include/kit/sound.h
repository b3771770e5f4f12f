// The sound seam: the system's beeps and tones. Tests count them instead of hearing them.
#pragma once

#include "kit/seam.h"

namespace kit {

class Sound {
 public:
  virtual ~Sound() = default;
  // A system sound by its MessageBeep type (0, MB_ICONHAND 16, 32, 48, 64 ...).
  virtual void MessageBeep(unsigned type) = 0;
  // A tone of `frequency` hertz lasting `duration` ticks of 1/18.2 second.
  virtual void Tone(int frequency, int duration) = 0;
  static Sound& Production();
};

// The kit's MESSAGEBEEP and TONE, through the installed sound.
void MESSAGEBEEP(unsigned type = 0);
void TONE(int frequency, int duration);

}  // namespace kit
