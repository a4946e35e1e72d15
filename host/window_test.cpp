// `skarlund-device run` as a person meets it: the build's keyboard installed, the device in its
// window on a virtual display (Xvfb), the pointer moved and clicked through the display (xdotool).
// The window must show the very screen `play` draws for the same taps, type what they type, open
// the options dialog on O, and go on answering while a help page is handed to the desktop or
// fails to open. Skipped where no virtual display can be made.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/device_program.h"
#include "host/x_window_pixels.h"
#include "platform/graphics/bitmap_pixels.h"
#include "platform/images/png.h"
#include "platform/testing/temp_device_root.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long the window's picture must stay the same to count as settled; generous, as the machine
// may be busy with other builds.
constexpr auto kSettle = 400ms;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with extra environment entries; its output goes to a file when one is named.
pid_t Start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            const std::optional<fs::path>& output = std::nullopt) {
  std::vector<std::string> entries = environment;
  for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
  std::vector<char*> envp, argv;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = command;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output)
    posix_spawn_file_actions_addopen(&actions, 1, output->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = -1;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Output(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// A virtual display of its own, for as long as the object lives.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    // Xvfb writes the number of the display it took to the descriptor, once it is ready.
    server_ = Start(
        {"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "800x700x24", "-nolisten", "tcp"},
        {});
    ::close(pipe[1]);
    std::string number;
    char c;
    while (server_ > 0 && ::read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipe[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      Wait(server_);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty when no display could be made.
  const std::string& Name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

struct Point {
  int x, y;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    if (display_.Name().empty()) GTEST_SKIP() << "no virtual display can be made";
    ASSERT_EQ(RunDevice(Root(played_) + "install '" SKARLUND_PACKAGE_ROOT "'").exitCode, 0);
  }
  void Install() { ASSERT_EQ(RunDevice(Root(window_) + "install '" SKARLUND_PACKAGE_ROOT "'").exitCode, 0); }
  void TearDown() override {
    if (device_ > 0) {
      ::kill(device_, SIGKILL);
      Wait(device_);
    }
  }

  static std::string Root(const TempDeviceRoot& root) { return "--root '" + root.Path().string() + "' "; }

  // Starts the device in its window and waits until it shows its first screen, as `play` draws
  // it; extra environment entries such as another PATH, and extra arguments of `run`.
  void StartWindow(const std::vector<COLORREF>& first, const std::vector<std::string>& environment = {},
                   const std::vector<std::string>& run = {}) {
    std::vector<std::string> entries = environment;
    entries.push_back("DISPLAY=" + display_.Name());
    // The desktop's libraries that SDL loads (D-Bus, X) keep allocations to the end, which a
    // sanitized build would report as the device's leaks; the headless tests check the device's
    // own memory.
    entries.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<std::string> command{SKARLUND_DEVICE_PROGRAM, "--root", window_.Path().string(), "run"};
    command.insert(command.end(), run.begin(), run.end());
    device_ = Start(command, entries, window_.Host("field.txt"));
    ASSERT_GT(device_, 0);
    for (int tries = 0; tries < 100 && window_id_.empty(); ++tries) {
      std::this_thread::sleep_for(100ms);
      window_id_ = Xdotool("search --name 'Skarlund device'");
    }
    ASSERT_FALSE(window_id_.empty()) << "the device's window did not appear";
    ASSERT_TRUE(Eventually([&] { return WindowPixels() == first; })) << "the device's first screen";
  }

  std::string Xdotool(const std::string& arguments) const {
    return Output("DISPLAY=" + display_.Name() + " xdotool " + arguments + " 2>/dev/null");
  }
  void Click(Point point) const {
    Xdotool("mousemove --window " + window_id_ + " " + std::to_string(point.x) + " " +
            std::to_string(point.y) + " click 1");
    Settle();
  }
  void Key(const std::string& key) const {
    Xdotool("key --window " + window_id_ + " " + key);
    Settle();
  }
  // Waits until the window has shown the same picture for a while: the device has taken in what
  // was sent, so the next input does not arrive in the middle of it (in a slow, sanitized build a
  // press could otherwise last long enough to count as held).
  void Settle() const {
    std::vector<COLORREF> shown = WindowPixels();
    for (int tries = 0; tries < 50; ++tries) {
      std::this_thread::sleep_for(kSettle);
      std::vector<COLORREF> now = WindowPixels();
      if (now == shown) return;
      shown = std::move(now);
    }
  }
  std::string Title() const { return Xdotool("getwindowname " + window_id_); }

  // Whether the condition comes to hold within a generous time: the device takes the clicks in
  // its own time, slower in a sanitized build.
  static bool Eventually(const std::function<bool()>& condition) {
    for (int tries = 0; tries < 100; ++tries) {
      if (condition()) return true;
      std::this_thread::sleep_for(200ms);
    }
    return condition();
  }

  // What the window shows, as screen colours (COLORREF).
  std::vector<COLORREF> WindowPixels() const {
    const std::vector<std::uint32_t> pixels = XWindowPixels(display_.Name(), std::stoul(window_id_));
    return {pixels.begin(), pixels.end()};
  }

  // The screen `play` leaves after the same taps on the other, fresh device.
  std::vector<COLORREF> PlayedPixels(const std::string& script) { return PlayedScreen(played_, "", script); }

  // Ends the device as closing its window does; the field's text it printed.
  std::string Close() {
    ::kill(device_, SIGTERM);
    EXPECT_EQ(Wait(device_), 0);
    device_ = -1;
    std::ifstream in(window_.Host("field.txt"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  VirtualDisplay display_;
  TempDeviceRoot window_{"window"};
  TempDeviceRoot played_{"played"};
  pid_t device_ = -1;
  std::string window_id_;
};

// The VGA screen's places: a tap in the keyboard for each first-start tip, "h", "e" and SPACE on
// the English Full QWERTY keys, the options function key, the help menu's rows and the toolbar's
// back key.
constexpr Point kTip{240, 500};
constexpr Point kH{262, 480};
constexpr Point kE{118, 410};
constexpr Point kSpace{240, 550};
constexpr Point kOptionsKey{360, 334};
constexpr Point kHelpMenuRow{240, 559};
constexpr Point kHelpDocumentRow{240, 397};
constexpr Point kBack{432, 615};
// The setup's dialog: its QVGA radio button; the Yes of the confirmation box (two lines of text).
constexpr Point kQvgaChoice{120, 113};
constexpr Point kConfirmYes{240, 95};

std::string PlayTaps(std::initializer_list<Point> points) {
  std::string script;
  for (const Point& point : points)
    script += "tap " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
  return script;
}

TEST_F(WindowTest, ClicksTypeAndTheWindowShowsTheScreenPlayDraws) {
  Install();
  StartWindow(PlayedPixels(""));
  EXPECT_TRUE(Eventually([this] { return Title().starts_with("Skarlund device 480x640 - Skarlund"); }))
      << Title();
  for (const Point& point : {kTip, kTip, kTip, kH, kE, kSpace}) Click(point);
  const std::vector<COLORREF> played = PlayedPixels(PlayTaps({kTip, kTip, kTip, kH, kE, kSpace}));
  ASSERT_EQ(played.size(), 480u * 640u);
  EXPECT_TRUE(Eventually([&] { return WindowPixels() == played; }))
      << "the window shows what the device draws";
  EXPECT_EQ(Close(), "he ");
}

TEST_F(WindowTest, TheOKeyOpensTheOptionsDialogOnTheScreen) {
  Install();
  StartWindow(PlayedPixels(""));
  for (const Point& point : {kTip, kTip, kTip}) Click(point);
  Key("o");
  const std::vector<COLORREF> played = PlayedPixels(PlayTaps({kTip, kTip, kTip}) + "options\n");
  ASSERT_EQ(played.size(), 480u * 640u);
  EXPECT_TRUE(Eventually([&] { return WindowPixels() == played; }));
  Close();
}

TEST_F(WindowTest, AHelpPageGoesToTheDesktopAsAnAbsoluteAddressAndTheWindowGoesOn) {
  Install();
  StartWindow(PlayedPixels(""));
  for (const Point& point : {kTip, kTip, kTip, kOptionsKey, kHelpMenuRow, kHelpDocumentRow}) Click(point);
  const std::string opened =
      "opened file://" + window_.Path().string() + "/Program%20Files/Skarlund/Skarlund4Help.htm";
  EXPECT_TRUE(Eventually([&] { return Title().find(opened) != std::string::npos; })) << Title();
  // The window answers on: the toolbar's back key returns to the keyboard, which types.
  for (const Point& point : {kBack, kH, kE, kSpace}) Click(point);
  EXPECT_EQ(Close(), "he ");
}

TEST_F(WindowTest, AHelpPageThatCannotOpenShowsItsMessageOnTheScreenWhileTheWindowAnswers) {
  Install();
  // No desktop opener on the way: the keyboard says it failed, in a box on the device's screen.
  StartWindow(PlayedPixels(""), {"PATH=/nonexistent"});
  for (const Point& point : {kTip, kTip, kTip, kOptionsKey, kHelpMenuRow}) Click(point);
  const std::vector<COLORREF> before = PlayedPixels(PlayTaps({kTip, kTip, kTip, kOptionsKey, kHelpMenuRow}));
  ASSERT_TRUE(Eventually([&] { return WindowPixels() == before; }));
  Click(kHelpDocumentRow);
  EXPECT_TRUE(Eventually([&] { return WindowPixels() != before; })) << "the window shows the message";
  EXPECT_EQ(Xdotool("search --name 'Skarlund'"), window_id_) << "no box of the desktop stops the window";
  // Clicks beside the box reach nothing while it waits: nothing is typed behind it.
  Click(kH);
  EXPECT_EQ(Close(), "");
}

TEST_F(WindowTest, ThePersonAnswersTheSetupInTheWindowAndTheKeyboardComesUp) {
  // The empty device installs the package in its window; the setup asks for the resolution.
  TempDeviceRoot empty("empty");
  StartWindow(PlayedScreen(empty, "", "install \"" SKARLUND_PACKAGE_ROOT "\"\n"), {},
              {SKARLUND_PACKAGE_ROOT});
  // QVGA on the VGA screen, confirmed with Yes in the box drawn on the screen.
  for (const Point& point : {kQvgaChoice, kConfirmYes}) Click(point);
  std::this_thread::sleep_for(kSettle);
  for (const Point& point : {kTip, kTip, kTip, kH, kE, kSpace}) Click(point);
  EXPECT_EQ(Close(), "he ");
  std::ifstream kept(window_.Host("Program Files/Skarlund/Resources/style1.png"), std::ios::binary);
  std::ifstream qvga(fs::path(SKARLUND_PACKAGE_ROOT) / "Program Files/Skarlund/Resources/style1.png.qvga",
                     std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}) ==
              std::string(std::istreambuf_iterator<char>(qvga), {}))
      << "the QVGA skin is kept, as the person confirmed";
}

}  // namespace
