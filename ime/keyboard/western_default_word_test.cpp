// The word SPACE commits on the build's own surfaces and dictionaries, typed on the keys of the
// surface view with the device's defaults (Full QWERTY, mistyping correction): the word meant,
// or the letters as typed when the dictionary holds nothing near them.

#include <string>
#include <vector>

#include "ime/keyboard/western_surface_test_support.h"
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
