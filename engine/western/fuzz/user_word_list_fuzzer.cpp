// Any bytes as "user_dic.txt": parsing never fails, and what the tree writes back reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/western/test_coding_provider.h"
#include "engine/western/user_word_list.h"
#include "engine/western/user_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const UserListContents list = ParseUserList({data, size});
  TestCodingProvider provider;
  UserTrie trie;
  AddUserListWords(list, ImageView(), provider, trie);
  const std::vector<UserListEntry> entries = UserListEntriesOf(trie, provider);
  const UserListContents reread = ParseUserList(SerializeUserList(entries));
  if (reread.format != UserListFormat::kWide || reread.entries != entries || !reread.unreadLines.empty())
    std::abort();
  return 0;
}
