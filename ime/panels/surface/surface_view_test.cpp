// The key sets a surface view builds from the English surface, where it lays them out, and which
// faces their keys give.

#include "ime/panels/surface/surface_view.h"

#include <list>

#include "ime/core/gestures/gesture_results.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/static_keys.h"
#include "ime/panels/surface/space_key.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_key.h"
#include "ime/panels/surface/surface_test_support.h"

namespace {

using ::testing::Return;

std::u16string LabelOf(const KeyObject* key) {
  return key != nullptr ? std::u16string(key->Label()) : u"<none>";
}

class SurfaceViewTest : public SurfaceTest, public ::testing::WithParamInterface<int> {
 protected:
  SurfaceViewTest() : SurfaceTest(GetParam()) {}

  SurfaceView& MakeView(std::uint32_t engineType = kEngineWestern) {
    providers_.emplace_back(english_, &engine_, u"English", engineType);
    list_.providers = {&providers_.back()};
    host_view_ = std::make_unique<SurfaceHost>(&host_, list_);
    return *host_view_->ViewAt(0);
  }
  static SurfaceKey& Key(const SurfaceView& view, KeyLayout layout, std::size_t index) {
    return *AsSurfaceKey(view.KeySet(layout)[index]);
  }
  // The cells of a set's elements in list order, the space control as -1 - cell.
  static std::vector<int> Cells(const SurfaceView& view, KeyLayout layout) {
    std::vector<int> cells;
    for (UiElement* element : view.KeySet(layout)) {
      cells.push_back(IsSpaceControl(element) ? -1 - element->Position() : element->Position());
    }
    return cells;
  }

  std::list<TestSurfaceProvider> providers_;
  TestProviderList list_;
  std::unique_ptr<SurfaceHost> host_view_;
};

INSTANTIATE_TEST_SUITE_P(Units, SurfaceViewTest, ::testing::Values(1, 2));

TEST_P(SurfaceViewTest, BuildsThreeKeySetsLaidOutOnTheKeyGrid) {
  const int u = GetParam();
  SurfaceView& view = MakeView();
  ASSERT_EQ(view.KeySet(KeyLayout::kFullQwerty).size(), 29u);
  ASSERT_EQ(view.KeySet(KeyLayout::kVexa).size(), 15u);
  ASSERT_EQ(view.KeySet(KeyLayout::kPhonePad).size(), 15u);
  // Full QWERTY is the default layout.
  EXPECT_EQ(view.Children(), view.KeySet(KeyLayout::kFullQwerty));

  const ConfigStore& config = KeyboardTestDevice::Config();
  const int column = config.ColumnWidth();
  const int row = config.RowHeight();
  RECT rect;
  EXPECT_EQ(*view.GetRect(&rect), (RECT{0, row, 5 * column, 4 * row}));
  // The first half key: the left half of cell 0, one row down; the 20th: the right half of cell 9.
  EXPECT_EQ(*Key(view, KeyLayout::kFullQwerty, 0).GetRect(&rect), (RECT{0, row, column / 2, 2 * row}));
  EXPECT_EQ(*Key(view, KeyLayout::kFullQwerty, 19).GetRect(&rect),
            (RECT{4 * column + column / 2, 2 * row, 5 * column, 3 * row}));
  // Hidden sets are laid out too: the Phone Pad's last key (the space control) in cell 14.
  EXPECT_EQ(*view.KeySet(KeyLayout::kPhonePad)[14]->GetRect(&rect),
            (RECT{4 * column, 3 * row, 5 * column, 4 * row}));
  EXPECT_EQ(column, 48 * u);
}

TEST_P(SurfaceViewTest, TheSpaceArrangementPlacesTheBottomRowOfBothLetterSets) {
  ASSERT_EQ(WriteSettingDword(kSettingSpaceArrangement, 1), ERROR_SUCCESS);
  SurfaceView& view = MakeView();
  const std::vector<int> vexa = Cells(view, KeyLayout::kVexa);
  EXPECT_EQ(std::vector<int>(vexa.begin() + 10, vexa.end()), (std::vector<int>{-11, 11, 12, 13, 14}));
  const std::vector<int> qwerty = Cells(view, KeyLayout::kFullQwerty);
  EXPECT_EQ(std::vector<int>(qwerty.begin() + 20, qwerty.end()),
            (std::vector<int>{-11, 11, 11, 12, 12, 13, 13, 14, 14}));
  // The Phone Pad is unaffected.
  EXPECT_EQ(Cells(view, KeyLayout::kPhonePad).back(), -15);
  // The shared space control is one element in both sets.
  EXPECT_EQ(view.KeySet(KeyLayout::kVexa)[10], view.KeySet(KeyLayout::kFullQwerty)[20]);
}

TEST_P(SurfaceViewTest, HalfKeysGiveTheirLetterTheirNeighboursAndTheirSymbolInCreationOrder) {
  SurfaceView& view = MakeView();
  struct Case {
    std::size_t index;  // in the Full QWERTY set
    int tapCode;
    std::u16string tap, left, right, down;
  };
  // The set is q w e ... p / a s ... ' / z x c v [space] b n m . (the space control is element 24);
  // the apostrophe is a letter key, so it composes within a word.
  const Case cases[] = {
      {0, 272, u"q", u"q", u"w", u"1"},  {9, 281, u"p", u"o", u"p", u"0"},
      {10, 282, u"a", u"a", u"s", u"("}, {19, 291, u"'", u"l", u"'", u"\""},
      {20, 292, u"z", u"z", u"x", u"%"}, {23, 295, u"v", u"c", u"b", u";"},
      {25, 296, u"b", u"v", u"n", u"-"}, {28, 46, u".", u"m", u".", u"&"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    UiElement* element = view.KeySet(KeyLayout::kFullQwerty)[c.index];
    ASSERT_NE(AsSurfaceKey(element), nullptr);
    SurfaceKey& key = *AsSurfaceKey(element);
    ASSERT_NE(key.FaceForGesture(false, gesture::kTap), nullptr);
    EXPECT_EQ(key.FaceForGesture(false, gesture::kTap)->KeyCode(), c.tapCode);
    EXPECT_EQ(LabelOf(key.FaceForGesture(false, gesture::kTap)), c.tap);
    EXPECT_EQ(LabelOf(key.FaceForGesture(false, gesture::kLeft)), c.left);
    EXPECT_EQ(LabelOf(key.FaceForGesture(false, gesture::kRight)), c.right);
    EXPECT_EQ(LabelOf(key.FaceForGesture(false, gesture::kDown)), c.down);
    EXPECT_EQ(key.FaceForGesture(false, gesture::kDown), key.FaceForGesture(true, gesture::kDown));
    EXPECT_EQ(key.FaceForGesture(false, gesture::kDoubleTap), nullptr);
  }
  // Capital faces of a letter keep the letter-key code.
  EXPECT_EQ(LabelOf(Key(view, KeyLayout::kFullQwerty, 0).FaceForGesture(true, gesture::kTap)), u"Q");
  EXPECT_TRUE(Key(view, KeyLayout::kFullQwerty, 0).FaceForGesture(true, gesture::kTap)->IsUpper());
}

TEST_P(SurfaceViewTest, ChineseSurfacesGetFullWidthPunctuation) {
  SurfaceView& view = MakeView(kEngineChinese);
  // Slot 16 is the eighth half key of the middle row.
  const KeyObject* stop = Key(view, KeyLayout::kFullQwerty, 16).FaceForGesture(false, gesture::kDown);
  EXPECT_EQ(stop->KeyCode(), 0xA1A3);
  EXPECT_EQ(LabelOf(stop), u"\u3002");
  EXPECT_EQ(stop->GlyphIndex(), 103);
  EXPECT_TRUE(stop->AddsSpace());
}

TEST_P(SurfaceViewTest, VexaKeysPairTwoLettersOverTheirExtraFace) {
  SurfaceView& view = MakeView();
  SurfaceKey& qw = Key(view, KeyLayout::kVexa, 0);
  EXPECT_EQ(qw.FaceForGesture(false, gesture::kTap)->KeyCode(), 256);
  EXPECT_EQ(LabelOf(qw.FaceForGesture(false, gesture::kTap)), u"q");
  EXPECT_EQ(LabelOf(qw.FaceForGesture(true, gesture::kTap)), u"Q");
  EXPECT_EQ(LabelOf(qw.FaceForGesture(false, gesture::kLeft)), u"q");
  EXPECT_EQ(LabelOf(qw.FaceForGesture(true, gesture::kRight)), u"W");
  EXPECT_EQ(LabelOf(qw.FaceForGesture(false, gesture::kDown)), u"*");
  EXPECT_EQ(qw.FaceForGesture(true, gesture::kDown), qw.FaceForGesture(false, gesture::kDown));
  // A letter without the character flag sends its character: the apostrophe of key 291.
  EXPECT_EQ(Key(view, KeyLayout::kVexa, 9).FaceForGesture(false, gesture::kRight)->KeyCode(), u'\'');
}

TEST_P(SurfaceViewTest, ThePhonePadSendsEnterAndLongBackspaceAndLabelsItsGroups) {
  SurfaceView& view = MakeView();
  ON_CALL(host_, HasCandidates()).WillByDefault(Return(true));
  SurfaceKey& enter = Key(view, KeyLayout::kPhonePad, 4);
  SurfaceKey& backspace = Key(view, KeyLayout::kPhonePad, 9);
  EXPECT_EQ(enter.FaceForGesture(false, gesture::kTap), &StaticKeys().bottomRowEnter);
  EXPECT_EQ(backspace.FaceForGesture(false, gesture::kTap), &StaticKeys().bottomRowLongBackspace);
  EXPECT_EQ(LabelOf(enter.FaceForGesture(false, gesture::kDown)), u".");
  EXPECT_EQ(LabelOf(backspace.FaceForGesture(false, gesture::kDown)), u",");
  // With the toolbar shown and no candidates, ENTER does nothing.
  ON_CALL(host_, HasCandidates()).WillByDefault(Return(false));
  EXPECT_EQ(enter.FaceForGesture(false, gesture::kTap), nullptr);

  // Cell 1 holds group 300, which has no letters; cell 2 group 301.
  EXPECT_EQ(Key(view, KeyLayout::kPhonePad, 1).FaceForGesture(false, gesture::kTap)->KeyCode(), 300);
  SurfaceKey& abc = Key(view, KeyLayout::kPhonePad, 2);
  EXPECT_EQ(abc.FaceForGesture(false, gesture::kTap)->KeyCode(), 301);
  EXPECT_EQ(LabelOf(abc.FaceForGesture(false, gesture::kTap)), u"a");
  EXPECT_EQ(LabelOf(abc.FaceForGesture(true, gesture::kTap)), u"A");
  EXPECT_EQ(LabelOf(abc.FaceForGesture(false, gesture::kLeft)), u"a");  // a whole key slides to its tap face
  EXPECT_EQ(LabelOf(abc.FaceForGesture(false, gesture::kDown)), u"2");
  // The key without letters (cell 0) is an empty letter slot.
  EXPECT_EQ(Key(view, KeyLayout::kPhonePad, 0).FaceForGesture(false, gesture::kTap), nullptr);
}

TEST_P(SurfaceViewTest, TheLayoutSettingsChooseTheSetShownInEveryView) {
  SurfaceView& view = MakeView();
  struct Case {
    int phonePad, fullQwerty;
    KeyLayout shown;
  };
  for (const Case& c :
       {Case{0, 0, KeyLayout::kVexa}, Case{1, 1, KeyLayout::kPhonePad}, Case{0, 1, KeyLayout::kFullQwerty}}) {
    Settings().PhonePad = c.phonePad;
    Settings().FullQwerty = c.fullQwerty;
    view.SelectKeySet();
    EXPECT_EQ(view.Children(), view.KeySet(c.shown));
  }
}

TEST_P(SurfaceViewTest, LandscapeMovesTheSurfaceAndItsKeysToTheMiddle) {
  const int u = GetParam();
  ASSERT_TRUE(ConfigureScreen(400 * u, 240 * u, 0));
  KeyboardTestDevice::Config().LongerSide = 400 * u;
  SurfaceView& view = MakeView();
  const ConfigStore& config = KeyboardTestDevice::Config();
  const int offset = config.LandscapeOffset();
  ASSERT_GT(offset, 0);
  RECT rect;
  EXPECT_EQ(view.GetRect(&rect)->left, offset);
  EXPECT_EQ(Key(view, KeyLayout::kVexa, 0).GetRect(&rect)->left, offset);
  EXPECT_EQ(Key(view, KeyLayout::kFullQwerty, 1).GetRect(&rect)->left, offset + config.ColumnWidth() / 2);
}

TEST(SurfaceViewWithoutProvider, StaysEmpty) {
  KeyboardTestDevice device(1);
  ::testing::NiceMock<MockKeyboardHost> host;
  TestProviderList none;
  SurfaceHost surfaces(&host, none);
  EXPECT_EQ(surfaces.ViewAt(0), nullptr);
  EXPECT_EQ(surfaces.Engine(), nullptr);
  SurfaceView orphan(&host, 0, &surfaces);
  EXPECT_TRUE(orphan.Children().empty());
  EXPECT_EQ(orphan.Engine(), nullptr);
  EXPECT_TRUE(orphan.FullQwertyLetters()[0].empty());
  surfaces.OnPointerDown(device.Window(), 10, 40);  // forwards nothing, and does not crash
}

}  // namespace
