#pragma once
// The two dictionaries of a Western surface folder: the mapped image "<folder>.img" and the
// user's own words from "user_dic.txt". Lookups take 8-bit dictionary text; every change to the
// image is flushed and every change to the user words is written to the file at once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/surface_provider.h"
#include "engine/western/image_nodes.h"
#include "engine/western/mapped_image.h"
#include "engine/western/user_trie.h"
#include "engine/western/user_word_list.h"
#include "engine/western/user_words.h"

// "<folder>\<last name of folder>.img" and "<folder>\user_dic.txt".
std::u16string ImagePathOf(std::u16string_view folder);
std::u16string UserListPathOf(std::u16string_view folder);

enum class SetLevelResult { kUserWord = 0, kImageWord = 1, kNeither = 2 };

class WesternDictionary {
 public:
  WesternDictionary() = default;
  // Words still waiting for the write lock get a last chance to be written.
  ~WesternDictionary();
  WesternDictionary(const WesternDictionary&) = delete;
  WesternDictionary& operator=(const WesternDictionary&) = delete;

  // Maps the image and reads the user word list, converting an old 8-bit list to the current
  // format. The list is read even when the image cannot be opened, so its words are never
  // rewritten from an empty tree.
  void LoadDictionaries(std::u16string_view imagePath, std::u16string_view listPath,
                        SurfaceProvider& provider);

  const ImageView& Image() const { return image_.View(); }
  UserTrie& UserWords() { return userWords_; }
  const UserTrie& UserWords() const { return userWords_; }
  // False when the list exists but could not be read; it is then never rewritten.
  bool UserListLoaded() const { return userListLoaded_; }

  std::optional<WordNode> FindNode(std::string_view word, std::string* path = nullptr,
                                   int* depth = nullptr) const;
  bool ContainsImageWord(std::string_view word, int* depth) const;
  bool ContainsWord(std::string_view word) const;
  std::string_view GetVariant(std::string_view word, std::uint8_t mode) const;

  // Level 0 becomes 1 and 1 becomes 3 in the image (not yet flushed); true when it changed.
  bool PromoteLevel(std::string_view word);
  // The user word's level in the tree, else the image word's level (not yet flushed); clamped to 0..7.
  SetLevelResult SetLevel(std::string_view word, int level);
  bool FlushImage() const { return image_.Flush(); }

  // Deletes a user word (no level), or gives it a level, in the tree and in the list. Other
  // processes write the same list: under the list's write lock the list is read again, the change
  // is made to what it holds now and it is written back whole, lines this engine can't read
  // carried over as they stand; the tree then holds what the list holds. False when nothing was
  // written (the lock stayed busy, the list was never loaded, the write failed).
  bool ChangeUserWord(std::string_view key, std::optional<int> level, SurfaceProvider& provider);
  // Adds one line for a dictionary-coded word at the end of the list, under the write lock. False
  // when it was not written: the list was never loaded, the write failed, or the lock stayed busy,
  // and then the line is kept and written first by the next write that has the lock.
  bool AppendUserWord(std::string_view word, int level, SurfaceProvider& provider);

 private:
  // The list as it is now, read under the write lock: a list in the old format is converted, and
  // one that is neither format is set aside and a new one started. Nothing when it can't be read.
  std::optional<UserListContents> ReadCurrentList();
  // The tree holds the list's words, and nothing else; the lines it left out are returned.
  LeftOutLines TakeListWords(const UserListContents& list, SurfaceProvider& provider);
  // Under the write lock: appends the lines that waited for it; false when one could not be.
  bool WritePendingLines();

  MappedImage image_;
  UserTrie userWords_;
  std::u16string listPath_;
  bool userListLoaded_ = false;
  std::vector<std::vector<std::uint8_t>> pendingLines_;
};
