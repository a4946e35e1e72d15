#pragma once
// Between the lines of "user_dic.txt" (display characters) and the user word tree (dictionary
// coding). Reading encodes each word with the surface's coding and writing decodes it, so every
// line of the file is in one coding whichever way it was written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/surface_provider.h"
#include "engine/western/image_view.h"
#include "engine/western/user_trie.h"
#include "engine/western/user_word_list.h"

struct UserWordsLoaded {
  int added = 0;
  int skipped = 0;  // lines that were no entry, words the dictionary cannot hold, words of the image
};

// Adds the list's words to the tree. A word of the image is left out; a later line for the same
// word replaces an earlier one. Current-format words are encoded and lower-cased for their key;
// old-format words are taken as they stand.
UserWordsLoaded AddUserListWords(const UserListContents& list, const ImageView& image,
                                 SurfaceProvider& provider, UserTrie& trie);

// The tree's words in tree order as list entries, in display characters.
std::vector<UserListEntry> UserListEntriesOf(const UserTrie& trie, SurfaceProvider& provider);

// A dictionary-coded word in display characters.
std::u16string DisplayText(std::string_view dictionaryWord, SurfaceProvider& provider);
