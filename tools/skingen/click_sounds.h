#pragma once
// The keyboard's three feedback sounds, synthesised: short clicks as 16-bit mono PCM WAV files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

enum class ClickSound { kKey, kSlide, kOption };

inline constexpr int kClickSampleRate = 22050;

// "kbvoice.wav", "slide.wav", "option.wav".
const char* ClickSoundFile(ClickSound sound);
std::vector<std::uint8_t> ClickSoundWav(ClickSound sound);
// Writes the three into folder; false with a message when one cannot be written.
bool WriteClickSounds(const std::filesystem::path& folder, std::string* error);
