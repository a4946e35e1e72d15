#include "engine/chinese/user_dictionary_writer.h"

#include <algorithm>

#include "engine/chinese/chs_format.h"
#include "engine/chinese/chs_tables.h"
#include "engine/chinese/dictionary_write_lock.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/system_dictionary.h"
#include "platform/base/kernel_objects.h"
#include "platform/files/files.h"
#include "platform/services/debug_output.h"

namespace {

// Byte positions of the links within a node.
constexpr std::uint32_t kFirstChild = 2;
constexpr std::uint32_t kLastChild = 5;
constexpr std::uint32_t kNextSibling = 8;
constexpr std::uint32_t kParent = 11;
constexpr std::uint32_t kFirstBlock = 14;

// The file grows by this much, early enough that most words only move the used size.
constexpr std::size_t kGrowthStep = 65536;
constexpr std::size_t kGrowthMargin = 100;

std::uint32_t BlockSize(std::size_t characters) { return static_cast<std::uint32_t>(2 * characters + 3); }

// A character's readings, each followed by its vague alternatives when vague input is on; 0 never
// names a reading.
std::vector<std::uint16_t> ReadingChoices(char16_t character) {
  const ChineseSearchState& state = SearchState();
  std::vector<std::uint16_t> choices;
  if (!state.system) return choices;
  const DictionaryBytes& bytes = state.system->Bytes();
  for (const std::uint16_t reading : CharacterReadings(bytes, state.characters, character)) {
    if (reading == 0) continue;
    choices.push_back(reading);
    if (!state.vagueInput) continue;
    for (const std::uint16_t alternative : VagueAlternatives(bytes, state.syllables, reading))
      choices.push_back(alternative);
  }
  return choices;
}

std::string Letters(std::uint16_t syllable) {
  const ChineseSearchState& state = SearchState();
  return state.system ? SyllableLetters(state.system->Bytes(), state.syllables, syllable) : std::string();
}

// Letters past the end of the typed reading match: the last syllable may have been typed in part.
bool SpellsFrom(const std::string& letters, std::string_view reading, std::size_t position) {
  for (std::size_t i = 0; i < letters.size() && position + i < reading.size(); ++i) {
    if (letters[i] != reading[position + i]) return false;
  }
  return true;
}

}  // namespace

// The whole file is surveyed once for each used size this process has not seen: at the first write
// after opening and after another process wrote. While the used size stays what this process left,
// only the bytes a write reserves are checked (Reserve).
bool UserDictionaryWriter::Prepare() {
  if (!MapGrownUserDictionary(file_)) return false;
  if (file_.bytes.U24(0) != file_.checkedUsedSize) MendUsedSize();
  store_.AllowRepairs(true);
  return true;
}

// The used size is proven wrong when a node or word block reachable from the root ends beyond it,
// or when the bytes beyond it, which are free and zero, are not (a damaged field, or a writer cut
// short before it moved it). It then moves past all of them: writing over them would cut words
// that are still linked.
void UserDictionaryWriter::MendUsedSize() {
  const DictionaryBytes& bytes = file_.bytes;
  const std::uint32_t used = bytes.U24(0).value_or(0);
  std::size_t end = bytes.Size();
  while (end > chs::kUserHeaderSize && bytes.Base()[end - 1] == 0) --end;
  const std::size_t mended = std::max<std::size_t>(end, store_.ReachableEnd());
  if (used < chs::kUserHeaderSize || used > bytes.Size() || used < mended) {
    bytes.WriteU24(0, static_cast<std::uint32_t>(std::min<std::size_t>(mended, 0xFFFFFF)));
    const std::u16string trace = file_.path + u": used size mended";
    OutputDebugStringW(trace.c_str());
  }
  file_.checkedUsedSize = bytes.U24(0);
}

namespace {

bool AllZero(const DictionaryBytes& bytes, std::size_t from, std::size_t count) {
  const std::uint8_t* base = bytes.Base();
  return std::all_of(base + from, base + from + count, [](std::uint8_t b) { return b == 0; });
}

}  // namespace

std::optional<std::uint32_t> UserDictionaryWriter::Reserve(std::uint32_t n) {
  for (bool surveyed = false;; surveyed = true) {
    const std::uint32_t used = file_.bytes.U24(0).value_or(0);
    const std::size_t end = std::size_t{used} + n;
    if (end > 0xFFFFFF) return std::nullopt;  // links are 24 bits
    std::size_t size = file_.bytes.Size();
    if (end + kGrowthMargin > size) {
      while (end + kGrowthMargin > size) size += kGrowthStep;
      if (!MapUserDictionaryAt(file_, size)) return std::nullopt;
    }
    // Bytes in use beyond the used size prove it wrong (damaged since the survey): the whole file
    // is surveyed again before anything is written over them.
    if (used < chs::kUserHeaderSize || !AllZero(file_.bytes, used, n)) {
      if (surveyed) return std::nullopt;
      MendUsedSize();
      continue;
    }
    file_.bytes.WriteU24(0, static_cast<std::uint32_t>(end));
    file_.checkedUsedSize = static_cast<std::uint32_t>(end);
    return used;
  }
}

// The new node goes after `last`, the last child that the first-child chain reaches: a last-child
// link that still looks sound may point into a chain that a damaged first-child link cut off, and
// a node linked there would be answered stored yet never found.
std::optional<std::uint32_t> UserDictionaryWriter::AddChild(std::uint32_t node, std::uint32_t last,
                                                            std::uint16_t code, int depth) {
  const auto child = Reserve(chs::kUserNodeSize);
  if (!child) return std::nullopt;
  const DictionaryBytes& bytes = file_.bytes;
  // The node is written whole before it is linked, so no reader meets half a node.
  for (std::uint32_t i = 0; i < chs::kUserNodeSize; ++i) bytes.WriteU8(*child + i, 0);
  bytes.WriteU16(*child, static_cast<std::uint16_t>(depth << chs::kUserDepthShift | code));
  bytes.WriteU24(*child + kParent, node);
  bytes.WriteU24(last != 0 ? last + kNextSibling : node + kFirstChild, *child);
  bytes.WriteU24(node + kLastChild, *child);
  return child;
}

bool UserDictionaryWriter::AddBlock(std::uint32_t node, std::u16string_view word) {
  std::uint32_t tail = 0;
  store_.ForEachBlock(node, [&](std::uint32_t block) {
    tail = block;
    return true;
  });
  const auto block = Reserve(BlockSize(word.size()));
  if (!block) return false;
  const DictionaryBytes& bytes = file_.bytes;
  for (std::size_t i = 0; i < word.size(); ++i) bytes.WriteU16(*block + 2 * i, word[i]);
  bytes.WriteU24(*block + 2 * word.size(), 0);
  bytes.WriteU24(tail != 0 ? tail + static_cast<std::uint32_t>(2 * word.size()) : node + kFirstBlock, *block);
  return true;
}

bool UserDictionaryWriter::AppendWord(std::u16string_view word, std::span<const std::uint16_t> path) {
  if (word.empty() || word.size() > static_cast<std::size_t>(chs::kMaxWordLength) ||
      path.size() < word.size())
    return false;
  // A larger code would spill into the node's depth bits.
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (path[i] > chs::kUserCodeMask) return false;
  }
  std::uint32_t node = store_.RootNode();
  for (std::size_t i = 0; i < word.size(); ++i) {
    // One walk of the children finds the child with the code or, failing that, the last child.
    std::uint32_t last = 0;
    std::uint32_t child = store_.FirstChild(node);
    for (; child != 0 && store_.Code(child) != path[i]; child = store_.NextSibling(child)) last = child;
    if (child == 0) {
      const auto added = AddChild(node, last, path[i], static_cast<int>(i + 1));
      if (!added) return false;
      child = *added;
    }
    node = child;
  }
  return AddBlock(node, word);
}

bool UserDictionaryWriter::InsertWord(std::u16string_view word, std::string_view reading) {
  std::vector<std::uint16_t> path(word.size());
  return !word.empty() && InsertFrom(0, word, reading, 0, path);
}

// An empty reading position means the typed letters are used up for this path, however long they
// were: from there every character takes its first reading.
bool UserDictionaryWriter::InsertFrom(std::size_t position, std::u16string_view word,
                                      std::string_view reading, std::optional<std::size_t> readingPosition,
                                      std::vector<std::uint16_t>& path) {
  if (position == word.size()) {
    if (readingPosition && *readingPosition < reading.size()) return false;
    return AppendWord(word, path);
  }
  const std::vector<std::uint16_t> choices = ReadingChoices(word[position]);
  if (choices.empty()) return false;
  if (readingPosition && *readingPosition < reading.size()) {
    bool matched = false;
    for (const std::uint16_t choice : choices) {
      const std::string letters = Letters(choice);
      if (letters.empty() || !SpellsFrom(letters, reading, *readingPosition)) continue;
      matched = true;
      path[position] = choice;
      if (InsertFrom(position + 1, word, reading, *readingPosition + letters.size(), path)) return true;
    }
    if (matched) return false;
  }
  path[position] = choices.front();
  return InsertFrom(position + 1, word, reading, std::nullopt, path);
}

bool UserDictionaryWriter::Flush() const {
  if (FlushViewOfFile(file_.bytes.Base(), file_.bytes.Size())) return true;
  const std::u16string trace = file_.path + u": the change could not be flushed to the disk";
  OutputDebugStringW(trace.c_str());
  return false;
}

namespace {

std::string FoldedLetters(std::u16string_view reading) {
  std::string letters;
  for (const char16_t unit : reading) {
    const char16_t folded = unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
    // A unit that is no letter matches no syllable.
    letters.push_back(folded < 0x80 ? static_cast<char>(folded) : '\x7F');
  }
  return letters;
}

void KeepWaiting(DictionaryFile& file, std::u16string_view word, std::string letters) {
  for (const auto& waiting : file.waitingWords) {
    if (waiting.first == word) return;
  }
  file.waitingWords.emplace_back(std::u16string(word), std::move(letters));
}

}  // namespace

// A word that can't be stored now (its characters have no readings) never will be, so every
// waiting word leaves the list once it has had its turn.
void UserDictionaryWriter::WriteWaitingWords() {
  for (const auto& [word, letters] : file_.waitingWords) InsertWord(word, letters);
  file_.waitingWords.clear();
}

bool LearnChineseWord(DictionaryFile& file, UserDictionary& store, std::u16string_view word,
                      std::u16string reading) {
  std::string letters = FoldedLetters(reading);
  const DictionaryWriteLock lock;
  if (!lock.Held()) {
    KeepWaiting(file, word, std::move(letters));
    return false;
  }
  UserDictionaryWriter writer(file, store);
  if (!writer.Prepare()) return false;
  writer.WriteWaitingWords();
  const bool stored = writer.InsertWord(word, letters);
  // A word in the mapped view but perhaps not on the disk may not be there at the next start.
  return writer.Flush() && stored;
}

void WriteWaitingChineseWords(DictionaryFile& file, UserDictionary& store) {
  if (file.waitingWords.empty()) return;
  const DictionaryWriteLock lock;
  if (!lock.Held()) return;
  UserDictionaryWriter writer(file, store);
  if (!writer.Prepare()) return;
  writer.WriteWaitingWords();
  writer.Flush();
}
