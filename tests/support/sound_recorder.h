// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds recorded instead of played, so that tests hear what the user would.
#pragma once

#include <vector>

#include "sound.h"

namespace tallimer::test {

// Records every sound played while it lives; whatever hook was in place before
// (another recorder, or none) comes back afterwards.
class SoundRecorder {
 public:
  SoundRecorder() {
    m_previous = platform::SetSoundHook([this](int nResource) { sounds.push_back(nResource); });
  }
  ~SoundRecorder() { platform::SetSoundHook(m_previous); }
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  std::vector<int> sounds;

 private:
  platform::SoundHook m_previous;
};

}  // namespace tallimer::test
