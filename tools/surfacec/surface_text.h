#pragma once
// The readable form of a keyboard description, compiled to "surface.data" and printed back from
// it. One statement a line (see tools/text_lines for tokens, characters and numbers):
//
//   name <display name>                 the surface's name (it names the language)
//   engine <type>                       0 Western, 1 Chinese, 2 mixed
//   popup <flag>                        non-zero: long-press menus offer accented alternatives
//   key <slot> face0=<c> [face1=<c>] [char=<a>[,<b>]] [ends=..] [space=..] [glyph=..]
//       [group=<1..9>] [pos=<1..4>] [reserved=<n>]
//                                       slot 272..299 a Full QWERTY letter key, x0..x13 a further
//                                       key; a pair gives face 0 and face 1, one value both;
//                                       glyphs default to the glyph table's cell of each face
//   map <from> to=<code> lower=<c>|upper=<c> [case=<n>]
//                                       one character-map entry: `from` is a capital whose small
//                                       letter is given (lower=) or a small letter (upper=)
//   pair <small> <capital> [to=<a>,<b>] both entries of a letter pair; codes default to the
//                                       characters themselves when they fit a byte
//   output <c> <further>...             up to 8 further characters a key carrying c stands for
//
// Keys not given are all zero.

#include <optional>
#include <string>
#include <string_view>

#include "engine/surface/surface_format.h"
#include "tools/glyphs/glyph_table.h"

// Nullopt with "source:line: message" for anything the format cannot hold.
std::optional<SurfaceFile> ParseSurfaceText(std::string_view text, const std::string& source,
                                            const GlyphTable& glyphs, std::string* error);

// Every field written out, so that it compiles back to the same bytes without the glyph table.
std::string FormatSurfaceText(const SurfaceFile& file);
