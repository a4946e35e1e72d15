#pragma once
// The shell's image loader, as the keyboard loads its skin.

#include "platform/graphics/gdi.h"

// A bitmap of the PNG file at a device path (see platform/images/png.h for what is read); null
// when the file is missing or is not a valid PNG.
HBITMAP SHLoadImageFile(LPCWSTR devicePath);
