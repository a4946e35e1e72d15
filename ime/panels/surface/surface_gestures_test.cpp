// Presses on the surface views of the English surface, through the surface host as the controller
// sends them: which keys reach KeyboardHost::OnKey, the long press, the layout switch, the capital
// mode, the space control's drag and the stroke paths.

#include <algorithm>
#include <list>
#include <span>

#include "ime/core/gestures/gesture_results.h"
#include "ime/core/keys/char_key_registry.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/skin/feedback_recorder.h"
#include "ime/core/transitions/transition_player.h"
#include "ime/panels/surface/space_key.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_key.h"
#include "ime/panels/surface/surface_test_support.h"
#include "ime/panels/surface/surface_view.h"
#include "ime/panels/surface/text_keys.h"
#include "platform/graphics/test_canvas.h"
#include "platform/paths/device_path.h"
#include "platform/services/recording_host_services.h"

namespace {

using ::testing::_;
using ::testing::Return;

class SurfaceGesturesTest : public SurfaceTest {
 protected:
  SurfaceGesturesTest() {
    ON_CALL(host_, ShowListPopup(_, _, _, _, _))
        .WillByDefault([this](const std::vector<ListItem>& items, PanelListener* listener, int, int, int) {
          menu_ = items;
          menuListener_ = listener;
        });
    device_.onTimer = [this](HWND window, UINT id) {
      if (surfaces_) surfaces_->OnTimer(window, id);
    };
  }
  // A slide still running would report to a view that is gone.
  ~SurfaceGesturesTest() override {
    TransitionPlayer::Instance(&host_)->Start(nullptr, device_.Window(), nullptr);
  }

  SurfaceView& Build(std::u16string name = u"English", int views = 1) {
    for (int i = 0; i < views; ++i) providers_.emplace_back(english_, &engine_, i == 0 ? name : u"Other");
    for (TestSurfaceProvider& provider : providers_) list_.providers.push_back(&provider);
    surfaces_ = std::make_unique<SurfaceHost>(&host_, list_);
    return *surfaces_->ViewAt(0);
  }
  UiElement& Shown(std::size_t index) { return *surfaces_->ViewAt(0)->Children()[index]; }

  void Down(POINT p) { surfaces_->OnPointerDown(device_.Window(), p.x, p.y); }
  void Move(POINT p) { surfaces_->OnPointerMove(device_.Window(), p.x, p.y); }
  void Up(POINT p) { surfaces_->OnPointerUp(device_.Window(), p.x, p.y); }
  void Tap(UiElement& key) {
    Down(CentreOf(key));
    Up(CentreOf(key));
    device_.Clock().Advance(1000);  // no double tap with the next one
  }
  void Slide(UiElement& key, int dx, int dy) {
    const POINT start = CentreOf(key);
    const POINT end{start.x + dx, start.y + dy};
    Down(start);
    Move(end);
    Up(end);
    device_.Clock().Advance(1000);
  }
  std::vector<std::u16string> MenuLabels() const {
    std::vector<std::u16string> labels;
    for (const ListItem& item : menu_)
      labels.emplace_back(item.key != nullptr ? item.key->Label() : u"<null>");
    return labels;
  }

  std::list<TestSurfaceProvider> providers_;
  TestProviderList list_;
  std::unique_ptr<SurfaceHost> surfaces_;
  FeedbackRecorder feedback_;  // presses click: sounds on, and recorded
  RecordingHostServices& services_ = feedback_.Services();
  std::vector<ListItem> menu_;
  PanelListener* menuListener_ = nullptr;
};

TEST_F(SurfaceGesturesTest, TapsAndSlidesSendTheFacesOfHalfKeys) {
  Build();
  UiElement& q = Shown(0);  // q, between q and w, over "1"
  Tap(q);
  Slide(q, 30, 0);
  Slide(q, 0, 30);
  Slide(Shown(9), 30, 0);  // p is its own right neighbour
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{272, 273, '1', 281}));
  // A slide up shows the capital faces and the release sends one.
  Slide(q, 0, -30);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].code, 272);
  EXPECT_TRUE(sent_[0].upper);
  EXPECT_EQ(AsSurfaceKey(&q)->CurrentShift(), 0);  // back to rest
  EXPECT_EQ(feedback_.Played(kKeySound), 5u);
}

TEST_F(SurfaceGesturesTest, WithoutAnEngineAVexaKeyPicksTheLetterOfTheHalfTouched) {
  Settings().FullQwerty = 0;
  Build();
  UiElement& qw = Shown(0);
  RECT rect;
  qw.GetRect(&rect);
  for (const int x : {rect.left + 3, rect.right - 3}) {
    Down({x, rect.top + 10});
    Up({x, rect.top + 10});
    device_.Clock().Advance(1000);
  }
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{'q', 'w'}));
}

TEST_F(SurfaceGesturesTest, TheCapitalModeShiftsOneLetterOrAllUntilToggled) {
  SurfaceView& view = Build();
  view.SetCapitalMode(SurfaceView::kCapitalOnce);
  Tap(Shown(0));
  Tap(Shown(0));
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_TRUE(sent_[0].upper);
  EXPECT_FALSE(sent_[1].upper);
  EXPECT_EQ(view.CapitalMode(), SurfaceView::kCapitalOff);
  sent_.clear();

  view.SetCapitalMode(SurfaceView::kCapsLock);
  Tap(Shown(0));
  Tap(Shown(2));
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_TRUE(sent_[0].upper && sent_[1].upper);
  EXPECT_EQ(view.CapitalMode(), SurfaceView::kCapsLock);

  // A slide up on the space control toggles caps lock.
  UiElement& space = Shown(24);
  ASSERT_TRUE(IsSpaceControl(&space));
  Slide(space, 0, -30);
  EXPECT_EQ(view.CapitalMode(), SurfaceView::kCapitalOff);
  Slide(space, 0, -30);
  EXPECT_EQ(view.CapitalMode(), SurfaceView::kCapsLock);
}

TEST_F(SurfaceGesturesTest, HoldingAFullQwertyKeyListsItsFacesOnceAndItsAccentedLetters) {
  Build();
  UiElement& a = Shown(10);  // a is its own left neighbour
  Down(CentreOf(a));
  device_.Clock().Advance(799);
  EXPECT_TRUE(menu_.empty());
  device_.Clock().Advance(1);
  std::vector<std::u16string> expected = {u"a", u"s", u"("};
  for (KeyObject* variant : CharKeyRegistry::AccentVariants(u'a')) expected.emplace_back(variant->Label());
  EXPECT_EQ(MenuLabels(), expected);
  EXPECT_GT(expected.size(), 3u);
  EXPECT_EQ(menuListener_, surfaces_->ViewAt(0));
  EXPECT_FALSE(a.IsPressed());
  Up(CentreOf(a));
  EXPECT_TRUE(sent_.empty());

  // A chosen item goes out as typed by a long press while an engine is active.
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
  menuListener_->OnItemChosen(menu_[1], menu_);
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{283}));
}

TEST_F(SurfaceGesturesTest, OnceTheLongPressMenuOpensTheTouchNoLongerSlidesOrSwitches) {
  Build();
  UiElement& e = Shown(2);
  const POINT start = CentreOf(e);
  Down(start);
  device_.Clock().Advance(800);
  ASSERT_FALSE(menu_.empty());
  // The finger wanders over the keys, far to either side and up, then lifts.
  for (const POINT p : {POINT{start.x + 130, start.y}, POINT{start.x - 130, start.y},
                        POINT{start.x + 140, start.y - 40}, POINT{start.x - 140, start.y + 10}})
    Move(p);
  device_.Clock().Advance(2000);
  Up({start.x - 140, start.y + 10});
  EXPECT_EQ(LayoutInForce(), KeyLayout::kFullQwerty);
  EXPECT_EQ(feedback_.Played(kSlideSound), 0u);
  EXPECT_EQ(AsSurfaceKey(&e)->CurrentShift(), 0);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(SurfaceGesturesTest, RussianLettersWithoutAKeyAreHeldOnTheirNeighbours) {
  providers_.emplace_back(russian_, &engine_, u"Russian");
  list_.providers.push_back(&providers_.back());
  surfaces_ = std::make_unique<SurfaceHost>(&host_, list_);
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
  const struct {
    std::size_t key;  // in the Full QWERTY set
    std::u16string own;
    std::vector<std::u16string> offered;
  } cases[] = {{9, u"з", {u"х", u"ъ"}}, {4, u"е", {u"ё"}}, {19, u"ж", {u"э"}}, {28, u"б", {u"ю"}}};
  for (const auto& c : cases) {
    UiElement& key = Shown(c.key);
    Down(CentreOf(key));
    device_.Clock().Advance(800);
    Up(CentreOf(key));
    device_.Clock().Advance(1000);
    const std::vector<std::u16string> labels = MenuLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), c.own);
    EXPECT_TRUE(std::ranges::equal(std::span(labels).last(c.offered.size()), c.offered)) << c.key;
  }
  // Chosen, ю joins the word by its dictionary letter, as the letters of the keys do.
  menuListener_->OnItemChosen(menu_.back(), menu_);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].label, u"ю");
  EXPECT_EQ(sent_[0].code, 0xFE);
  EXPECT_EQ(sent_[0].strokeFilter, 1);
}

TEST_F(SurfaceGesturesTest, HoldingAVexaKeyWithoutPredictionWaitsLongerAndListsBothLetters) {
  Settings().FullQwerty = 0;
  Settings().PredictiveInput = 0;
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
  Build();
  UiElement& cv = Shown(11);  // the bottom row's c v
  Down(CentreOf(cv));
  device_.Clock().Advance(719);
  EXPECT_TRUE(menu_.empty());
  device_.Clock().Advance(1);
  ASSERT_FALSE(menu_.empty());
  std::vector<std::u16string> expected = {u"c", u"v", std::u16string(AsSurfaceKey(&cv)->Face(3)->Label())};
  for (KeyObject* variant : CharKeyRegistry::AccentVariants(u'c')) expected.emplace_back(variant->Label());
  for (KeyObject* variant : CharKeyRegistry::AccentVariants(u'v')) expected.emplace_back(variant->Label());
  EXPECT_EQ(MenuLabels(), expected);
}

TEST_F(SurfaceGesturesTest, HoldingTheSpaceControlRepeatsSpaceAndTheReleaseSendsOneMore) {
  Build();
  UiElement& space = Shown(24);
  Down(CentreOf(space));
  device_.Clock().Advance(800);
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{keycode::kSpace}));
  device_.Clock().Advance(240);
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{keycode::kSpace, keycode::kSpace, keycode::kSpace}));
  // Only the long-press timer repeats it: 16 in two seconds, none from the tracker's timer.
  device_.Clock().Advance(960);
  EXPECT_EQ(TakeSentCodes().size(), 12u);
  // The release is the tap it always was.
  Up(CentreOf(space));
  device_.Clock().Advance(1000);
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{keycode::kSpace}));
}

TEST_F(SurfaceGesturesTest, ChangingDirectionRestartsTheLongPressWait) {
  Build();
  const POINT start = CentreOf(Shown(0));
  Down(start);
  device_.Clock().Advance(700);
  Move({start.x + 30, start.y});
  device_.Clock().Advance(700);
  EXPECT_TRUE(menu_.empty());
  device_.Clock().Advance(100);
  EXPECT_FALSE(menu_.empty());
}

TEST_F(SurfaceGesturesTest, ALongHorizontalSlideSwitchesTheLayoutOfEveryView) {
  Settings().AnimateTransitions = 0;  // the switch itself, shown at once
  SurfaceView& view = Build(u"English", 2);
  Slide(Shown(0), 120, 0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kVexa);
  EXPECT_EQ(ReadSettingDwordOr(kSettingFullQwerty, -1), 0);
  EXPECT_EQ(ReadSettingDwordOr(kSettingPhonePad, -1), 0);
  EXPECT_EQ(view.Children(), view.KeySet(KeyLayout::kVexa));
  EXPECT_EQ(surfaces_->ViewAt(1)->Children(), surfaces_->ViewAt(1)->KeySet(KeyLayout::kVexa));
  EXPECT_EQ(feedback_.Played(kSlideSound), 1u);
  EXPECT_TRUE(sent_.empty());

  Slide(Shown(0), 120, 0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kPhonePad);
  Slide(Shown(0), 120, 0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kFullQwerty);
  Slide(Shown(0), -120, 0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kPhonePad);

  // Not while a word is typed; with setting 53 the slide only ends the press.
  ON_CALL(host_, IsComposing()).WillByDefault(Return(true));
  Slide(Shown(0), 120, 0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kPhonePad);
  // The next-word candidates of a commit are no word being typed.
  ON_CALL(host_, GetCompositionState(_)).WillByDefault([](int* associated) {
    *associated = 1;
    return true;
  });
  Slide(Shown(0), 120, 0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kFullQwerty);
  Slide(Shown(0), -120, 0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kPhonePad);
  ON_CALL(host_, GetCompositionState(_)).WillByDefault(Return(false));
  ON_CALL(host_, IsComposing()).WillByDefault(Return(false));
  Settings().NoSwipeLayoutSwitch = 1;
  Slide(Shown(0), 120, 0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kPhonePad);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(SurfaceGesturesTest, TheLayoutSwitchSlidesInOnThePageTransitionPlayer) {
  SurfaceView& view = Build(u"English", 2);
  TransitionPlayer& player = *TransitionPlayer::Instance(&host_);
  Slide(Shown(0), -120, 0);
  ASSERT_TRUE(player.IsRunning());
  // The settings and the other views change at once; this view shows its old keys until the
  // slide has brought the new ones in.
  EXPECT_EQ(LayoutInForce(), KeyLayout::kPhonePad);
  EXPECT_EQ(surfaces_->ViewAt(1)->Children(), surfaces_->ViewAt(1)->KeySet(KeyLayout::kPhonePad));
  EXPECT_EQ(view.Children(), view.KeySet(KeyLayout::kFullQwerty));
  TestCanvas screen(240, 320);
  RECT area;
  view.GetRect(&area);
  for (int frame = 0; frame < SlideOffsets::kFrames && player.IsRunning(); ++frame)
    player.Tick(device_.Window(), screen.dc(), area);
  EXPECT_FALSE(player.IsRunning());
  EXPECT_EQ(view.Children(), view.KeySet(KeyLayout::kPhonePad));
  EXPECT_EQ(feedback_.Played(kSlideSound), 1u);
}

TEST_F(SurfaceGesturesTest, DraggingTheSpaceControlMovesItInEveryView) {
  SurfaceView& view = Build(u"English", 2);
  UiElement& space = Shown(24);
  const POINT start = CentreOf(space);
  RECT cell10;
  view.KeySet(KeyLayout::kVexa)[10]->GetRect(&cell10);
  Down(start);
  Move({(cell10.left + cell10.right) / 2, start.y});
  Up({(cell10.left + cell10.right) / 2, start.y});
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(space.Position(), 10);
  EXPECT_EQ(ReadSettingDwordOr(kSettingSpaceArrangement, -1), 1);
  EXPECT_EQ(surfaces_->ViewAt(1)->KeySet(KeyLayout::kVexa)[10]->Position(), 11);  // its 266
  EXPECT_EQ(surfaces_->ViewAt(1)->KeySet(KeyLayout::kVexa)[12]->Position(), 10);  // its space control
  // The keys that made room answer taps in their new cells.
  EXPECT_EQ(view.KeySet(KeyLayout::kFullQwerty)[20]->Position(), 11);
}

TEST_F(SurfaceGesturesTest, ADoubleTapOnTheSpaceControlTurnsTheSpaceIntoAFullStop) {
  Build();
  ON_CALL(host_, ActiveEngine()).WillByDefault(Return(&engine_));
  UiElement& space = Shown(24);
  device_.Clock().Advance(1000);  // long after the view was made
  Down(CentreOf(space));
  Up(CentreOf(space));
  device_.Clock().Advance(100);
  Down(CentreOf(space));
  Up(CentreOf(space));
  ASSERT_FALSE(sent_.empty());
  EXPECT_EQ(sent_.back().label, u".");
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{keycode::kSpace, keycode::kBackspace, keycode::kWordKey}));
  EXPECT_EQ(services_.DebugOutput(), (std::vector<std::u16string>{u"received double click...\n"}));

  // Not on a Chinese surface.
  FakeLanguageEngine chinese(false);
  ON_CALL(host_, ActiveEngine()).WillByDefault(Return(&chinese));
  device_.Clock().Advance(1000);
  Slide(space, -30, 0);
  EXPECT_TRUE(TakeSentCodes().empty());
}

TEST_F(SurfaceGesturesTest, PhonePadGroupsPutTheirLettersOnTheLetterSlotsWithoutPrediction) {
  Settings().FullQwerty = 0;
  Settings().PhonePad = 1;
  Build();
  Tap(Shown(2));  // a b c
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(AsSurfaceKey(&Shown(0))->Face(0)->Label(), u"a");
  EXPECT_EQ(AsSurfaceKey(&Shown(5))->Face(0)->Label(), u"b");
  EXPECT_EQ(AsSurfaceKey(&Shown(10))->Face(0)->Label(), u"c");
  EXPECT_FALSE(AsSurfaceKey(&Shown(1))->ShowsPickedLetter());
  Tap(Shown(5));
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].label, u"b");
  Tap(Shown(11));  // p q r s: four letters, the fourth in cell 1
  EXPECT_EQ(AsSurfaceKey(&Shown(1))->Face(0)->Label(), u"s");
}

TEST_F(SurfaceGesturesTest, WhileTypingTheLetterSlotsOfferTheFirstGroupsLettersForPinning) {
  Settings().FullQwerty = 0;
  Settings().PhonePad = 1;
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
  SurfaceView& view = Build();
  SurfaceKey& def = *AsSurfaceKey(&Shown(3));
  std::vector<KeyObject*> typed = {def.Face(SurfaceKey::kShifted), def.Face(0)};
  view.OnTypedKeysChanged(typed, true);
  EXPECT_EQ(AsSurfaceKey(&Shown(0))->Face(0)->Label(), u"D");  // the first group key was a capital
  EXPECT_EQ(AsSurfaceKey(&Shown(10))->Face(0)->Label(), u"F");

  // A picked letter pins the first typed group key instead of being typed.
  EXPECT_CALL(host_, ReplaceFirstLetterKey(AsSurfaceKey(&Shown(5))->Face(0)));
  Tap(Shown(5));
  EXPECT_TRUE(sent_.empty());

  view.OnTypedKeysChanged({}, true);
  EXPECT_FALSE(AsSurfaceKey(&Shown(0))->ShowsPickedLetter());
  Tap(Shown(0));  // an empty letter slot again
  EXPECT_TRUE(sent_.empty());
}

TEST_F(SurfaceGesturesTest, SlidesOnWholePhonePadKeysFollowTheTapRules) {
  Settings().FullQwerty = 0;
  Settings().PhonePad = 1;
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
  Build();
  // An empty letter slot and, under the toolbar with nothing to choose, ENTER give nothing,
  // whichever way the finger slips.
  for (const int dx : {-30, 30}) {
    Slide(Shown(0), dx, 0);
    Slide(Shown(4), dx, 0);
    Slide(Shown(2), dx, 0);  // a b c
  }
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{301, 301}));
}

TEST_F(SurfaceGesturesTest, OnAChineseSurfaceComposingEnterOpensTheCandidateList) {
  Settings().FullQwerty = 0;
  Settings().PhonePad = 1;
  Build();
  FakeLanguageEngine chinese(false);
  ON_CALL(host_, ActiveEngine()).WillByDefault(Return(&chinese));
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
  ON_CALL(host_, IsComposing()).WillByDefault(Return(true));
  ON_CALL(host_, HasCandidates()).WillByDefault(Return(true));
  EXPECT_CALL(host_, ShowCandidateList(1, 1, 0, 0)).Times(2);
  Tap(Shown(4));  // ENTER
  Tap(Shown(0));  // an empty letter slot
  EXPECT_TRUE(sent_.empty());
}

TEST_F(SurfaceGesturesTest, StrokePathsSendStrokeKeysAndAnUnknownPathBeeps) {
  Settings().StrokeSupport = 1;
  Settings().FullQwerty = 0;
  Settings().PhonePad = 1;
  ON_CALL(host_, IsStrokeSurface()).WillByDefault(Return(true));
  Build();
  const POINT start = CentreOf(Shown(6));
  Down(start);
  Move({start.x, start.y + 20});
  Move({start.x, start.y + 40});
  Up({start.x, start.y + 40});
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].strokeFilter, 1);
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{8192}));
  device_.Clock().Advance(1000);
  Down(start);
  Move({start.x, start.y - 20});
  Move({start.x, start.y - 40});
  Up({start.x, start.y - 40});
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(services_.Beeps(), (std::vector<UINT>{0, 0x30}));  // with sound effects on, a stroke beeps too
}

TEST_F(SurfaceGesturesTest, TheStrokeSurfacesKeysSendWholeStrokeSequences) {
  Settings().FullQwerty = 0;
  Settings().PhonePad = 1;
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
  Build(kStrokeSurfaceName);
  Tap(Shown(0));
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{8194, 8194, 8192}));
  EXPECT_EQ(AsSurfaceKey(&Shown(8))->FaceForGesture(false, gesture::kLeft), nullptr);
  Slide(Shown(11), 0, 30);
  EXPECT_EQ(TakeSentCodes(), (std::vector<int>{8193, 8191, 8191, 8191, 8195}));
}

TEST_F(SurfaceGesturesTest, OnTheStrokeSurfaceMenusAndPaintingSendNoStrokes) {
  // A letter layout chosen while the stroke surface is current.
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
  Build(kStrokeSurfaceName);
  Settings().PhonePad = 0;
  Settings().FullQwerty = 1;
  surfaces_->ViewAt(0)->SelectKeySet();
  UiElement& q = Shown(0);
  Down(CentreOf(q));
  device_.Clock().Advance(800);
  surfaces_->ViewAt(0)->PaintPressedKey(nullptr, RECT{0, 0, 48, 40});
  Up(CentreOf(q));
  EXPECT_TRUE(sent_.empty());
}

TEST_F(SurfaceGesturesTest, ThePressEffectShowsTheHeldKeyAboveIt) {
  Build();
  UiElement& w = Shown(1);
  Down(CentreOf(w));
  EXPECT_EQ(pressEffect_.Source(), surfaces_->ViewAt(0));
  RECT shown;
  RECT key;
  pressEffect_.GetRect(&shown);
  w.GetRect(&key);
  EXPECT_EQ(shown.left, key.left);
  EXPECT_EQ(shown.right, key.right);
  EXPECT_LT(shown.top, key.top);
  Up(CentreOf(w));
  EXPECT_EQ(pressEffect_.Source(), nullptr);
  // Not for the space control.
  Down(CentreOf(Shown(24)));
  EXPECT_EQ(pressEffect_.Source(), nullptr);
  Up(CentreOf(Shown(24)));
}

}  // namespace
