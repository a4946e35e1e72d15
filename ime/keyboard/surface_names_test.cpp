/*
 * Checks the name tests and both language switches on short lists of names. The expected values of
 * the switches are positions in the list, not modes, so the lists are deliberately ordered
 * differently from the modes.
 */
#include "ime/keyboard/surface_names.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

const std::u16string kWubi = u"简体中文 (五笔)";
const std::u16string kStroke = u"简体中文 (手写笔画)";
const std::u16string kPinyin = u"简体中文 (拼音)";

TEST(SurfaceNamesTest, TellsTheSurfacesApartByName) {
  EXPECT_TRUE(IsEnglishSurfaceName(u"English"));
  EXPECT_TRUE(IsEnglishSurfaceName(u"English (UK)"));
  EXPECT_FALSE(IsEnglishSurfaceName(u"english"));
  // One unit short of the prefix is not enough.
  EXPECT_FALSE(IsEnglishSurfaceName(u"Englis"));
  EXPECT_TRUE(IsWubiSurfaceName(u"简体中文 (五笔) 86"));
  EXPECT_TRUE(IsStrokeSurfaceName(kStroke));
  // Unlike the wubi test above, a suffix is refused here.
  EXPECT_FALSE(IsStrokeSurfaceName(u"简体中文 (手写笔画)2"));
  EXPECT_EQ(ChineseModeOfName(kWubi), 1);
  EXPECT_EQ(ChineseModeOfName(kStroke), 2);
  EXPECT_EQ(ChineseModeOfName(kPinyin), 3);
  EXPECT_EQ(ChineseModeOfName(u"Deutsch"), 0);
}

TEST(SurfaceNamesTest, TheEnglishToggleGoesToEnglishOrBackToTheLastOther) {
  const std::vector<std::u16string> names = {u"English", kPinyin, u"Deutsch"};
  EXPECT_EQ(EnglishToggleTarget(names, 1, -1), 0);
  // Away from English the remembered surface, 1, plays no part.
  EXPECT_EQ(EnglishToggleTarget(names, 2, 1), 0);
  EXPECT_EQ(EnglishToggleTarget(names, 0, 1), 1);
  // On English with nothing remembered, the -1 comes straight back.
  EXPECT_EQ(EnglishToggleTarget(names, 0, -1), -1);
  EXPECT_EQ(EnglishToggleTarget({kPinyin, u"Deutsch"}, 0, -1), -1);
  EXPECT_EQ(EnglishToggleTarget({}, -1, 3), -1);
}

TEST(SurfaceNamesTest, TheChineseCycleSkipsModesNotLoadedAndEnds) {
  const std::vector<std::u16string> all = {kPinyin, kStroke, kWubi};
  // Mode 3 wraps to 1, and wubi stands at index 2.
  EXPECT_EQ(NextChineseModeSurface(all, 3), 2);
  EXPECT_EQ(NextChineseModeSurface(all, 1), 1);
  EXPECT_EQ(NextChineseModeSurface(all, 0), 2);
  // Wubi is not loaded, so the search moves on to strokes at index 2.
  EXPECT_EQ(NextChineseModeSurface({u"English", kPinyin, kStroke}, 3), 2);
  EXPECT_EQ(NextChineseModeSurface({u"English", u"Deutsch", u"Français"}, 3), -1);
  // Wubi is there, but two surfaces are too few for the cycle.
  EXPECT_EQ(NextChineseModeSurface({kPinyin, kWubi}, 3), -1);
  // 7 is out of range and acts like 0, giving wubi.
  EXPECT_EQ(NextChineseModeSurface(all, 7), 2);
}

}  // namespace
