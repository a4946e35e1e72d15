#pragma once
// For tests of the surface views: the surfaces of the build's device tree, read by the real
// Lorimbe.dll, behind a provider that can stand in another name, engine type and engine (the DLL
// builds no engine yet); a provider list for the surface host; and a fixture with a test device, a
// mock controller and the press-effect overlay.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/api/surface_provider.h"
#include "ime/core/config/settings_key.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/words/fake_language_engine.h"
#include "ime/panels/surface/press_effect.h"
#include "ime/panels/surface/surface_provider_list.h"
#include "ime/panels/surface/symbol_faces.h"
#include "platform/modules/modules.h"
#include "platform/registry/registry.h"

// A provider of the device tree's surface folders, loaded once: providers live as long as their
// DLL, which stays loaded for the whole test program.
inline SurfaceProvider* ShippedSurface(const std::u16string& name) {
  static std::map<std::u16string, SurfaceProvider*> loaded;
  if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
  const std::u16string folder = u"\\Program Files\\Skarlund\\Surfaces";
  HMODULE module = LoadLibraryW((folder + u"\\Lorimbe.dll").c_str());
  EXPECT_NE(module, nullptr);
  if (module == nullptr) return nullptr;
  auto get = reinterpret_cast<GetSurfaceProviderFunction>(GetProcAddress(module, kGetSurfaceProviderExport));
  SurfaceProvider* provider = nullptr;
  get((folder + u"\\" + name).c_str(), &provider);
  EXPECT_NE(provider, nullptr);
  if (provider != nullptr) {
    EXPECT_EQ(provider->Load(), 1);
  }
  loaded[name] = provider;
  return provider;
}

inline SurfaceProvider* EnglishSurface() { return ShippedSurface(u"english"); }

class TestSurfaceProvider : public SurfaceProvider {
 public:
  TestSurfaceProvider(SurfaceProvider* real, LanguageEngine* engine, std::u16string name = u"English",
                      std::uint32_t engineType = kEngineWestern)
      : real_(real), engine_(engine), name_(std::move(name)), engineType_(engineType) {}

  int Load() override { return 1; }
  void Unload() override {}
  std::uint32_t GetPopupFlag() override { return real_->GetPopupFlag(); }
  std::uint32_t GetEngineType() override { return engineType_; }
  void GetKeyRecord(int code, KeyRecord* out) override { real_->GetKeyRecord(code, out); }
  void GetExtraKeyRecord(int index, KeyRecord* out) override { real_->GetExtraKeyRecord(index, out); }
  int GetGroupKeyCount(int code) override { return real_->GetGroupKeyCount(code); }
  void GetGroupKeyRecord(int code, int index, KeyRecord* out) override {
    real_->GetGroupKeyRecord(code, index, out);
  }
  LanguageEngine* GetEngine() override { return engine_; }
  const char16_t* GetName() override { return name_.c_str(); }
  void AppendKeyOutput(char16_t c, std::vector<char16_t>* out) override { real_->AppendKeyOutput(c, out); }
  bool IsCapital(char16_t c) override { return real_->IsCapital(c); }
  char16_t ToUpperChar(char16_t c) override { return real_->ToUpperChar(c); }
  char16_t ToLowerChar(char16_t c) override { return real_->ToLowerChar(c); }
  char16_t UpperCodedChar(char16_t c) override { return real_->UpperCodedChar(c); }
  char16_t LowerCodedChar(char16_t c) override { return real_->LowerCodedChar(c); }
  char16_t EncodeChar(char16_t c) override { return real_->EncodeChar(c); }
  char16_t DecodeChar(char16_t c) override { return real_->DecodeChar(c); }
  bool LowerString(char16_t* text) override { return real_->LowerString(text); }
  void UpperString(char16_t* text) override { real_->UpperString(text); }
  void EncodeString(char16_t* text) override { real_->EncodeString(text); }
  void DecodeString(char16_t* text) override { real_->DecodeString(text); }
  bool GetLanguageId(int* out) override { return real_->GetLanguageId(out); }

 private:
  SurfaceProvider* real_;
  LanguageEngine* engine_;
  std::u16string name_;
  std::uint32_t engineType_;
};

class TestProviderList : public SurfaceProviderList {
 public:
  std::vector<SurfaceProvider*> providers;

  int ProviderCount() override { return static_cast<int>(providers.size()); }
  SurfaceProvider* ProviderAt(int index) override {
    return index >= 0 && index < ProviderCount() ? providers[static_cast<std::size_t>(index)] : nullptr;
  }
  int FindProviderByName(const char16_t* name) override {
    for (int i = 0; i < ProviderCount(); ++i) {
      if (std::u16string_view(providers[static_cast<std::size_t>(i)]->GetName()) == name) return i;
    }
    return -1;
  }
};

inline constexpr char16_t kStrokeSurfaceName[] = u"Strokes";

class SurfaceTest : public ::testing::Test {
 protected:
  explicit SurfaceTest(int unit = 1)
      : english_(EnglishSurface()), russian_(ShippedSurface(u"russian")), device_(unit) {
    HKEY key;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    using ::testing::_;
    using ::testing::Return;
    ON_CALL(host_, Window()).WillByDefault(Return(device_.Window()));
    ON_CALL(host_, PressEffect()).WillByDefault(Return(&pressEffect_));
    ON_CALL(host_, IsStrokeSurfaceName(_)).WillByDefault([](std::u16string_view name) {
      return name == kStrokeSurfaceName;
    });
    ON_CALL(host_, OnKey(_, _, _)).WillByDefault([this](KeyObject* key, int, int strokeFilter) {
      // Keys made for the one call die with it: only what they say is kept.
      sent_.push_back({key->KeyCode(), std::u16string(key->Label()), key->IsUpper(), strokeFilter});
    });
    ResetSymbolFaceTurn();
    Settings() = HeldSettings{};
  }

  static HeldSettings& Settings() { return KeyboardTestDevice::Config().Settings; }
  struct SentKey {
    int code;
    std::u16string label;
    bool upper;
    int strokeFilter;
  };
  // The codes of the keys sent since the last call.
  std::vector<int> TakeSentCodes() {
    std::vector<int> codes;
    for (const SentKey& key : std::exchange(sent_, {})) codes.push_back(key.code);
    return codes;
  }

  static POINT CentreOf(UiElement& element) {
    RECT rect;
    element.GetRect(&rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  // Loaded before the test device gives the test a device root of its own.
  SurfaceProvider* english_;
  SurfaceProvider* russian_;
  KeyboardTestDevice device_;
  ::testing::NiceMock<MockKeyboardHost> host_;
  PressEffect pressEffect_{&host_};
  FakeLanguageEngine engine_;
  std::vector<SentKey> sent_;
};
