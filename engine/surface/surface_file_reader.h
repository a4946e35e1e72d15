#pragma once
// Reads a description file through the device's file services.

#include <optional>
#include <string>

#include "engine/surface/surface_format.h"

// Nullopt when the file cannot be opened or is not a whole description; never reads more than a
// description can hold.
std::optional<SurfaceFile> ReadSurfaceFile(const std::u16string& path);

// The first of the folder's description files that reads whole.
std::optional<SurfaceFile> ReadFolderDescription(const std::u16string& folder);

// Whether the folder is a directory holding a description file (read or not).
bool IsSurfaceFolder(const std::u16string& folder);
