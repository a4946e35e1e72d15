#pragma once
// Named kernel objects that several processes share live as files in one hidden folder of the
// device root, out of the way of the device's own files.

#include <optional>
#include <string>
#include <string_view>

// Host path of the file of the object with this name and kind ("mutex"), creating the folder when
// needed. Any name maps to one file inside the folder and distinct names to distinct files;
// nullopt with last error when the folder cannot be made or the name is too long for a file name.
std::optional<std::string> NamedObjectHostPath(std::u16string_view name, std::string_view kind);
