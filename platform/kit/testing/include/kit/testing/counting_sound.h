// CountingSound: counts the beeps and tones instead of sounding them.
#pragma once

#include <vector>

#include "kit/sound.h"

namespace kit::testing {

class CountingSound final : public Sound {
 public:
  struct ToneCall {
    int frequency;
    int duration;
  };
  void MessageBeep(unsigned type) override { beeps_.push_back(type); }
  void Tone(int frequency, int duration) override { tones_.push_back({frequency, duration}); }
  const std::vector<unsigned>& beeps() const { return beeps_; }
  const std::vector<ToneCall>& tones() const { return tones_; }

 private:
  std::vector<unsigned> beeps_;
  std::vector<ToneCall> tones_;
};

}  // namespace kit::testing
