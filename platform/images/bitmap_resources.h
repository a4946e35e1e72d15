#pragma once
// Bitmap resources of a module. A module carries none inside its file here: bitmap resource N of
// the module "<folder>\name.dll" is the PNG file "<folder>\name.dll.res\N.png", laid out beside
// it by the build.

#include <cstdint>
#include <string>

#include "platform/graphics/gdi.h"

// A resource named by number, as resource ids are written.
inline LPCWSTR MAKEINTRESOURCEW(WORD id) {
  return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

// The file a bitmap resource is read from (device path); empty when the module is unknown.
std::u16string BitmapResourcePath(HINSTANCE module, WORD id);

// Only numbered resources exist; a named one is not found. Null when the module or the file is
// missing or the file is not a valid PNG.
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);
