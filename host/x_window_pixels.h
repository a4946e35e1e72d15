#pragma once
// Reads what a window of an X display shows, for the window's test. Apart from the test's own
// source, as the X headers' macros (None, Bool, Status) clash with other headers.

#include <cstdint>
#include <string>
#include <vector>

// The window's pixels row by row as 0x00BBGGRR values (the device's colour layout); empty when
// the display or the window cannot be read.
std::vector<std::uint32_t> XWindowPixels(const std::string& displayName, unsigned long window);
