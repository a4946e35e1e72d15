// Typing on the installed keyboard as the device's input panel drives it: the build's package
// installed into a device of its own, the English surface's Full QWERTY keys of the VGA screen
// tapped one after another, every paint and every commit as a person's typing makes them.
// - Memory: resident memory and the heap in use are read after a warm-up and again after 10,000
//   more keys, the heap split between the keyboard's modules and the stand-in. The benchmark
//   fails (reports an error, and the run exits with 1) when the keyboard's heap grows by more
//   than a kilobyte a key, or the resident memory by more than 2 MiB.
// - Speed: the time from a tap to the screen it paints, over 12,000 taps after the warm-up.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/keyboard_typing/keyboard_heap.h"
#include "bench/support/resident_memory.h"
#include "host/answering_host_services.h"
#include "host/device_session.h"
#include "host/package_installer.h"
#include "host/script.h"
#include "host/script_player.h"
#include "platform/clock/clock.h"
#include "platform/clock/real_clock.h"
#include "platform/clock/virtual_clock.h"
#include "platform/registry/registry.h"
#include "platform/screen/screen.h"
#include "platform/testing/temp_device_root.h"
#include "platform/text/utf16.h"
#include "platform/windows/screen_compositor.h"

namespace {

constexpr char16_t kClassKey[] = u"CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}";
// Setting 6 names the surface in use; 101..118 mark the first-start tips as seen, which would
// otherwise take the first taps.
constexpr char16_t kSurfaceSetting[] = u"6";
constexpr const char16_t* kTipSettings[] = {u"101", u"102", u"114", u"117", u"118"};

// The first keys load fonts, glyphs, images and dictionary pages once.
constexpr int kWarmUpKeys = 2000;
constexpr int kMeasuredKeys = 10000;
constexpr int kMeasuredTaps = 12000;
// Common words, so commits teach the dictionary words it has.
constexpr char kText[] = "the quick brown fox jumps over the lazy dog and then it runs away ";

// The centres of the Full QWERTY keys and of the space control on the VGA screen.
std::map<char, POINT> KeyCentres() {
  std::map<char, POINT> keys;
  const auto row = [&keys](const char* letters, const std::vector<int>& xs, int y) {
    for (std::size_t i = 0; letters[i] != '\0'; ++i) keys[letters[i]] = {xs[i], y};
  };
  row("qwertyuiop", {24, 71, 118, 165, 213, 262, 310, 358, 406, 454}, 410);
  row("asdfghjkl", {24, 71, 118, 165, 213, 262, 310, 358, 406}, 480);
  row("zxcv bnm", {24, 71, 118, 165, 240, 310, 358, 406}, 550);
  return keys;
}

// `count` taps through the text from `offset` on, each followed by a short pause.
std::vector<ScriptCommand> Taps(int offset, int count) {
  static const std::map<char, POINT> keys = KeyCentres();
  std::ostringstream script;
  const std::string text = kText;
  for (int i = 0; i < count; ++i) {
    const POINT key = keys.at(text[static_cast<std::size_t>(offset + i) % text.size()]);
    script << "tap " << key.x << ' ' << key.y << "\nwait 40\n";
  }
  return ParseScript(script.str());
}

void SetClassValue(const char16_t* name, DWORD type, const BYTE* data, DWORD size) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  RegSetValueExW(key, name, 0, type, data, size);
  RegCloseKey(key);
}

// Installs the build's package into the current device root and picks the English surface.
bool InstallKeyboard(const TempDeviceRoot& root) {
  const std::filesystem::path package = root.Host("package");
  std::filesystem::create_directories(package);
  std::filesystem::copy(std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files",
                        package / "Program Files", std::filesystem::copy_options::recursive);
  std::ostringstream report;
  if (!InstallPackage(package, report)) return false;
  const std::u16string english = u"English";
  SetClassValue(kSurfaceSetting, REG_SZ, reinterpret_cast<const BYTE*>(english.c_str()),
                static_cast<DWORD>((english.size() + 1) * sizeof(char16_t)));
  const BYTE seen[4] = {1, 0, 0, 0};
  for (const char16_t* tip : kTipSettings) SetClassValue(tip, REG_DWORD, seen, sizeof seen);
  return true;
}

// A device with the keyboard installed, its VGA screen and a virtual clock. One serves every
// benchmark of the run: the keyboard's module is never unloaded once loaded, and a second device
// would load a second copy beside it.
class TypingDevice {
 public:
  TypingDevice() : root_("typing-bench"), services_({}) {
    installed_ = InstallKeyboard(root_);
    ConfigureScreen(480, 640, 0);
    InstallClock(clock_);
  }
  ~TypingDevice() { InstallClock(std::make_shared<RealClock>()); }
  bool Installed() const { return installed_; }
  VirtualClock& Clock() { return *clock_; }
  std::string KeyboardFolder() const { return root_.Host("Program Files/Skarlund").string(); }

 private:
  TempDeviceRoot root_;
  const AnsweringHostServices services_;
  bool installed_ = false;
  std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>();
};

TypingDevice& Device() {
  static TypingDevice device;
  return device;
}

// The keyboard may keep what it learns from the words typed, but not a kilobyte a key; the whole
// device keeps to 2 MiB more over the measured keys.
constexpr double kMostKeyboardBytesPerKey = 1024;
constexpr long kMostResidentGrowthKibibytes = 2048;

bool failed = false;

void Fail(benchmark::State& state, const std::string& reason) {
  failed = true;
  state.SkipWithError(reason.c_str());
}

void BM_MemoryOverTenThousandKeys(benchmark::State& state) {
  for (auto _ : state) {
    TypingDevice& device = Device();
    if (!device.Installed()) return Fail(state, "the package did not install");
    // The script is made before the count and the first reading: its own memory does not count.
    const std::vector<ScriptCommand> warmUp = Taps(0, kWarmUpKeys);
    const std::vector<ScriptCommand> measured = Taps(kWarmUpKeys, kMeasuredKeys);
    const KeyboardHeapCount keyboardHeap(device.KeyboardFolder());
    std::ostringstream errors;
    DeviceSession session(480, 640, 0);
    ScriptPlayer player(session, device.Clock(), errors);
    player.Play(warmUp);
    const long residentBefore = ResidentKibibytes();
    const std::size_t heapBefore = HeapInUseBytes();
    const std::size_t keyboardBefore = keyboardHeap.LiveBytes();
    player.Play(measured);
    const long residentAfter = ResidentKibibytes();
    const double heapGrowth = static_cast<double>(HeapInUseBytes()) - static_cast<double>(heapBefore);
    const double keyboardGrowth =
        static_cast<double>(keyboardHeap.LiveBytes()) - static_cast<double>(keyboardBefore);
    state.counters["keys"] = kMeasuredKeys;
    state.counters["rss_before_kib"] = static_cast<double>(residentBefore);
    state.counters["rss_growth_kib"] = static_cast<double>(residentAfter - residentBefore);
    // The heap in use, which the resident size hides behind pages malloc keeps, split between
    // the keyboard's modules and the stand-in round them.
    state.counters["keyboard_heap_kib"] = static_cast<double>(keyboardHeap.LiveBytes()) / 1024;
    state.counters["keyboard_heap_growth_kib"] = keyboardGrowth / 1024;
    state.counters["stand_in_heap_growth_kib"] = (heapGrowth - keyboardGrowth) / 1024;
    state.counters["field_units"] = static_cast<double>(session.Field().Text().size());
    std::string modules;
    for (const std::string& module : keyboardHeap.Modules()) modules += (modules.empty() ? "" : " ") + module;
    state.SetLabel("keyboard: " + modules);
    const double perKey = keyboardGrowth / kMeasuredKeys;
    if (perKey > kMostKeyboardBytesPerKey) {
      Fail(state, "the keyboard's heap grew by " + std::to_string(std::lround(perKey)) +
                      " bytes a key, more than 1 kB");
    } else if (residentAfter - residentBefore > kMostResidentGrowthKibibytes) {
      Fail(state, "the resident memory grew by " + std::to_string(residentAfter - residentBefore) +
                      " KiB, more than 2 MiB");
    }
  }
}
BENCHMARK(BM_MemoryOverTenThousandKeys)->Iterations(1)->Unit(benchmark::kMillisecond);

// One tap as a person types it, from the finger's press through every paint it brings to the
// screen composed as the person then sees it. The warm-up's keys are not timed.
void BM_TapToPaintedScreen(benchmark::State& state) {
  TypingDevice& device = Device();
  if (!device.Installed()) return Fail(state, "the package did not install");
  std::vector<std::vector<ScriptCommand>> taps;
  for (int i = 0; i < kMeasuredTaps; ++i) taps.push_back(Taps(kWarmUpKeys + i, 1));
  std::ostringstream errors;
  DeviceSession session(480, 640, 0);
  ScriptPlayer player(session, device.Clock(), errors);
  player.Play(Taps(0, kWarmUpKeys));
  std::size_t next = 0;
  for (auto _ : state) {
    player.Play(taps[next++ % taps.size()]);
    benchmark::DoNotOptimize(ComposeScreen());
  }
  state.counters["field_units"] = static_cast<double>(session.Field().Text().size());
}
BENCHMARK(BM_TapToPaintedScreen)->Iterations(kMeasuredTaps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return failed ? 1 : 0;
}
