#include "engine/western/western_dictionary.h"

#include "engine/western/image_format.h"
#include "engine/western/image_lookup.h"
#include "engine/western/user_word_file.h"
#include "engine/western/user_word_list.h"
#include "engine/western/user_words.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

std::u16string ImagePathOf(std::u16string_view folder) {
  const std::size_t slash = folder.rfind(u'\\');
  const std::u16string_view lastName = slash == std::u16string_view::npos ? folder : folder.substr(slash + 1);
  return std::u16string(folder) + u"\\" + std::u16string(lastName) + u".img";
}

std::u16string UserListPathOf(std::u16string_view folder) {
  return std::u16string(folder) + u"\\user_dic.txt";
}

void WesternDictionary::LoadDictionaries(std::u16string_view imagePath, std::u16string_view listPath,
                                         SurfaceProvider& provider) {
  image_.Open(imagePath);
  listPath_ = listPath;
  const UserFileContents file = ReadOrCreateUserFile(listPath_);
  if (file.state == UserFileState::kUnreadable) return;
  userListLoaded_ = true;
  const UserListContents list = ParseUserList(file.bytes);
  const int unusable = AddUserListWords(list, image_.View(), provider, userWords_);
  if (unusable > 0) {
    const std::u16string trace = listPath_ + u": " + WideFromInt(unusable) + u" lines left out";
    OutputDebugStringW(trace.c_str());
  }
  if (list.format == UserListFormat::kOldNarrow) RewriteUserList(provider);
}

std::optional<WordNode> WesternDictionary::FindNode(std::string_view word, std::string* path,
                                                    int* depth) const {
  return FindImageNode(image_.View(), word, path, depth);
}

bool WesternDictionary::ContainsImageWord(std::string_view word, int* depth) const {
  return FindNode(word, nullptr, depth).has_value();
}

bool WesternDictionary::ContainsWord(std::string_view word) const {
  return userWords_.Find(word) != nullptr || ContainsImageWord(word, nullptr);
}

std::string_view WesternDictionary::GetVariant(std::string_view word, std::uint8_t mode) const {
  return FindImageVariant(image_.View(), word, mode);
}

bool WesternDictionary::PromoteLevel(std::string_view word) { return PromoteImageLevel(image_.View(), word); }

SetLevelResult WesternDictionary::SetLevel(std::string_view word, int level) {
  if (UserTrie::Node* node = userWords_.Find(word)) {
    node->level = image_format::ClampLevel(level);
    return SetLevelResult::kUserWord;
  }
  return SetImageLevel(image_.View(), word, level) ? SetLevelResult::kImageWord : SetLevelResult::kNeither;
}

bool WesternDictionary::RewriteUserList(SurfaceProvider& provider) const {
  if (!userListLoaded_) return false;
  return ReplaceUserFile(listPath_, SerializeUserList(UserListEntriesOf(userWords_, provider)));
}

bool WesternDictionary::AppendUserWord(std::string_view word, int level, SurfaceProvider& provider) const {
  return AppendToUserFile(listPath_,
                          UserListLine(DisplayText(word, provider), image_format::ClampLevel(level)));
}
