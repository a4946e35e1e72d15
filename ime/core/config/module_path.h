#pragma once
// Paths of files beside the loaded skarlund.dll (skins, sounds, surfaces, help pages).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

// The folder of modulePath (up to and with its last "\" or "/") followed by fileName; nullopt
// when the path has no folder or the result would not fit capacity units with a terminator.
std::optional<std::u16string> PathBesideModule(std::u16string_view modulePath, std::u16string_view fileName,
                                               std::size_t capacity);

// out is zero-filled, then receives the folder of the loaded module followed by fileName. False
// (out empty) when the module is not loaded, its path cannot be read, or the result does not fit
// out (at most MAX_PATH units with the terminator). It neither loads nor releases the module.
bool GetModuleRelativePath(LPCWSTR moduleName, LPCWSTR fileName, std::span<char16_t> out);
