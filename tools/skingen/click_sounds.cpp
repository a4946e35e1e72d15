/*
 * Synthesises the keyboard's feedback sounds and writes them as WAV files. A table of pitch, decay
 * and loudness describes the sounds; ClickSoundWav turns one entry into a header followed by
 * samples, and WriteClickSounds saves the results. The bytes are appended in file order, so the
 * order of the Put calls is the file layout.
 */
#include "tools/skingen/click_sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The pitch moves in a straight line from startHz to endHz over the whole duration.
struct Click {
  double seconds;
  double startHz;
  double endHz;  // a slide sweeps upwards
  double decay;  // per second
  double loudness;
};

Click ClickOf(ClickSound sound) {
  switch (sound) {
    case ClickSound::kKey:
      return {0.030, 1900, 1500, 160, 0.45};
    case ClickSound::kSlide:
      return {0.090, 700, 1600, 45, 0.30};
    case ClickSound::kOption:
      return {0.050, 1200, 1200, 90, 0.40};
  }
  // A value outside the enumeration gets zero seconds, which yields a header with no samples.
  return {};
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  // Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 in two bytes
  // becomes 34 12.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

const char* ClickSoundFile(ClickSound sound) {
  switch (sound) {
    case ClickSound::kKey:
      return "kbvoice.wav";
    case ClickSound::kSlide:
      return "slide.wav";
    case ClickSound::kOption:
      return "option.wav";
  }
  return "";
}

std::vector<std::uint8_t> ClickSoundWav(ClickSound sound) {
  const Click click = ClickOf(sound);
  // The fraction is dropped: a key click of 0.030 s is 661.5 samples, so 661 are written, or 1322
  // bytes.
  const auto samples = static_cast<std::uint32_t>(click.seconds * kClickSampleRate);
  constexpr std::uint32_t kBytesPerSample = 2;
  const std::uint32_t dataBytes = samples * kBytesPerSample;
  std::vector<std::uint8_t> wav;
  PutTag(wav, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes of the 44-byte header, hence 36
  // plus the data.
  PutLittleEndian(wav, 36 + dataBytes, 4);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  PutLittleEndian(wav, 16, 4);  // format block size
  PutLittleEndian(wav, 1, 2);   // PCM
  PutLittleEndian(wav, 1, 2);   // mono
  PutLittleEndian(wav, kClickSampleRate, 4);
  PutLittleEndian(wav, kClickSampleRate * kBytesPerSample, 4);
  PutLittleEndian(wav, kBytesPerSample, 2);
  PutLittleEndian(wav, 16, 2);  // bits per sample
  PutTag(wav, "data");
  PutLittleEndian(wav, dataBytes, 4);
  double phase = 0;
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / kClickSampleRate;
    const double progress = t / click.seconds;
    // The phase is summed step by step because the pitch changes; multiplying the current pitch by
    // t would bend the sweep. Halfway through the slide the step is that of 1150 Hz.
    phase += 2 * kPi * (click.startHz + (click.endHz - click.startHz) * progress) / kClickSampleRate;
    // A 2 ms attack keeps the start from popping; the tail fades to silence at the end.
    const double envelope = std::min(1.0, t / 0.002) * std::exp(-click.decay * t) * (1 - progress);
    // The overtone at twice the pitch can lift the sum to at most 1.25 times the loudness, 0.5625
    // for the key click. The clamp below matters once a louder entry goes past full scale.
    const double value = click.loudness * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
  }
  return wav;
}

bool WriteClickSounds(const std::filesystem::path& folder, std::string* error) {
  for (ClickSound sound : {ClickSound::kKey, ClickSound::kSlide, ClickSound::kOption}) {
    const std::vector<std::uint8_t> wav = ClickSoundWav(sound);
    const std::filesystem::path path = folder / ClickSoundFile(sound);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A file that could not be opened fails here too. The loop stops at the first failure, and
    // sounds already written stay in the folder.
    if (!out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()))) {
      if (error != nullptr) *error = path.string() + ": cannot write the sound";
      return false;
    }
  }
  return true;
}
