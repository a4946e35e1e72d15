// The check after a run: a fresh opening of the surfaces must know every word a worker was told
// was stored, as a user word.

#include "engine/api/candidate.h"
#include "tools/probe/surface_session.h"
#include "tools/userstress/stress_run.h"

namespace {

std::size_t CountLost(const std::set<std::u16string>& words, SurfaceProvider* provider) {
  LanguageEngine* engine = provider ? provider->GetEngine() : nullptr;
  if (!engine) return words.size();
  std::size_t lost = 0;
  for (const std::u16string& word : words) {
    if (!engine->IsUserWord(Candidate(word.c_str(), 0))) ++lost;
  }
  return lost;
}

}  // namespace

void CheckStoredWords(const StoredWords& words, StressFigures& figures) {
  std::string error;
  const std::unique_ptr<SurfaceSession> session = SurfaceSession::Open(&error);
  figures.englishLost = CountLost(words.english, session ? session->Find(u"english") : nullptr);
  figures.chineseLost = CountLost(words.chinese, session ? session->Find(u"chinese") : nullptr);
}
