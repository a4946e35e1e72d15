#pragma once
// Pages the device's browser is asked to open, opened with the desktop's own opener when a person
// runs the device in a window. Addresses reach the opener as one argument each, never through a
// shell.

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The address as the desktop takes it: a file:// page of the device becomes the file:// address
// of the page's absolute path on the host; http and https addresses stay as they are; nullopt for anything
// else (another scheme, a page outside the device).
std::optional<std::string> DesktopAddress(std::u16string_view deviceAddress);

// Starts the desktop's opener ("xdg-open") on the address without waiting for it; false when it
// cannot start. Openers that have ended are reaped at the next call and by ReapOpeners.
bool OpenOnDesktop(const std::string& address);
void ReapOpeners();
