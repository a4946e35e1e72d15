#pragma once
// The two dictionaries of one Chinese surface folder, open for as long as this object lives:
// chs.img (required) and chs_user_dic.bin (created when missing; without it there are no user
// words). Publish makes them the stores and tables of the process-wide search state.

#include <memory>
#include <string_view>

#include "engine/chinese/chs_tables.h"
#include "engine/chinese/dictionary_files.h"
#include "engine/chinese/system_dictionary.h"
#include "engine/chinese/user_dictionary.h"

class ChineseDictionaries {
 public:
  ChineseDictionaries() = default;
  ~ChineseDictionaries() { Close(); }
  ChineseDictionaries(const ChineseDictionaries&) = delete;
  ChineseDictionaries& operator=(const ChineseDictionaries&) = delete;

  // The folder as the provider names it ("...\Surfaces\chinese"). False when chs.img can't be
  // opened or its tables don't fit the file (which is reported like a missing file).
  bool Open(std::u16string_view folder);
  void Close();
  // Maps the user dictionary anew first when another process has grown it.
  void Publish() const;

  SystemDictionary* System() const { return system_.get(); }
  // Null when the user dictionary could not be opened or created.
  UserDictionary* User() const { return user_.get(); }
  // The open-file entry of the user dictionary, which its writers grow; null as User().
  DictionaryFile* UserFile() const { return user_ ? userFile_ : nullptr; }
  const ChsTables& Tables() const { return tables_; }

 private:
  DictionaryFile* systemFile_ = nullptr;
  DictionaryFile* userFile_ = nullptr;
  std::unique_ptr<SystemDictionary> system_;
  std::unique_ptr<UserDictionary> user_;
  ChsTables tables_;
};
