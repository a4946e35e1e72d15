#include "host/sdl_run.h"

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/desktop_opener.h"
#include "host/device_session.h"
#include "host/package_installer.h"
#include "host/window_title.h"
#include "platform/com/sip.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/message_dialog.h"
#include "platform/graphics/bitmap_pixels.h"
#include "platform/screen/screen.h"
#include "platform/services/choice_dialog.h"
#include "platform/services/host_services.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"
#include "platform/windows/screen_compositor.h"
#include "platform/windows/window_host.h"

namespace {

// Longest time the loop sleeps without looking at the device's messages and timers.
constexpr Uint32 kFrameMilliseconds = 15;
// How often the panel looks whether another process changed the current input method.
constexpr Uint32 kFollowMilliseconds = 250;

// Message boxes on the device's screen; choice dialogs as the desktop's own; the device's clipboard is the
// desktop's; pages opened with the desktop's opener; the device's modal dialogs answered by the person at the
// window.
class WindowHostServices : public HostServices {
 public:
  explicit WindowHostServices(SDL_Window* window) : window_(window), previous_(InstallHostServices(this)) {}

  // One round of the window's loop; false when the person closes the window.
  std::function<bool()> step;
  // What the device did last that the window's title tells (a page opened), or empty.
  std::u16string status;
  bool WaitForInput() override { return step && step(); }

  // The browser's pages open on the desktop; the window's title tells what was opened.
  bool StartProgram(std::u16string_view application, std::span<const std::u16string> arguments) override {
    HostServices::StartProgram(application, arguments);
    const std::optional<std::string> address =
        arguments.size() == 1 ? DesktopAddress(arguments.front()) : std::nullopt;
    const bool opened = address && OpenOnDesktop(*address);
    status = opened ? u"opened " + Utf8ToUtf16(*address) : u"could not open " + std::u16string(application);
    return opened;
  }
  ~WindowHostServices() override { InstallHostServices(previous_); }
  WindowHostServices(const WindowHostServices&) = delete;
  WindowHostServices& operator=(const WindowHostServices&) = delete;

  // Drawn on the device's screen, as its other dialogs: the window goes on answering meanwhile,
  // and a click goes to the device when it is made.
  int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) override {
    return RunDeviceMessageBox(owner, text, caption, type);
  }

  int ShowChoiceDialog(HWND, std::u16string_view caption, std::u16string_view prompt,
                       std::span<const DialogChoice> choices) override {
    // One button a choice; the details join the prompt, as the desktop's boxes hold only buttons.
    std::u16string text(prompt);
    std::vector<Button> buttons;
    for (const DialogChoice& choice : choices) {
      buttons.push_back({choice.id, Utf16ToUtf8(choice.label)});
      if (!choice.detail.empty())
        text += u"\n" + std::u16string(choice.label) + u": " + std::u16string(choice.detail);
    }
    buttons.push_back({IDCANCEL, MessageBoxButtonName(IDCANCEL)});
    return Ask(caption, text, buttons, IDCANCEL);
  }

  std::optional<std::u16string> ClipboardText() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    std::optional<std::u16string> held;
    if (text && *text) held = Utf8ToUtf16(text);
    SDL_free(text);
    return held;
  }

  void SetClipboardText(std::optional<std::u16string> text) override {
    SDL_SetClipboardText(text ? Utf16ToUtf8(*text).c_str() : "");
  }

 private:
  struct Button {
    int id;
    std::string label;
  };

  // The desktop's message box; `fallback` when it cannot be shown or is closed.
  int Ask(std::u16string_view caption, std::u16string_view text, const std::vector<Button>& buttons,
          int fallback) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (const Button& button : buttons) {
      const Uint32 flags = button.id == fallback ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
      data.push_back({flags, button.id, button.label.c_str()});
    }
    const std::string title = Utf16ToUtf8(caption);
    const std::string message = Utf16ToUtf8(text);
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,    window_,     title.c_str(), message.c_str(),
                                 static_cast<int>(data.size()), data.data(), nullptr};
    int chosen = fallback;
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0) return fallback;
    return chosen;
  }

  SDL_Window* window_;
  HostServices* const previous_;
};

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
template <typename T>
using SdlPointer = std::unique_ptr<T, SdlDeleter>;

// The desktop window that shows the device's screen, following its size when it turns.
class ScreenWindow {
 public:
  explicit ScreenWindow(int zoom) : zoom_(zoom) {
    const ScreenSize screen = CurrentScreenSize();
    window_.reset(SDL_CreateWindow("Skarlund device", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   screen.width * zoom, screen.height * zoom, 0));
    if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  }

  // Null when the window cannot be shown.
  SDL_Window* Window() const { return renderer_ ? window_.get() : nullptr; }
  POINT DevicePoint(int x, int y) const { return {x / zoom_, y / zoom_}; }

  void ShowTitle(const std::u16string& title) {
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_.get(), Utf16ToUtf8(title).c_str());
  }

  // Shows the screen as the device composes it now; false when SDL cannot.
  bool Present() {
    const std::optional<BitmapPixelView> screen = BitmapPixels(ComposeScreen());
    if (!screen) return true;
    if (!texture_ || screen->width != width_ || screen->height != height_) {
      width_ = screen->width;
      height_ = screen->height;
      SDL_SetWindowSize(window_.get(), width_ * zoom_, height_ * zoom_);
      // A COLORREF in memory is the packed 0x00BBGGRR that SDL calls XBGR8888.
      texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING,
                                       width_, height_));
      if (!texture_) return false;
    }
    SDL_UpdateTexture(texture_.get(), nullptr, screen->pixels, width_ * static_cast<int>(sizeof(COLORREF)));
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
    return true;
  }

 private:
  int zoom_;
  std::u16string title_;
  int width_ = 0;
  int height_ = 0;
  SdlPointer<SDL_Window> window_;
  SdlPointer<SDL_Renderer> renderer_;
  SdlPointer<SDL_Texture> texture_;
};

// The device in the window: the person's input goes in, the screen comes out.
class WindowSession {
 public:
  WindowSession(const DeviceOptions& options, ScreenWindow& screen, const WindowHostServices& services)
      : screen_(screen),
        services_(services),
        rotation_(options.landscape ? 90 : 0),
        session_(options.width, options.height, rotation_) {
    ShowTitle();
  }

  // One round: the input that came, the device's messages, the screen; false once the window is
  // closed or SDL fails.
  bool Step() {
    if (closed_) return false;
    Input();
    session_.Pump();
    if (SDL_GetTicks() - lastFollow_ >= kFollowMilliseconds) {
      lastFollow_ = SDL_GetTicks();
      session_.Follow();
      ShowTitle();
    }
    ReapOpeners();
    if (!screen_.Present()) failed_ = closed_ = true;
    return !closed_;
  }
  bool Failed() const { return failed_; }
  bool RebootAsked() const { return reboot_; }
  const TextField& Field() const { return session_.Field(); }

 private:
  void ShowTitle() {
    const std::u16string title = DeviceWindowTitle();
    screen_.ShowTitle(services_.status.empty() ? title : title + u" - " + services_.status);
  }

  void Input() {
    SDL_Event event;
    for (bool pending = SDL_WaitEventTimeout(&event, kFrameMilliseconds) != 0; pending && !closed_;
         pending = SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) {
        closed_ = true;
      } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        pressed_ = true;
        InjectPointer(PointerAction::Down, screen_.DevicePoint(event.button.x, event.button.y));
      } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && pressed_) {
        pressed_ = false;
        InjectPointer(PointerAction::Up, screen_.DevicePoint(event.button.x, event.button.y));
      } else if (event.type == SDL_MOUSEMOTION && pressed_) {
        // A stylus reports moves only while it touches the screen.
        InjectPointer(PointerAction::Move, screen_.DevicePoint(event.motion.x, event.motion.y));
      } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_r) {
        rotation_ = (rotation_ + 90) % 360;
        session_.Rotate(rotation_);
      } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_o && !GetActiveWindow()) {
        // The options dialog runs its own rounds of this loop until it is answered.
        session_.ShowOptions();
      } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_b && !GetActiveWindow()) {
        reboot_ = closed_ = true;
      }
    }
  }

  ScreenWindow& screen_;
  const WindowHostServices& services_;
  int rotation_;
  DeviceSession session_;
  bool pressed_ = false;
  bool closed_ = false;
  bool failed_ = false;
  bool reboot_ = false;
  Uint32 lastFollow_ = SDL_GetTicks();
};

// Runs the device until the window closes or a reboot is asked for.
WindowEnd RunSession(const DeviceOptions& options, ScreenWindow& screen) {
  WindowHostServices services(screen.Window());
  WindowSession session(options, screen, services);
  services.step = [&session] { return session.Step(); };
  if (!options.arguments.empty()) {
    // Installed inside the running device: the setup's dialogs wait for the person's taps in
    // the window. The setup hides the panel; the field's focus brings it back.
    // Its report shows with --trace, or when it fails.
    std::ostringstream report;
    const bool installed = InstallPackage(options.arguments[0], report, SurfaceChoice{options.surfaces});
    if (!installed || options.trace) std::cerr << report.str();
    if (!installed) return WindowEnd::kFailed;
    SipShowIM(SIPF_ON);
  }
  while (session.Step()) {
  }
  services.step = nullptr;
  if (session.Failed()) {
    std::fprintf(stderr, "cannot show the device's screen: %s\n", SDL_GetError());
    return WindowEnd::kFailed;
  }
  if (session.RebootAsked()) return WindowEnd::kReboot;
  // As `play` does, the device leaves the field's text behind.
  std::printf("%s\n", Utf16ToUtf8(session.Field().Text()).c_str());
  return WindowEnd::kClosed;
}

}  // namespace

WindowEnd RunInWindow(const DeviceOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return WindowEnd::kFailed;
  }
  WindowEnd end = WindowEnd::kFailed;
  {
    ScreenWindow screen(options.zoom);
    if (screen.Window()) {
      end = RunSession(options, screen);
    } else {
      std::fprintf(stderr, "cannot show the device's screen: %s\n", SDL_GetError());
    }
  }
  SDL_Quit();
  return end;
}
