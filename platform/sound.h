// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's two sounds, played without waiting. Where there is no sound
// device the program stays silent, never blocks and prints nothing.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <functional>
#include <string>

namespace tallimer::platform {

using SoundHook = std::function<void(int nResource)>;

// Replaces playback (tests record the sounds). Returns the previous hook.
SoundHook SetSoundHook(SoundHook hook);

// The samples of a WAVE file; `data` points into the file's bytes.
struct Wave {
  unsigned channels = 0;
  unsigned rate = 0;
  unsigned bits = 0;
  const char* data = nullptr;
  std::size_t size = 0;
};

// Reads a RIFF WAVE file of PCM samples, 8 or 16 bits, one or two channels;
// false for anything else.
bool ParseWave(const QByteArray& file, Wave& wave);

// Plays WAVE resource 162 or 165 asynchronously; every failure is ignored.
void PlaySoundResource(int nResource);

// Plays a WAVE file to its end on the calling thread. False when nothing was
// heard: a file ParseWave refuses, no sound library, no sound device.
bool PlayWave(const QByteArray& file);

// The file name of the sound library (ALSA), loaded with the first sound, so that
// a start of the program does not load it. Tests only: another name, such as
// one that does not exist; an empty name restores the default. Returns the
// previous name.
std::string SetSoundLibraryFile(const std::string& file);
// How many sounds are still playing.
int SoundsPlaying();

}  // namespace tallimer::platform
