#pragma once
// PNG files to and from 32-bit bitmaps, over libpng. Palette, grey, RGB and RGBA files at any bit
// depth are read; 16-bit channels are cut to 8 bits. Alpha is dropped: the device draws with
// colour keys, so a pixel keeps its colour channels whatever its alpha. Files are written as
// 8-bit RGB.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/gdi.h"

// Null when the bytes are not a whole, valid PNG, or the image has a side over 16384 pixels or
// more than 2^24 pixels in all.
HBITMAP DecodePng(std::span<const std::uint8_t> bytes);
HBITMAP LoadPngFile(const std::string& hostPath);

// Empty on failure (not a bitmap).
std::vector<std::uint8_t> EncodePng(HBITMAP bitmap);
// Writes a screenshot or a generated image to a host file; false when it cannot.
bool SaveBitmapAsPng(HBITMAP bitmap, const std::string& hostPath);
