/*
 * Builds the two paths where a surface folder's description may lie: surface.data, and a file
 * named after the folder itself.
 */
#include "engine/surface/surface_paths.h"

#include "platform/base/win_types.h"

std::optional<std::u16string> FolderLastName(std::u16string_view folder) {
  const std::size_t separator = folder.find_last_of(u"\\/");
  // "\Surfaces" gives no name because its only separator stands first; "\Surfaces\English" gives
  // "English", and a trailing separator gives an empty name.
  if (separator == std::u16string_view::npos || separator == 0) return std::nullopt;
  return std::u16string(folder.substr(separator + 1, MAX_PATH));
}

std::u16string JoinDevicePath(std::u16string_view folder, std::u16string_view name) {
  std::u16string path(folder);
  path += u'\\';
  path += name;
  return path;
}

std::u16string PrimaryDescriptionPath(std::u16string_view folder) {
  return JoinDevicePath(folder, u"surface.data");
}

std::optional<std::u16string> FolderNamedDescriptionPath(std::u16string_view folder) {
  const std::optional<std::u16string> lastName = FolderLastName(folder);
  if (!lastName) return std::nullopt;
  return JoinDevicePath(folder, *lastName + u".data");
}
