/*
 * Joins the text field, the input panel and the field's window into one device and keeps them in
 * step with screen and registry.
 */
#include "host/device_session.h"

#include "platform/registry/registry.h"
#include "platform/windows/window_host.h"

DeviceSession::NaturalScreen::NaturalScreen(int width, int height, int rotation)
    : width(width), height(height) {
  // A refused rotation is tried again as 0, so that the requested size still takes effect.
  if (!ConfigureScreen(width, height, rotation)) ConfigureScreen(width, height, 0);
}

DeviceSession::DeviceSession(int naturalWidth, int naturalHeight, int rotation)
    : screen_(naturalWidth, naturalHeight, rotation),
      panel_(field_, [this] { window_.Invalidate(); }),
      window_(
          field_, [this] { return panel_.Top(); }, [this] { return panel_.Status(); }) {
  field_.SetRowLayout([this](std::u16string_view text) { return window_.Rows(text); });
  SipShowIM(SIPF_ON);
  Follow();
}

bool DeviceSession::Rotate(int degrees) {
  // The screen turns first because the windows fit themselves to its current size; on refusal they
  // are left alone.
  if (!ConfigureScreen(screen_.width, screen_.height, degrees)) return false;
  window_.FitScreen();
  panel_.FitScreen();
  Pump();
  return true;
}

void DeviceSession::ShowOptions() {
  panel_.ShowOptions(window_.Window());
  Pump();
}

void DeviceSession::Pump() { DispatchPendingMessages(); }

void DeviceSession::Follow() {
  // Taken before following: a change made meanwhile, the panel's own writes too, is followed next time.
  const std::uint64_t stamp = RegistryChangeStamp();
  // The stamp starts empty and so differs from any number: the first call follows the panel.
  if (stamp != followedStamp_) {
    panel_.Follow();
    followedStamp_ = stamp;
  }
  DispatchPendingMessages();
}
