// The converter's two sounds, played without waiting. Where there is no sound
// device the program stays silent, never blocks and prints nothing.
#pragma once

#include <functional>

namespace tallimer::platform {

using SoundHook = std::function<void(int nResource)>;

// Replaces playback (tests record the sounds). Returns the previous hook.
SoundHook SetSoundHook(SoundHook hook);

// Plays WAVE resource 162 or 165 asynchronously; every failure is ignored.
void PlaySoundResource(int nResource);

}  // namespace tallimer::platform
