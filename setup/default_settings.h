#pragma once
// The string settings an installation writes under the input method's class key: where the
// installation and its surfaces are, and the defaults of the person's choices. The key is opened,
// never created, so nothing lands before the input method has registered.

#include <optional>
#include <string>
#include <string_view>

// Writes the settings for an installation in installFolder (a device path without a trailing
// "\"). A choice the person already made (a reinstallation over a kept key) stays. Returns what
// failed — no class key, or a value that could not be written whole — or nullopt when every value
// landed.
std::optional<std::string> WriteDefaultSettings(std::u16string_view installFolder);
