#pragma once
// The provider of one surface folder: its description file, the character maps built from it, the
// Phone Pad groups and the engine.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/api/surface_provider.h"
#include "engine/surface/engine_factory.h"
#include "engine/surface/surface_format.h"

class SurfaceFolderProvider final : public SurfaceProvider {
 public:
  static constexpr int kGroups = 9;
  static constexpr int kGroupPositions = 4;

  // Nothing is read until Load.
  SurfaceFolderProvider(std::u16string folder, EngineFactory factory);
  ~SurfaceFolderProvider();

  int Load() override;
  void Unload() override;
  std::uint32_t GetPopupFlag() override;
  std::uint32_t GetEngineType() override;
  void GetKeyRecord(int code, KeyRecord* out) override;
  void GetExtraKeyRecord(int index, KeyRecord* out) override;
  int GetGroupKeyCount(int code) override;
  void GetGroupKeyRecord(int code, int index, KeyRecord* out) override;
  LanguageEngine* GetEngine() override;
  const char16_t* GetName() override;
  void AppendKeyOutput(char16_t c, std::vector<char16_t>* out) override;
  bool IsCapital(char16_t c) override;
  char16_t ToUpperChar(char16_t c) override;
  char16_t ToLowerChar(char16_t c) override;
  char16_t UpperCodedChar(char16_t c) override;
  char16_t LowerCodedChar(char16_t c) override;
  char16_t EncodeChar(char16_t c) override;
  char16_t DecodeChar(char16_t c) override;
  bool LowerString(char16_t* text) override;
  void UpperString(char16_t* text) override;
  void EncodeString(char16_t* text) override;
  void DecodeString(char16_t* text) override;
  bool GetLanguageId(int* out) override;

  const std::u16string& Folder() const { return folder_; }
  bool IsLoaded() const { return loaded_; }

 private:
  using CharMap = std::map<char16_t, char16_t>;

  bool IsWestern() const { return description_ && description_->engineType == kEngineWestern; }
  void BuildCharMaps();
  void BuildGroupTable();
  // The group's records by position, or null for a code that is no Phone Pad group.
  const std::array<const KeyRecord*, kGroupPositions>* Group(int code) const;
  static char16_t Lookup(const CharMap& map, char16_t c);
  // Applies a conversion to at most kMaxWordUnits units; a unit mapped to 0 ends the text.
  template <typename Convert>
  static void ConvertString(char16_t* text, Convert convert);

  std::u16string folder_;
  EngineFactory factory_;
  std::u16string name_;
  // The last description read whole; empty before the first successful load, so that no engine
  // is made from a description that was never read.
  std::optional<SurfaceDescription> description_;
  std::array<std::array<const KeyRecord*, kGroupPositions>, kGroups> groupTable_{};
  std::unique_ptr<LanguageEngine> engine_;
  CharMap lowerCaseMap_;
  CharMap upperCaseMap_;
  CharMap encodeMap_;
  CharMap decodeMap_;
  bool loaded_ = false;
};
