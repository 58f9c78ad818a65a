// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound.h"

#include <alsa/asoundlib.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "late_library.h"
#include "resources.h"

namespace tallimer::platform {

namespace {

// Plays short WAVE sounds through ALSA without holding up the caller. PlaySoundResource reads the
// embedded file, takes one of a limited number of places and hands the bytes to a detached thread.
// There PlayWave has ParseWave find the samples, fetches the late-loaded library and writes the
// frames to the default device. The atomic count of places is shared between the threads; a hook,
// when set, replaces this whole path.
SoundHook& Hook() {
  static SoundHook hook;
  return hook;
}

// Sounds still playing; a click storm must not pile up threads.
std::atomic<int> g_playing{0};
constexpr int MAX_PLAYING = 2;

// ALSA's default handler prints to standard error; this one drops the message.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The functions of the sound library that a sound calls. It is loaded with the
// first sound, on the thread that plays it, not with the program.
struct SoundLibrary : LateFunctions {
  TALLIMER_LATE_FUNCTION(lib_error_set_handler, snd_lib_error_set_handler);
  TALLIMER_LATE_FUNCTION(pcm_open, snd_pcm_open);
  TALLIMER_LATE_FUNCTION(pcm_set_params, snd_pcm_set_params);
  TALLIMER_LATE_FUNCTION(pcm_writei, snd_pcm_writei);
  TALLIMER_LATE_FUNCTION(pcm_recover, snd_pcm_recover);
  TALLIMER_LATE_FUNCTION(pcm_drain, snd_pcm_drain);
  TALLIMER_LATE_FUNCTION(pcm_close, snd_pcm_close);
};

void SilenceSoundLibrary(const SoundLibrary& api) { api.lib_error_set_handler(SilentAlsaError); }

// By the versioned name of the library the headers describe.
LateLibrary<SoundLibrary>& TheSoundLibrary() {
  static LateLibrary<SoundLibrary> library("libasound.so.2", SilenceSoundLibrary);
  return library;
}

// Going through unsigned char keeps bytes from 0x80 up from turning negative: 44 AC 00 00 gives
// 0xAC44, which is 44100.
std::uint32_t Le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}
std::uint16_t Le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}

}  // namespace

bool ParseWave(const QByteArray& file, Wave& wave) {
  const char* p = file.constData();
  const size_t size = static_cast<size_t>(file.size());
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    return false;
  }
  size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint32_t length = Le32(p + pos + 4);
    const size_t body = pos + 8;
    // Compared with the bytes left, not added to the position, so a huge length cannot wrap; a
    // chunk cut short refuses the file.
    if (length > size - body) return false;
    if (std::memcmp(p + pos, "fmt ", 4) == 0 && length >= 16) {
      if (Le16(p + body) != 1) return false;  // PCM only
      wave.channels = Le16(p + body + 2);
      wave.rate = Le32(p + body + 4);
      wave.bits = Le16(p + body + 14);
    } else if (std::memcmp(p + pos, "data", 4) == 0) {
      wave.data = p + body;
      wave.size = length;
    }
    // Chunks start at even offsets: a body of 5 bytes at 20 is followed by a pad byte, and the
    // next header is at 26.
    pos = body + length + (length & 1);
  }
  return wave.data != nullptr && wave.channels >= 1 && wave.channels <= 2 && wave.rate > 0 &&
         (wave.bits == 8 || wave.bits == 16);
}

bool PlayWave(const QByteArray& file) {
  Wave wave;
  if (!ParseWave(file, wave)) return false;
  const SoundLibrary* const alsa = TheSoundLibrary().Get();
  if (alsa == nullptr) return false;
  snd_pcm_t* pcm = nullptr;
  if (alsa->pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
  const snd_pcm_format_t format = wave.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  bool bPlayed = false;
  if (alsa->pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, wave.channels, wave.rate, 1,
                           100000) == 0) {
    // 16-bit stereo has 4 bytes a frame, so 10 bytes of data give 2 frames and the last 2 bytes
    // are not played.
    const size_t frameBytes = wave.channels * (wave.bits / 8);
    snd_pcm_uframes_t frames = wave.size / frameBytes;
    const char* data = wave.data;
    bPlayed = true;
    while (frames > 0) {
      snd_pcm_sframes_t written = alsa->pcm_writei(pcm, data, frames);
      // A successful recovery returns 0, so the loop writes the same frames again; a result still
      // negative ends playback.
      if (written < 0) written = alsa->pcm_recover(pcm, static_cast<int>(written), 1);
      if (written < 0) {
        bPlayed = false;
        break;
      }
      frames -= static_cast<snd_pcm_uframes_t>(written);
      data += static_cast<size_t>(written) * frameBytes;
    }
    // Waits for the queued frames; closing at once would cut off the end.
    alsa->pcm_drain(pcm);
  }
  alsa->pcm_close(pcm);
  return bPlayed;
}

std::string SetSoundLibraryFile(const std::string& file) { return TheSoundLibrary().SetFile(file); }

int SoundsPlaying() { return g_playing.load(); }

SoundHook SetSoundHook(SoundHook hook) { return std::exchange(Hook(), std::move(hook)); }

void PlaySoundResource(int nResource) {
  if (Hook()) {
    Hook()(nResource);
    return;
  }
  QFile resource(res::SoundPath(nResource));
  if (!resource.open(QIODevice::ReadOnly)) return;
  QByteArray file = resource.readAll();
  // The count before the increment is tested: 0 and 1 pass, 2 gives its place back and the sound
  // is dropped, not queued.
  if (g_playing.fetch_add(1) >= MAX_PLAYING) {
    g_playing.fetch_sub(1);
    return;
  }
  // Off the window's thread: loading the library, and opening a sound device,
  // can take long when the sound server does not answer.
  std::thread([file = std::move(file)] {
    // The closure owns the bytes, since the parsed samples point into them until playback ends.
    PlayWave(file);
    g_playing.fetch_sub(1);
  }).detach();
}

}  // namespace tallimer::platform
