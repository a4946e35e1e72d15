#pragma once
// What a surface's name says about it, and the choices the language switches make from the
// names of the loaded surfaces. Names are compared unit by unit, case and all.

#include <string>
#include <string_view>
#include <vector>

// Begins with "English"; a regional variant ("English (UK)") counts too.
bool IsEnglishSurfaceName(std::u16string_view name);
// Begins with the wubi surface's name.
bool IsWubiSurfaceName(std::u16string_view name);
// The whole name is the stroke surface's.
bool IsStrokeSurfaceName(std::u16string_view name);
// 1 wubi, 2 strokes, 3 pinyin by the mode word the name contains; 0 for none.
int ChineseModeOfName(std::u16string_view name);

// The surface the English toggle goes to from `current`: `lastOther` (setting 57) when the
// current surface is English, else the first English surface; -1 for none.
int EnglishToggleTarget(const std::vector<std::u16string>& names, int current, int lastOther);
// The surface of the first Chinese mode after `mode` (1 -> 2 -> 3 -> 1) that is loaded, each of
// the three tried once; -1 when none is, or with fewer than three surfaces.
int NextChineseModeSurface(const std::vector<std::u16string>& names, int mode);
