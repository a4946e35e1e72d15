/*
 * Opens a folder's system and user dictionary files, wraps each in a store and lends both stores
 * to the shared search state. Publish hands out raw pointers, so Close withdraws them before it
 * frees what they point to.
 */
#include "engine/chinese/chinese_dictionaries.h"

#include <string>

#include "engine/chinese/search_state.h"

bool ChineseDictionaries::Open(std::u16string_view folder) {
  Close();
  const std::u16string base = std::u16string(folder) + u"\\";
  systemFile_ = OpenDictionaryFile(base + u"chs.img");
  if (!systemFile_) return false;
  const auto tables = ReadChsTables(systemFile_->bytes);
  if (!tables) {
    ReportDictionaryOpenFailure(base + u"chs.img", u"its header and tables do not fit together");
    CloseDictionaryFile(systemFile_);
    return false;
  }
  tables_ = *tables;
  system_ = std::make_unique<SystemDictionary>(&systemFile_->bytes);
  userFile_ = OpenDictionaryFile(base + u"chs_user_dic.bin");
  if (userFile_) user_ = std::make_unique<UserDictionary>(&userFile_->bytes);
  return true;
}

void ChineseDictionaries::Close() {
  ChineseSearchState& state = SearchState();
  // Another instance may have published since, so the state is cleared only where it still points
  // to this one's stores.
  if (state.system == system_.get()) state.system = nullptr;
  if (state.user == user_.get()) state.user = nullptr;
  system_.reset();
  user_.reset();
  // The stores point at the bytes of the file entries, so they go first.
  CloseDictionaryFile(systemFile_);
  CloseDictionaryFile(userFile_);
}

void ChineseDictionaries::Publish() const {
  // Every search and change starts here, so each one sees the words other processes added since.
  if (user_) MapGrownUserDictionary(*userFile_);
  ChineseSearchState& state = SearchState();
  state.syllables = tables_.syllables;
  state.characters = tables_.characters;
  state.system = system_.get();
  state.user = user_.get();
}
