/*
 * Joins the mapped image and the user's word list into one dictionary. Lookups of user words go to
 * the tree in memory, while image words and their levels are read and changed in the mapped view.
 * Writes to the list happen under a named lock shared between processes; a whole-list change reads
 * the file again, applies itself to the tree and replaces the file. LoadDictionaries has to
 * succeed in reading the list before words can be changed or appended.
 */
#include "engine/western/western_dictionary.h"

#include "engine/core/named_write_lock.h"
#include "engine/core/set_aside.h"
#include "engine/western/image_format.h"
#include "engine/western/image_lookup.h"
#include "engine/western/user_word_file.h"
#include "engine/western/user_word_list.h"
#include "engine/western/user_words.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

// The image is named after the last folder of the path: "dict\fr" gives "dict\fr\fr.img". A path
// without a backslash is itself that name.
std::u16string ImagePathOf(std::u16string_view folder) {
  const std::size_t slash = folder.rfind(u'\\');
  const std::u16string_view lastName = slash == std::u16string_view::npos ? folder : folder.substr(slash + 1);
  return std::u16string(folder) + u"\\" + std::u16string(lastName) + u".img";
}

std::u16string UserListPathOf(std::u16string_view folder) {
  return std::u16string(folder) + u"\\user_dic.txt";
}

namespace {

// One lock for every Western list: writers of different lists rarely meet.
constexpr char16_t kUserListLock[] = u"_skarlund_user_dic_mutex";

void TraceLeftOut(const std::u16string& path, const LeftOutLines& left) {
  if (left.unusable == 0) return;
  const std::u16string trace = path + u": " + WideFromInt(left.unusable) + u" lines kept as they stand";
  OutputDebugStringW(trace.c_str());
}

}  // namespace

std::optional<UserListContents> WesternDictionary::ReadCurrentList() {
  const UserFileContents file = ReadOrCreateUserFile(listPath_);
  if (file.state == UserFileState::kUnreadable) return std::nullopt;
  UserListContents list = ParseUserList(file.bytes);
  if (list.format != UserListFormat::kUnreadable) return list;
  // The file is moved out of the way first, so that the read below finds none and creates a new
  // list. The default contents returned at the end match it: current format, no entries.
  if (!SetDamagedFileAside(listPath_, u"not a word list")) return std::nullopt;
  if (ReadOrCreateUserFile(listPath_).state == UserFileState::kUnreadable) return std::nullopt;
  return UserListContents{};
}

LeftOutLines WesternDictionary::TakeListWords(const UserListContents& list, SurfaceProvider& provider) {
  // Afterwards the tree holds only what this list gives. The nodes themselves stay, but their
  // display texts are emptied, so callers must copy any they still need.
  userWords_.RemoveAll();
  LeftOutLines left = AddUserListWords(list, image_.View(), provider, userWords_);
  TraceLeftOut(listPath_, left);
  return left;
}

void WesternDictionary::LoadDictionaries(std::u16string_view imagePath, std::u16string_view listPath,
                                         SurfaceProvider& provider) {
  // The image comes before the list, because list words found in the image are kept out of the
  // tree.
  image_.Open(imagePath);
  listPath_ = listPath;
  const NamedWriteLock lock(kUserListLock);
  if (lock.Held()) RemoveStaleTemporaries(listPath_);
  const std::optional<UserListContents> list = ReadCurrentList();
  if (!list) return;
  userListLoaded_ = true;
  const LeftOutLines left = TakeListWords(*list, provider);
  // An old-format list or one with a damaged mark is rewritten in the current format straight
  // away, with the left-out lines included. Without the lock the words are still loaded, but the
  // file stays as it is.
  if ((list->format == UserListFormat::kOldNarrow || list->damagedMark) && lock.Held()) {
    ReplaceUserFile(listPath_, SerializeUserList(UserListEntriesOf(userWords_, provider), left.lines));
  }
}

WesternDictionary::~WesternDictionary() {
  if (pendingLines_.empty()) return;
  const NamedWriteLock lock(kUserListLock);
  if (lock.Held()) WritePendingLines();
}

// The caller must hold the list lock. A line leaves the queue only after it has been appended, so
// a failure keeps that line and those behind it, in order, for the next attempt.
bool WesternDictionary::WritePendingLines() {
  while (!pendingLines_.empty()) {
    if (!AppendToUserFile(listPath_, pendingLines_.front())) return false;
    pendingLines_.erase(pendingLines_.begin());
  }
  return true;
}

bool WesternDictionary::ChangeUserWord(std::string_view key, std::optional<int> level,
                                       SurfaceProvider& provider) {
  if (!userListLoaded_) return false;
  const NamedWriteLock lock(kUserListLock);
  // Pending lines must be in the file before it is read again below, or the reloaded tree would
  // miss them.
  if (!lock.Held() || !WritePendingLines()) return false;
  const UserTrie::Node* before = userWords_.Find(key);
  // Copied before TakeListWords empties the node. A word not in the tree has only its key to serve
  // as display form.
  const std::string display = before ? before->display : std::string(key);
  // Reading the file again brings in words that other processes have added since; replacing it
  // from the old tree would erase them.
  const std::optional<UserListContents> list = ReadCurrentList();
  if (!list) return false;
  const LeftOutLines left = TakeListWords(*list, provider);
  // No level means deletion. A word that is already gone is no failure: the list is still
  // rewritten and that result returned.
  if (!level) {
    userWords_.Remove(key);
  } else if (UserTrie::Node* node = userWords_.Find(key)) {
    // A word still in the list keeps the spelling it has there and takes only the new level.
    node->level = image_format::ClampLevel(*level);
  } else {
    userWords_.Insert(key, display, *level);
  }
  return ReplaceUserFile(listPath_, SerializeUserList(UserListEntriesOf(userWords_, provider), left.lines));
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

// The user's own words come first. Their new level is set in the tree only and the list file is
// not touched, whereas an image word's level goes into the mapped image.
SetLevelResult WesternDictionary::SetLevel(std::string_view word, int level) {
  if (UserTrie::Node* node = userWords_.Find(word)) {
    node->level = image_format::ClampLevel(level);
    return SetLevelResult::kUserWord;
  }
  return SetImageLevel(image_.View(), word, level) ? SetLevelResult::kImageWord : SetLevelResult::kNeither;
}

// Adds the word to the file but not to the tree in memory. False can also mean that the line is
// waiting in pendingLines_.
bool WesternDictionary::AppendUserWord(std::string_view word, int level, SurfaceProvider& provider) {
  // A list that could not be read (nor set aside) is not where the next start finds words.
  if (!userListLoaded_) return false;
  std::vector<std::uint8_t> line = UserListLine(DisplayText(word, provider), image_format::ClampLevel(level));
  const NamedWriteLock lock(kUserListLock);
  if (!lock.Held()) {
    // Another process keeps the lock (hung, or far slower than it should be): the word waits here
    // and goes into the list with the next write that has the lock.
    pendingLines_.push_back(std::move(line));
    return false;
  }
  // Older waiting lines go first, because a later line for the same word replaces an earlier one
  // when the list is read.
  return WritePendingLines() && AppendToUserFile(listPath_, line);
}
