// SPDX-License-Identifier: GPL-3.0-or-later
// Reading WAVE files before they reach the sound device.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdint>
#include <string>

#include "sound.h"

namespace tallimer::platform {
namespace {

// Builds WAVE files byte by byte and checks what ParseWave reads from them or refuses. Put16 and
// Put32 write numbers with the low byte first, Chunk and Format wrap them into tagged chunks, and
// Riff puts the file header in front. The tests join these parts in different orders, or with one
// part spoilt, so a change to a helper alters nearly every case.
void Put16(QByteArray& b, std::uint16_t v) {
  b.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
}
void Put32(QByteArray& b, std::uint32_t v) {
  Put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(b, static_cast<std::uint16_t>(v >> 16));
}

// The stored size leaves out the padding byte: a body of 3 bytes is stored with size 3 but takes 8
// + 3 + 1 = 12 bytes. The tag must have four characters.
QByteArray Chunk(const char* tag, const QByteArray& body) {
  QByteArray b(tag, 4);
  Put32(b, static_cast<std::uint32_t>(body.size()));
  b += body;
  if (body.size() % 2 != 0) b.append('\0');
  return b;
}

QByteArray Format(std::uint16_t code, std::uint16_t channels, std::uint32_t rate,
                  std::uint16_t bits) {
  QByteArray b;
  Put16(b, code);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second, then bytes per frame: 2 channels of 16 bits at 44100 give 176400 and 4.
  Put32(b, rate * channels * bits / 8);
  Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(b, bits);
  return Chunk("fmt ", b);
}

QByteArray Riff(const QByteArray& chunks, const char* kind = "WAVE") {
  QByteArray b("RIFF");
  // The size counts the kind and the chunks, not the eight bytes before them. A format chunk of 24
  // bytes and a data chunk of 14 give 42, in a file of 50.
  Put32(b, static_cast<std::uint32_t>(4 + chunks.size()));
  return b + QByteArray(kind, 4) + chunks;
}

const QByteArray SAMPLES("\x01\x02\x03\x04\x05\x06", 6);

TEST(ParseWave, ReadsPcmOfEightAndSixteenBitsInOneOrTwoChannels) {
  const struct {
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
  } cases[] = {{1, 22050, 16}, {2, 44100, 16}, {1, 8000, 8}, {2, 11025, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " " << c.rate << " " << c.bits);
    const QByteArray file = Riff(Format(1, c.channels, c.rate, c.bits) + Chunk("data", SAMPLES));
    Wave wave;
    ASSERT_TRUE(ParseWave(file, wave));
    EXPECT_EQ(wave.channels, c.channels);
    EXPECT_EQ(wave.rate, c.rate);
    EXPECT_EQ(wave.bits, c.bits);
    // The size is the chunk's own, not rounded to whole frames: in stereo with 16 bits, 6 bytes
    // are one frame and a half.
    EXPECT_EQ(wave.size, 6u);
    EXPECT_EQ(QByteArray(wave.data, 6), SAMPLES);
  }
}

TEST(ParseWave, SkipsOtherChunksAndTheirPadding) {
  // An odd-sized chunk is padded to an even length before the next one.
  const QByteArray file = Riff(Chunk("LIST", QByteArray("odd", 3)) + Format(1, 1, 22050, 16) +
                               Chunk("fact", QByteArray(4, '\0')) + Chunk("data", SAMPLES));
  Wave wave;
  ASSERT_TRUE(ParseWave(file, wave));
  EXPECT_EQ(QByteArray(wave.data, static_cast<int>(wave.size)), SAMPLES);
}

TEST(ParseWave, RefusesWhatTheDeviceCannotPlay) {
  const QByteArray fmt = Format(1, 1, 22050, 16);
  const QByteArray data = Chunk("data", SAMPLES);
  QByteArray overrun = Riff(fmt + data);
  // The data chunk still says 6 bytes, but only 4 are left.
  overrun.chop(2);  // the data chunk claims more than the file holds
  const struct {
    const char* what;
    QByteArray file;
  } cases[] = {
      {"empty", QByteArray()},
      {"too short", QByteArray("RIFF\0\0\0\0WAV", 11)},
      {"not RIFF", QByteArray("RIFX") + Riff(fmt + data).mid(4)},
      {"not WAVE", Riff(fmt + data, "AVI ")},
      {"floating point", Riff(Format(3, 1, 22050, 32) + data)},
      {"24 bits", Riff(Format(1, 1, 22050, 24) + data)},
      {"no channel", Riff(Format(1, 0, 22050, 16) + data)},
      {"three channels", Riff(Format(1, 3, 22050, 16) + data)},
      {"no rate", Riff(Format(1, 1, 0, 16) + data)},
      {"no format", Riff(data)},
      {"no samples", Riff(fmt)},
      {"cut short", overrun},
      {"short format", Riff(Chunk("fmt ", QByteArray(10, '\x01')) + data)},
  };
  for (const auto& c : cases) {
    Wave wave;
    EXPECT_FALSE(ParseWave(c.file, wave)) << c.what;
  }
}

}  // namespace
}  // namespace tallimer::platform
