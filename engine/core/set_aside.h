#pragma once
// A user file that can't be read as what it should hold is never overwritten: it is renamed aside
// ("<name>.damaged-<n>", numbered on from the newest), so the user's bytes stay on the device,
// and a trace says where it went. Only the newest few copies are kept.

#include <optional>
#include <string>
#include <string_view>

// The new name, or nothing when the file could not be renamed (it is then left where it is).
std::optional<std::u16string> SetDamagedFileAside(std::u16string_view path, std::u16string_view why);
