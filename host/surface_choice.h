#pragma once
// Which surface folders a package installs: the device shows at most four surfaces, so the user
// picks them by folder name ("english,german,russian"). Files outside the surface folders (the
// engine and the sounds beside them) are always installed, and so is a package without surface
// folders when no surface is named.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The most surfaces the keyboard shows.
inline constexpr std::size_t kMaxChosenSurfaces = 4;

struct SurfaceChoice {
  // Nothing: those of the default surfaces the package holds.
  std::optional<std::vector<std::string>> names;
};

// The names of a comma-separated list; nothing (and the reason in `error`) for an empty name, a
// name given twice or more than four names.
std::optional<std::vector<std::string>> ParseSurfaceList(std::string_view list, std::string* error);

// The package's files (device paths) left once the unchosen surface folders below
// `<installFolder>\Surfaces` are taken out; nothing, with the reason on `report`, when a chosen
// name is not a surface folder of the package.
std::optional<std::vector<std::u16string>> ChosenPackageFiles(const std::vector<std::u16string>& files,
                                                              const std::u16string& installFolder,
                                                              const SurfaceChoice& choice,
                                                              std::ostream& report);
