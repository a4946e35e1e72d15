#pragma once
// One surface folder as the input method sees it: its keyboard description, its character maps and
// its engine. The order of the operations is part of the interface between the DLLs. Providers
// belong to the engine DLL and live until it is unloaded.

#include <cstdint>
#include <vector>

#include "engine/api/key_record.h"
#include "engine/api/language_engine.h"

// Engine types of a surface description; any other value means the surface has no engine.
inline constexpr std::uint32_t kEngineWestern = 0;
inline constexpr std::uint32_t kEngineChinese = 1;
inline constexpr std::uint32_t kEngineMixed = 2;

class SurfaceProvider {
 public:
  // Reads the description file and creates the engine: 1, or 0 when no description could be read.
  virtual int Load() = 0;
  // Deletes the engine and forgets the character maps.
  virtual void Unload() = 0;
  // Non-zero: a key's long-press menu also offers the accented alternatives of its characters.
  virtual std::uint32_t GetPopupFlag() = 0;
  virtual std::uint32_t GetEngineType() = 0;
  // The record of a Full QWERTY letter key 272..299; a zeroed record for any other code.
  virtual void GetKeyRecord(int code, KeyRecord* out) = 0;
  // The record of further key 0..13 (the Vexa keys and the Phone Pad faces); zeroed outside.
  virtual void GetExtraKeyRecord(int index, KeyRecord* out) = 0;
  // Filled positions of Phone Pad group 300..308, counted from the first up to the first gap.
  virtual int GetGroupKeyCount(int code) = 0;
  // The record at position index + 1 of a group; zeroed when index is not below the count.
  virtual void GetGroupKeyRecord(int code, int index, KeyRecord* out) = 0;
  // Created on the first call, then the same one; null when the surface has none.
  virtual LanguageEngine* GetEngine() = 0;
  virtual const char16_t* GetName() = 0;
  // Appends the further characters a key carrying `c` also stands for (Western surfaces only).
  virtual void AppendKeyOutput(char16_t c, std::vector<char16_t>* out) = 0;
  virtual bool IsCapital(char16_t c) = 0;
  virtual char16_t ToUpperChar(char16_t c) = 0;
  virtual char16_t ToLowerChar(char16_t c) = 0;
  virtual char16_t UpperCodedChar(char16_t c) = 0;
  virtual char16_t LowerCodedChar(char16_t c) = 0;
  // Display character -> dictionary character, and back.
  virtual char16_t EncodeChar(char16_t c) = 0;
  virtual char16_t DecodeChar(char16_t c) = 0;
  // In place on at most kMaxWordUnits units; null does nothing. LowerString: true when a capital
  // was lowered.
  virtual bool LowerString(char16_t* text) = 0;
  virtual void UpperString(char16_t* text) = 0;
  virtual void EncodeString(char16_t* text) = 0;
  virtual void DecodeString(char16_t* text) = 0;
  // The language number from the surface's name (0 English ... 8 Swedish); false and 4 when the
  // name names none.
  virtual bool GetLanguageId(int* out) = 0;

 protected:
  ~SurfaceProvider() = default;
};

// The engine DLL's one export: the provider of a surface folder (a device path), or null when the
// folder is no surface folder. Always returns 0.
using GetSurfaceProviderFunction = int (*)(const char16_t* folder, SurfaceProvider** provider);
inline constexpr char kGetSurfaceProviderExport[] = "qx_GetSurfaceProvider";
