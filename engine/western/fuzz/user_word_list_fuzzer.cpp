// Any bytes as "user_dic.txt": parsing never fails; bytes taken for the old format are converted
// whole (no line of them is dropped); and what the tree writes back, with the lines it left out,
// reads back the same.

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
  if (list.format == UserListFormat::kOldNarrow && !list.unreadLines.empty()) std::abort();
  if (list.format == UserListFormat::kUnreadable && !list.entries.empty()) std::abort();
  const LeftOutLines left = AddUserListWords(list, ImageView(), provider, trie);
  const std::vector<UserListEntry> entries = UserListEntriesOf(trie, provider);
  const UserListContents reread = ParseUserList(SerializeUserList(entries));
  if (reread.format != UserListFormat::kWide || reread.entries != entries || !reread.unreadLines.empty())
    std::abort();
  // Carried lines come back as lines of their own, one for each.
  const UserListContents carried = ParseUserList(SerializeUserList(entries, left.lines));
  if (carried.entries.size() + carried.unreadLines.size() != entries.size() + left.lines.size()) std::abort();
  return 0;
}
