// SPDX-License-Identifier: GPL-3.0-or-later
// The player where a sound cannot be heard: no sound library to load, or no
// sound device. It stays silent, and the program goes on.
#include "sound.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTest>
#include <string>

#include "resource_ids.h"
#include "resources.h"
#include "scoped_environment.h"
#include "scoped_library.h"
#include "scoped_temp_dir.h"

namespace tallimer::platform {
namespace {

QByteArray SoundFile(int id) {
  QFile file(res::SoundPath(id));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SoundTest, WithoutTheSoundLibraryEverySoundIsSilence) {
  const QByteArray wave = SoundFile(IDR_WAVE_DONE);
  ASSERT_FALSE(wave.isEmpty());
  for (const std::string& file : test::UnusableLibraries()) {
    SCOPED_TRACE(file);
    const test::ScopedLibraryFile<SetSoundLibraryFile> library(file);
    EXPECT_FALSE(PlayWave(wave));
    // The window's way: no hook, a thread of its own, which ends.
    const SoundHook hook = SetSoundHook({});
    PlaySoundResource(IDR_WAVE_DONE);
    PlaySoundResource(IDR_WAVE_CORRECTED);
    // At most ten seconds, until no sound plays any more.
    EXPECT_TRUE(QTest::qWaitFor([] { return SoundsPlaying() == 0; }, 10000));
    SetSoundHook(hook);
  }
}

// ALSA reads its devices from its configuration: an empty one names none, as on
// a machine without a sound card.
TEST(SoundTest, WithoutASoundDeviceEverySoundIsSilence) {
  test::ScopedTempDir dir;
  test::WriteBytes("asound.conf", "");
  test::ScopedEnvironment env;
  env.Set("ALSA_CONFIG_PATH", dir.Path() + "/asound.conf");
  for (const int id : {IDR_WAVE_DONE, IDR_WAVE_CORRECTED}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(PlayWave(SoundFile(id)));
  }
  // A file that is no sound is silence too, before any device is asked.
  EXPECT_FALSE(PlayWave(QByteArray("RIFF")));
}

}  // namespace
}  // namespace tallimer::platform
