#pragma once
// The string settings an installation writes under the input method's class key: where the
// installation and its surfaces are, and the defaults of the person's choices. The key is opened,
// never created, so nothing lands before the input method has registered.

#include <string_view>

// Writes the settings for an installation in installFolder (a device path without a trailing
// "\"). A choice the person already made (a reinstallation over a kept key) stays. False when
// the key exists and a value could not be written whole; true when every value landed or there is
// no key.
bool WriteDefaultSettings(std::u16string_view installFolder);
