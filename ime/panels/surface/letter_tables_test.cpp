// The key-letter tables a surface view builds from the English surface, read through the fake
// engine's dictionary coding (à..æ are 0x80..0x86, ç 0x87, ñ 0x91, ù..ü 0x99..0x9C).

#include <list>

#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_test_support.h"
#include "ime/panels/surface/surface_view.h"

namespace {

// The dictionary letters of "a" and the accented letters its key also stands for.
const std::string kA = "a\x80\x81\x82\x83\x84\x85\x86";

class LetterTablesTest : public SurfaceTest {
 protected:
  SurfaceView& MakeView(LanguageEngine* engine, std::u16string name = u"English",
                        std::uint32_t engineType = kEngineWestern) {
    providers_.emplace_back(english_, engine, std::move(name), engineType);
    list_.providers = {&providers_.back()};
    surfaces_ = std::make_unique<SurfaceHost>(&host_, list_);
    return *surfaces_->ViewAt(0);
  }

  std::list<TestSurfaceProvider> providers_;
  TestProviderList list_;
  std::unique_ptr<SurfaceHost> surfaces_;
};

TEST_F(LetterTablesTest, WithoutCorrectionAKeyStandsForItsLetterAndItsKeyOutputs) {
  Settings().MistypingCorrection = 0;
  const SurfaceView& view = MakeView(&engine_);
  const auto& qwerty = view.FullQwertyLetters();
  EXPECT_EQ(qwerty[0], "q");
  EXPECT_EQ(qwerty[10], kA);
  EXPECT_EQ(qwerty[19], "'");  // the apostrophe composes within a word
  EXPECT_EQ(qwerty[20], "z");  // the bottom row starts after the middle row's ten
  EXPECT_EQ(qwerty[27], "");   // the full stop
  EXPECT_EQ(qwerty[28], "");   // never filled
  EXPECT_EQ(qwerty[26], "m");

  const auto& vexa = view.VexaLetters();
  EXPECT_EQ(vexa[0], "qw");
  EXPECT_EQ(vexa[5], kA + "s\xDF");
  EXPECT_EQ(vexa[10], "zx");
  EXPECT_EQ(vexa[12], "bn\x91");  // the cell after the space control; ñ
  EXPECT_EQ(vexa[13], "m");
  EXPECT_EQ(vexa[14], "");
}

TEST_F(LetterTablesTest, MistypingCorrectionAddsTheNeighbouringLetters) {
  const SurfaceView& view = MakeView(&engine_);
  const auto& qwerty = view.FullQwertyLetters();
  // Two positions to the right (w) and the same position a row below (a).
  EXPECT_EQ(qwerty[0], "qw" + kA);
  // a: its right neighbour s (and ß), q above, z below.
  EXPECT_EQ(qwerty[10], kA + "s\xDF"
                             "qz");
  // z in the bottom row: x to its right, a above.
  EXPECT_EQ(qwerty[20], "zx" + kA);
  // The Full QWERTY second table and the Vexa tables know no neighbours.
  EXPECT_EQ(view.CurrentLetterTables().second[0], "");
  EXPECT_EQ(view.VexaLetters()[0], "qw");
}

// Pinyin is spelled along the rows: the keys above and below would only widen every syllable.
TEST_F(LetterTablesTest, OnAChineseSurfaceCorrectionAddsOnlyTheHalfKeysBeside) {
  const SurfaceView& view = MakeView(&engine_, u"Chinese", kEngineChinese);
  const auto& qwerty = view.FullQwertyLetters();
  EXPECT_EQ(qwerty[0], "qw");
  EXPECT_EQ(qwerty[10], kA + "s\xDF");
  EXPECT_EQ(qwerty[20], "zx");
}

TEST_F(LetterTablesTest, MovingTheSpaceControlLeftShiftsTheBottomRowsNeighbours) {
  ASSERT_EQ(WriteSettingDword(kSettingSpaceArrangement, 1), ERROR_SUCCESS);
  const SurfaceView& view = MakeView(&engine_);
  // z now stands in cell 11, under d.
  EXPECT_EQ(view.FullQwertyLetters()[20], "zxd");
  EXPECT_EQ(view.VexaLetters()[10], "zx");
  EXPECT_EQ(view.VexaLetters()[13], "m");
}

TEST_F(LetterTablesTest, ArrangingTheBottomRowRebuildsTheTables) {
  SurfaceView& view = MakeView(&engine_);
  view.ArrangeBottomRow(1, true);
  EXPECT_EQ(view.FullQwertyLetters()[20], "zxd");
  EXPECT_EQ(ReadSettingDwordOr(kSettingSpaceArrangement, -1), 1);
  view.ArrangeBottomRow(0, true);
  EXPECT_EQ(view.FullQwertyLetters()[20], "zx" + kA);
  // The tables follow the keys, not the stored value: the other views save nothing.
  view.ArrangeBottomRow(2, false);
  EXPECT_EQ(ReadSettingDwordOr(kSettingSpaceArrangement, -1), 0);
  // b and m moved a cell to the left, under g and j.
  EXPECT_EQ(view.FullQwertyLetters()[24], "bvn\x91g");
  EXPECT_EQ(view.FullQwertyLetters()[26], "mn\x91j");
}

TEST_F(LetterTablesTest, PhonePadGroupsListTheirLettersAndKeyOutputsOnce) {
  const SurfaceView& view = MakeView(&engine_);
  const auto& pad = view.PhonePadLetters();
  EXPECT_EQ(pad[0], "");
  EXPECT_EQ(pad[1], kA + "bc\x87");
  EXPECT_EQ(pad[6], "pqrs\xDF");
  EXPECT_EQ(pad[7], "tu\x99\x9A\x9B\x9Cv");
  EXPECT_EQ(view.CurrentLetterTables().letters.size(), 29u);
  Settings().PhonePad = 1;
  EXPECT_EQ(view.CurrentLetterTables().letters.data(), view.CurrentLetterTables().second.data());
}

TEST_F(LetterTablesTest, TheStrokeSurfaceHasOnlyItsPhonePadTable) {
  const SurfaceView& view = MakeView(&engine_, kStrokeSurfaceName);
  for (const std::string& entry : view.FullQwertyLetters()) EXPECT_EQ(entry, "");
  for (const std::string& entry : view.VexaLetters()) EXPECT_EQ(entry, "");
  EXPECT_EQ(view.PhonePadLetters()[1], kA + "bc\x87");
  EXPECT_TRUE(sent_.empty());  // building the tables sent no strokes
}

TEST_F(LetterTablesTest, WithoutAnEngineEveryTableStaysEmpty) {
  const SurfaceView& view = MakeView(nullptr);
  for (const std::string& entry : view.FullQwertyLetters()) EXPECT_EQ(entry, "");
  for (const std::string& entry : view.PhonePadLetters()) EXPECT_EQ(entry, "");
}

}  // namespace
