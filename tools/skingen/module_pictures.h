#pragma once
// The bitmaps skarlund.dll carries as resources, laid out beside it as "skarlund.dll.res\<id>.png":
// 210 the candidates' completion mark (white is its colour key), 222 and 223 the input panel's
// narrow (16 x 16) and wide (32 x 16) icons (0xC0C0C0 is their mask colour). One set serves both
// resolutions: the mark is drawn at its VGA size and stretched down on QVGA.

#include <filesystem>
#include <string>

#include "tools/skingen/skin_layout.h"

// Writes the three below folder; false with a message when one cannot be written.
bool WriteModulePictures(const SkinPalette& palette, const std::filesystem::path& folder, std::string* error);
