#pragma once
// The settings that change how an engine converts reach it through LanguageEngine::SetOptions:
// "Enable Vague Input" (46) as bit 0, "Support GBK Characters" (49) as bit 3 and "Predict whole
// sentence in Chinese" (52) as bit 4.

#include "engine/api/language_engine.h"
#include "ime/core/config/config_store.h"

inline constexpr unsigned kEngineVagueInput = 1u << 0;
inline constexpr unsigned kEngineRareCharacters = 1u << 3;
inline constexpr unsigned kEngineWholeSentence = 1u << 4;

unsigned EngineOptionFlags(const HeldSettings& settings);

// Hands the options to the engine the keyboard is about to use when it is a Chinese engine; the
// other engines give these bits meanings of their own (on the mixed engine bit 3 keeps single
// characters), so they keep the flags they were made with. An engine is made (and remade after
// its surfaces reload, possibly at the same address) out of the controller's sight, and a setting
// changes wherever its view writes it, so the flags go to the engine on each use; the engine only
// stores them.
void ApplyEngineOptions(LanguageEngine& engine, const HeldSettings& settings);
