#pragma once
// Where a surface folder keeps its description: "surface.data", or else a file named after the
// folder, "<last name>.data".

#include <optional>
#include <string>
#include <string_view>

// The text after the folder path's last separator ("\" or "/"), at most 260 units; none when the
// path has no separator after its first unit.
std::optional<std::u16string> FolderLastName(std::u16string_view folder);
std::u16string JoinDevicePath(std::u16string_view folder, std::u16string_view name);

// The description files to try, in order.
std::u16string PrimaryDescriptionPath(std::u16string_view folder);
std::optional<std::u16string> FolderNamedDescriptionPath(std::u16string_view folder);
