// The surface host: which surface is current, what it remembers of it, the stroke surface's own
// layout, and the toolbar's page commands.

#include "ime/panels/surface/surface_host.h"

#include <list>

#include "ime/core/gestures/gesture_results.h"
#include "ime/panels/surface/surface_test_support.h"
#include "ime/panels/surface/surface_view.h"

namespace {

using ::testing::Return;

// The fixture's providers differ in name alone: they all wrap the English records and the shared
// engine_. Tests address a surface by its place in list_, which is the order in which the names
// were added.
class SurfaceHostTest : public SurfaceTest {
 protected:
  void AddProviders(std::initializer_list<std::u16string> names) {
    for (const std::u16string& name : names) {
      providers_.emplace_back(english_, &engine_, name);
      list_.providers.push_back(&providers_.back());
    }
  }
  std::u16string StoredSurface() {
    std::array<char16_t, 261> name{};
    ReadClassKeyString(u"6", name);
    return name.data();
  }
  // The mock's stroke-surface answer follows the host's current surface, as the controller's does.
  void FollowCurrentSurface(SurfaceHost& surfaces) {
    // The lambda asks the host at call time, so the answer changes with the selection. It holds a
    // reference, so it can be set only once the host exists, and the host must outlive later calls
    // of the mock.
    ON_CALL(host_, IsStrokeSurface()).WillByDefault([this, &surfaces] {
      return list_.ProviderAt(surfaces.CurrentIndex()) != nullptr &&
             std::u16string_view(list_.ProviderAt(surfaces.CurrentIndex())->GetName()) == kStrokeSurfaceName;
    });
  }

  // A std::list keeps its elements in place as it grows. list_ holds raw pointers to them, which a
  // growing vector would leave dangling.
  std::list<TestSurfaceProvider> providers_;
  TestProviderList list_;
};

TEST_F(SurfaceHostTest, MakesViewsForTheFirstFourProvidersAndRemembersTheSelectedName) {
  AddProviders({u"English", u"German", u"French", u"Dutch", u"Swedish"});
  ASSERT_TRUE(WriteClassKeyString(u"6", u"French"));
  SurfaceHost surfaces(&host_, list_);
  EXPECT_EQ(surfaces.CurrentIndex(), 2);
  EXPECT_NE(surfaces.ViewAt(3), nullptr);
  EXPECT_EQ(surfaces.ViewAt(4), nullptr);
  EXPECT_EQ(surfaces.Engine(), &engine_);

  // The fifth surface has no view: selecting it, or a surface beyond the providers, changes
  // nothing.
  for (const int index : {4, 5}) {
    surfaces.SelectSurface(index);
    EXPECT_EQ(surfaces.CurrentIndex(), 2);
    EXPECT_EQ(StoredSurface(), u"French");
    EXPECT_EQ(surfaces.Engine(), &engine_);
  }
}

TEST_F(SurfaceHostTest, AStoredSurfaceWithoutAViewStartsOnTheFirstSurface) {
  AddProviders({u"English", u"German", u"French", u"Dutch", u"Swedish"});
  ASSERT_TRUE(WriteClassKeyString(u"6", u"Swedish"));
  SurfaceHost surfaces(&host_, list_);
  EXPECT_EQ(surfaces.CurrentIndex(), 0);
  EXPECT_EQ(surfaces.Engine(), &engine_);
}

TEST_F(SurfaceHostTest, AStartOnTheStrokeSurfaceShowsThePhonePadAndGivesTheLayoutBack) {
  AddProviders({u"English", kStrokeSurfaceName});
  ASSERT_TRUE(WriteClassKeyString(u"6", kStrokeSurfaceName));
  ASSERT_EQ(LayoutInForce(), KeyLayout::kFullQwerty);
  // FollowCurrentSurface needs a finished host, so the constructor runs before the mock can answer
  // for it; the Phone Pad must be in force all the same.
  SurfaceHost surfaces(&host_, list_);
  FollowCurrentSurface(surfaces);
  EXPECT_EQ(surfaces.CurrentIndex(), 1);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kPhonePad);
  surfaces.SelectSurface(0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kFullQwerty);
}

TEST_F(SurfaceHostTest, AnUnknownStoredNameSelectsTheFirstSurface) {
  AddProviders({u"English", u"German"});
  ASSERT_TRUE(WriteClassKeyString(u"6", u"Klingon"));
  EXPECT_EQ(SurfaceHost(&host_, list_).CurrentIndex(), 0);
}

TEST_F(SurfaceHostTest, TheStrokeSurfaceUsesThePhonePadAndGivesTheLayoutBack) {
  AddProviders({u"English", kStrokeSurfaceName});
  SurfaceHost surfaces(&host_, list_);
  FollowCurrentSurface(surfaces);
  ASSERT_EQ(LayoutInForce(), KeyLayout::kFullQwerty);
  surfaces.SelectSurface(1);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kPhonePad);
  // The default of -1 tells a stored setting from a missing one: the switch must reach the saved
  // settings as well as the held ones.
  EXPECT_EQ(ReadSettingDwordOr(kSettingPhonePad, -1), 1);
  // View 0 is no longer the current one, yet its key set must have changed too: the layout applies
  // to the other surfaces as well.
  EXPECT_EQ(surfaces.ViewAt(0)->Children(), surfaces.ViewAt(0)->KeySet(KeyLayout::kPhonePad));

  // A layout chosen meanwhile is undone when another surface is selected.
  Settings().PhonePad = 0;
  // With both settings 0 the layout in force is Vexa, so the Full QWERTY expected below has to
  // come from the time before the stroke surface, not from these values.
  Settings().FullQwerty = 0;
  surfaces.SelectSurface(0);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kFullQwerty);
  EXPECT_EQ(ReadSettingDwordOr(kSettingFullQwerty, -1), 1);
  EXPECT_EQ(surfaces.ViewAt(1)->Children(), surfaces.ViewAt(1)->KeySet(KeyLayout::kFullQwerty));
  EXPECT_EQ(StoredSurface(), u"English");
}

TEST_F(SurfaceHostTest, ViewsFollowTheirProvidersWhenAnEarlierOneIsDropped) {
  AddProviders({u"English", u"German", u"French"});
  // A second engine lets the last check tell Dutch from the other surfaces, which share engine_.
  FakeLanguageEngine dutchEngine;
  providers_.emplace_back(english_, &dutchEngine, u"Dutch");
  list_.providers.push_back(&providers_.back());
  SurfaceHost surfaces(&host_, list_);
  SurfaceView* dutch = surfaces.ViewAt(3);
  // A new main window's load drops German: the list closes up.
  list_.providers.erase(list_.providers.begin() + 1);
  ASSERT_EQ(list_.ProviderAt(2)->GetName(), std::u16string_view(u"Dutch"));
  // Dutch got its view at index 3. After the erase the same view must answer to index 2, which
  // rules out views tied to a fixed position.
  EXPECT_EQ(surfaces.ViewAt(2), dutch);
  EXPECT_EQ(surfaces.ViewAt(3), nullptr);
  surfaces.SelectSurface(2);
  EXPECT_EQ(StoredSurface(), u"Dutch");
  EXPECT_EQ(surfaces.CurrentView(), dutch);
  EXPECT_EQ(surfaces.Engine(), &dutchEngine);
}

TEST_F(SurfaceHostTest, TheShiftCommandCyclesTheCapitalMode) {
  Settings().AnimateTransitions = 0;  // the layout command then switches at once
  AddProviders({u"English"});
  SurfaceHost surfaces(&host_, list_);
  SurfaceView& view = *surfaces.CurrentView();
  const auto after = [&](int result) {
    surfaces.OnPageCommand(result, SurfaceHost::kCapitalModeCommand);
    return view.CapitalMode();
  };
  EXPECT_EQ(after(gesture::kTap), SurfaceView::kCapitalOnce);
  EXPECT_EQ(after(gesture::kTap), SurfaceView::kCapsLock);
  EXPECT_EQ(after(gesture::kTap), SurfaceView::kCapitalOff);
  // A long press goes from off straight to caps lock. The down slides below depend on the mode
  // they start from: caps lock goes to off, capital once goes to caps lock.
  EXPECT_EQ(after(gesture::kLongPress), SurfaceView::kCapsLock);
  EXPECT_EQ(after(gesture::kDown), SurfaceView::kCapitalOff);
  EXPECT_EQ(after(gesture::kTap), SurfaceView::kCapitalOnce);
  EXPECT_EQ(after(gesture::kDown), SurfaceView::kCapsLock);

  surfaces.OnPageCommand(gesture::kTap, SurfaceHost::kNextLayoutCommand);
  EXPECT_EQ(LayoutInForce(), KeyLayout::kPhonePad);
}

}  // namespace
