/*
 * Packs three settings into one flag word for Chinese engines only: vague input with
 * whole-sentence prediction gives 1 | 16 = 17.
 */
#include "ime/keyboard/engine_options.h"

unsigned EngineOptionFlags(const HeldSettings& settings) {
  return (settings.VagueInput != 0 ? kEngineVagueInput : 0u) |
         (settings.GbkCharacters != 0 ? kEngineRareCharacters : 0u) |
         (settings.WholeSentencePrediction != 0 ? kEngineWholeSentence : 0u);
}

void ApplyEngineOptions(LanguageEngine& engine, const HeldSettings& settings) {
  if (engine.IsChinese()) engine.SetOptions(EngineOptionFlags(settings));
}
