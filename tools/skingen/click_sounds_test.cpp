/*
 * Checks the generated WAV bytes field by field at their fixed header offsets, then the length,
 * the fade-out and the file names.
 */
#include "tools/skingen/click_sounds.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  // Goes from the highest byte down, so the lowest ends up in the low bits. at() throws if an
  // offset lies past the end.
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
  return value;
}

TEST(ClickSoundsTest, AreShortMonoPcmWavFiles) {
  for (ClickSound sound : {ClickSound::kKey, ClickSound::kSlide, ClickSound::kOption}) {
    const std::vector<std::uint8_t> wav = ClickSoundWav(sound);
    // More than the 44 header bytes means there is at least some sound, and stops the test before
    // the reads below.
    ASSERT_GT(wav.size(), 44u) << ClickSoundFile(sound);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(LittleEndian(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(LittleEndian(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(LittleEndian(wav, 22, 2), 1u) << "mono";
    EXPECT_EQ(LittleEndian(wav, 24, 4), static_cast<std::uint32_t>(kClickSampleRate));
    EXPECT_EQ(LittleEndian(wav, 34, 2), 16u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    const std::uint32_t dataBytes = LittleEndian(wav, 40, 4);
    EXPECT_EQ(dataBytes, wav.size() - 44);
    // Two bytes make a sample. The longest sound, the slide, has 1984 against a limit of 2205.
    EXPECT_LT(dataBytes / 2, static_cast<std::uint32_t>(kClickSampleRate / 10)) << "a click, under 100 ms";
    // The last key sample is at most about 0.35 of one step before rounding, so it comes out as
    // exactly zero.
    EXPECT_EQ(LittleEndian(wav, wav.size() - 2, 2), 0u) << "fades out to silence";
  }
  EXPECT_STREQ(ClickSoundFile(ClickSound::kKey), "kbvoice.wav");
  EXPECT_STREQ(ClickSoundFile(ClickSound::kSlide), "slide.wav");
  EXPECT_STREQ(ClickSoundFile(ClickSound::kOption), "option.wav");
}

}  // namespace
