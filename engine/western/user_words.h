#pragma once
// Between the lines of "user_dic.txt" (display characters) and the user word tree (dictionary
// coding). Reading encodes each word with the surface's coding and writing decodes it, so every
// line of the file is in one coding whichever way it was written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/surface_provider.h"
#include "engine/western/image_view.h"
#include "engine/western/user_trie.h"
#include "engine/western/user_word_list.h"

// The lines of a list that are not in the tree. A rewrite carries them over as they stand, so a
// line this engine can't use (damaged, or beyond its surface's letters) is never lost.
struct LeftOutLines {
  std::vector<std::u16string> lines;
  int unusable = 0;  // lines that were no entry, and words the dictionary cannot hold
};

// Adds the list's words to the tree. A word of the image is left out; a later line for the same
// word replaces an earlier one. Current-format words are encoded and lower-cased for their key;
// old-format words are taken as they stand.
LeftOutLines AddUserListWords(const UserListContents& list, const ImageView& image, SurfaceProvider& provider,
                              UserTrie& trie);

// The tree's words in tree order as list entries, in display characters.
std::vector<UserListEntry> UserListEntriesOf(const UserTrie& trie, SurfaceProvider& provider);

// The 8-bit dictionary text of a wide word, or nothing when it is empty or a unit is no dictionary
// letter (a byte the image reserves, or a character the coding leaves beyond 8 bits).
std::optional<std::string> DictionaryText(std::u16string_view units);

// A dictionary-coded word in display characters.
std::u16string DisplayText(std::string_view dictionaryWord, SurfaceProvider& provider);
