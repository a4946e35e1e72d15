#pragma once
// The controller over one of the build's Western surfaces with the device's defaults (Full QWERTY,
// mistyping correction), typed on the keys of the surface view.

#include <algorithm>
#include <string>

#include "ime/core/gestures/gesture_results.h"
#include "ime/core/keys/char_key_registry.h"
#include "ime/keyboard/build_surfaces_test_support.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_key.h"
#include "ime/panels/surface/surface_view.h"
#include "platform/text/utf16.h"

// The controller over one of the build's surfaces, with the device's default settings.
class WesternSurfaceTest : public BuildSurfacesTest {
 protected:
  void Start(const char* folder) {
    KeyboardTestDevice::Config().Settings.FullQwerty = 1;
    KeyboardTestDevice::Config().Settings.PhonePad = 0;
    KeyboardTestDevice::Config().Settings.MistypingCorrection = 1;
    CopyBuildSurface(folder, folder);
    StartController(1);
  }

  // The key of the layout whose tap types `letter`: the Full QWERTY key showing it, or the
  // Phone Pad key of its group.
  KeyObject* KeyOf(KeyLayout layout, char16_t letter) {
    SurfaceView* view = controller_->Surfaces()->CurrentView();
    for (UiElement* element : view->KeySet(layout)) {
      SurfaceKey* key = AsSurfaceKey(element);
      KeyObject* tap = key != nullptr ? key->PeekFace(false, gesture::kTap) : nullptr;
      if (tap == nullptr) continue;
      if (layout == KeyLayout::kFullQwerty && tap->Label() == std::u16string_view(&letter, 1)) return tap;
      if (layout == KeyLayout::kPhonePad && tap->KeyCode() >= kPhonePadGroupFirst &&
          tap->KeyCode() <= kPhonePadGroupLast) {
        const GroupChars letters = GetGroupKeyChars(tap->KeyCode(), false, view->Provider(), true);
        if (std::ranges::find(letters, letter) != letters.end()) return tap;
      }
    }
    return nullptr;
  }

  // The accented letter's entry in the long-press menu of its letter's key.
  static KeyObject* AccentKeyOf(char16_t accented) {
    for (char16_t base = u'a'; base <= u'z'; ++base) {
      for (KeyObject* variant : CharKeyRegistry::AccentVariants(base)) {
        if (variant->Label() == std::u16string_view(&accented, 1)) return variant;
      }
    }
    return nullptr;
  }

  // Types the letters (a letter after '+' chosen by long press) and returns the default word.
  std::u16string Type(const std::u16string& typed, KeyLayout layout = KeyLayout::kFullQwerty) {
    controller_->ResetComposition();
    for (std::size_t i = 0; i < typed.size(); ++i) {
      if (typed[i] == u'+' && i + 1 < typed.size()) {
        KeyObject* accent = AccentKeyOf(typed[++i]);
        EXPECT_NE(accent, nullptr);
        if (accent != nullptr) controller_->OnKey(accent, 0, 1);
        continue;
      }
      KeyObject* key = KeyOf(layout, typed[i]);
      EXPECT_NE(key, nullptr) << "no key types " << Utf16ToUtf8(typed.substr(i, 1));
      if (key != nullptr) controller_->OnKey(key, 0, 0);
    }
    return controller_->Bar()->DefaultWord().value_or(u"");
  }
};
