#pragma once
// Every word of the image in tree order (an entry's word before the words below it, entries in
// table order), with its key form (path + tail). Paths deeper than the longest word are not
// followed, and the walk visits at most as many entries as the image has room for, so a damaged
// image whose entries share tables cannot make it run away.

#include <functional>
#include <string_view>

#include "engine/western/image_nodes.h"
#include "engine/western/image_view.h"

using ImageWordVisitor = std::function<void(std::string_view keyForm, const WordNode& node)>;

// False when the walk was cut short because entries were shared.
bool ForEachImageWord(const ImageView& image, const ImageWordVisitor& visit);
