#pragma once
// One picture of the whole skin at one unit, for a person to look at: every image on the panel's
// colour as the keyboard shows it (colour keys cut out), the glyph strips wrapped into rows with
// their cell numbers, each image named.

#include <memory>
#include <vector>

#include "tools/skingen/skin_painter.h"

std::unique_ptr<Canvas> PaintContactSheet(const std::vector<PaintedImage>& images,
                                          const SkinContext& context);
