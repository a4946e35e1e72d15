#include "host/device_session.h"

#include "platform/windows/window_host.h"

DeviceSession::DeviceSession()
    : panel_(field_, [this] { window_.Invalidate(); }),
      window_(
          field_, [this] { return panel_.Top(); }, [this] { return panel_.Status(); }) {
  SipShowIM(SIPF_ON);
  Follow();
}

void DeviceSession::Pump() { DispatchPendingMessages(); }

void DeviceSession::Follow() {
  panel_.Follow();
  DispatchPendingMessages();
}
