// Any bytes as chs.img and as chs_user_dic.bin: the tables, lookups, priority changes, word-list
// reordering, associations and user walks must stay inside the bytes and terminate.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/chinese/associations.h"
#include "engine/chinese/chs_tables.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/system_dictionary.h"
#include "engine/chinese/user_dictionary.h"
#include "engine/chinese/word_lookups.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each dictionary gets its own copy, since priority changes and list reordering write into the
  // bytes: the input is const, and a write into one image must not alter the other.
  std::vector<std::uint8_t> systemCopy(data, data + size);
  std::vector<std::uint8_t> userCopy(data, data + size);
  const DictionaryBytes systemBytes(systemCopy.data(), systemCopy.size());
  const DictionaryBytes userBytes(userCopy.data(), userCopy.size());
  SystemDictionary system(&systemBytes);
  UserDictionary user(&userBytes);
  ChineseSearchState& state = SearchState();
  state = {};
  state.user = &user;
  // Bytes whose tables can't be read leave the state's system pointer null, so the lookups below
  // also run with the user dictionary alone.
  if (const auto tables = ReadChsTables(systemBytes)) {
    state.syllables = tables->syllables;
    state.characters = tables->characters;
    state.system = &system;
  }
  for (const std::u16string_view word : {u"中", u"中国", u"a", u"行人"}) {
    IsKnownChineseWord(word);
    ChineseWordPriority(word);
    RaiseChineseWordPriority(word);
    DeleteChineseUserWord(word);
    std::vector<Candidate> associations;
    CollectAssociations(associations, word);
  }
  user.Walk(user.RootNode(), 0, 40);
  // The state points at the two dictionaries on this stack frame; clearing it leaves no pointer to
  // them once they are destroyed.
  state = {};
  return 0;
}
