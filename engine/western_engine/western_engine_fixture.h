#pragma once
// Tests of the engine: a device root of their own whose surface folders hold a compiled surface
// description and a builder-made image, and a provider registry of their own whose Western
// engines consult each other as the engine DLL's do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/surface/provider_registry.h"
#include "engine/surface/surface_fixture.h"
#include "engine/western_engine/western_engine.h"
#include "engine/western_search/search_test_support.h"

namespace engine_test {

inline std::string AsciiLetterPairs() {
  std::string text;
  for (char c = 'a'; c <= 'z'; ++c) text += std::string("pair ") + c + ' ' + char(c - 32) + '\n';
  return text;
}

// Both cases of every ASCII letter and of é, coded as themselves.
inline std::string LatinSurface(std::string_view name) {
  return "name " + std::string(name) + "\nengine 0\n" + AsciiLetterPairs() + "pair \u00E9 \u00C9\n";
}

// The Cyrillic letters а..я coded as 0xE0..0xFF and А..Я as 0xC0..0xDF, é and É as
// 0x82 and 0x90, the ASCII letters as themselves: the dictionary text of a Russian word differs
// from its display text in every letter, and from the Latin surfaces' in é.
inline std::string RussianSurface() {
  std::string text = "name Russian\nengine 0\n" + AsciiLetterPairs() + "pair \u00E9 \u00C9 to=0x82,0x90\n";
  const auto utf8 = [](char16_t c) {
    return std::string{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  };
  for (int i = 0; i < 32; ++i) {
    text += "pair " + utf8(static_cast<char16_t>(0x0430 + i)) + ' ' +
            utf8(static_cast<char16_t>(0x0410 + i)) + " to=" + std::to_string(0xE0 + i) + ',' +
            std::to_string(0xC0 + i) + '\n';
  }
  return text;
}

class EngineFixture : public ::testing::Test {
 protected:
  static std::u16string Folder(std::string_view name) {
    return u"\\Surfaces\\" + std::u16string(name.begin(), name.end());
  }

  // A surface folder with its description and the image of a dictionary source text.
  void AddSurface(std::string_view name, std::string_view surfaceText, std::string_view dictionarySource) {
    const std::string folder = "Surfaces/" + std::string(name) + "/";
    device_.WriteHostFile(folder + "surface.data", AsString(CompileSurface(surfaceText)));
    const std::vector<std::uint8_t> image = search_test::ImageBytes(dictionarySource);
    device_.WriteHostFile(folder + std::string(name) + ".img", std::string(image.begin(), image.end()));
  }

  SurfaceProvider& Provider(std::string_view name) {
    SurfaceProvider* provider = registry_.GetOrCreate(Folder(name));
    EXPECT_NE(provider, nullptr);
    return *provider;
  }

  // The surface loaded, as the input method loads every surface it lists, and its engine.
  LanguageEngine& Engine(std::string_view name) {
    SurfaceProvider& provider = Provider(name);
    if (!static_cast<SurfaceFolderProvider&>(provider).IsLoaded()) {
      EXPECT_EQ(provider.Load(), 1);
    }
    LanguageEngine* engine = provider.GetEngine();
    EXPECT_NE(engine, nullptr);
    return *engine;
  }

  // The surface unloaded and loaded again: a new engine reads the files afresh.
  LanguageEngine& Restart(std::string_view name) {
    Provider(name).Unload();
    return Engine(name);
  }

  std::string ReadHostFile(const std::string& relative) const { return device_.ReadHostFile(relative); }
  std::filesystem::path Host(const std::string& relative) const { return device_.Host(relative); }

  TempDeviceRoot device_{"western-engine"};
  ProviderRegistry registry_{[this](std::uint32_t, const std::u16string& folder, SurfaceProvider& provider) {
    return std::make_unique<WesternEngine>(
        folder, provider, [this](const LanguageEngine* self) { return LoadedWesternPeers(registry_, self); });
  }};
};

}  // namespace engine_test
