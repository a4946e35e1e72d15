// The word SPACE commits on the build's own surfaces and dictionaries, typed on the keys of the
// surface view with the device's defaults (Full QWERTY, mistyping correction): the word meant,
// or the letters as typed when the dictionary holds nothing near them.

#include <string>
#include <vector>

#include "ime/core/gestures/gesture_results.h"
#include "ime/core/keys/char_key_registry.h"
#include "ime/keyboard/build_surfaces_test_support.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_key.h"
#include "ime/panels/surface/surface_view.h"
#include "platform/text/utf16.h"

namespace {

struct DefaultWordCase {
  const char* typed;  // small letters; a letter after '+' is chosen from its key's long-press menu
  const char* committed;
};

struct SurfaceCases {
  const char* folder;
  std::vector<DefaultWordCase> cases;
};

void PrintTo(const SurfaceCases& surface, std::ostream* out) { *out << surface.folder; }

const SurfaceCases kSurfaces[] = {
    {"english",
     {// Slips the dictionary holds nothing near, and words of a user's own: as typed.
      {"becuase", "becuase"},
      {"definately", "definately"},
      {"tommorow", "tommorow"},
      {"goverment", "goverment"},
      {"zxq", "zxq"},
      {"grumbleflix", "grumbleflix"},
      // One neighbouring key off, or the start of a word: the word meant.
      {"hrllo", "hello"},
      {"frien", "friend"},
      {"dont", "don't"},
      {"cant", "can't"},
      {"the", "the"}}},
    {"french",
     {// Typed without apostrophes or accents, as on a phone.
      {"cest", "c'est"},
      {"jai", "j'ai"},
      {"quil", "qu'il"},
      {"sil", "s'il"},
      {"dun", "d'un"},
      {"lon", "l'on"},
      {"aujourdhui", "aujourd'hui"},
      {"tres", "très"},
      {"meme", "même"},
      {"pere", "père"},
      {"frere", "frère"},
      {"fete", "fête"},
      {"fenetre", "fenêtre"},
      // An accent chosen by long press stays; the word of the typed length comes first.
      {"caf+é", "café"}}},
    {"german", {{"munchen", "München"}, {"fur", "für"}, {"hello", "hello"}}},
    {"spanish", {{"gata", "gata"}, {"manana", "mañana"}, {"nino", "niño"}}},
};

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

class DefaultWordTest : public WesternSurfaceTest, public ::testing::WithParamInterface<SurfaceCases> {
 protected:
  void SetUp() override { Start(GetParam().folder); }
};

TEST_P(DefaultWordTest, SpaceCommitsTheWordMeantOrTheLettersTyped) {
  for (const DefaultWordCase& c : GetParam().cases) {
    EXPECT_EQ(Utf16ToUtf8(Type(Utf8ToUtf16(c.typed))), c.committed) << c.typed;
  }
}

// On the Phone Pad each key stands for its group's letters alike: the word of the typed length
// still comes before its longer forms.
class PhonePadDefaultWordTest : public WesternSurfaceTest {
 protected:
  void SetUp() override { Start("spanish"); }
};

TEST_F(PhonePadDefaultWordTest, TheWordOfTheTypedLengthComesBeforeItsLongerForms) {
  KeyboardTestDevice::Config().Settings.FullQwerty = 0;
  KeyboardTestDevice::Config().Settings.PhonePad = 1;
  EXPECT_EQ(Utf16ToUtf8(Type(u"gata", KeyLayout::kPhonePad)), "gata");
}

INSTANTIATE_TEST_SUITE_P(Surfaces, DefaultWordTest, ::testing::ValuesIn(kSurfaces),
                         [](const ::testing::TestParamInfo<SurfaceCases>& info) {
                           return std::string(info.param.folder);
                         });

}  // namespace
