/*
 * Moves words between list entries and the user word tree. On the way in, a word is copied to a
 * fixed buffer, coded by the surface provider, checked to have lost nothing and narrowed to 8
 * bits, then inserted unless the image already has it. On the way out, the stored display form is
 * decoded again. Entries that do not reach the tree are returned as text, so that a rewrite can
 * carry them.
 */
#include "engine/western/user_words.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/api/word_limits.h"
#include "engine/core/text_conversion.h"
#include "engine/western/image_format.h"
#include "engine/western/image_lookup.h"

namespace {

using WordBuffer = std::array<char16_t, kWordBufferUnits>;

// Units past kMaxWordUnits are cut off. CodedText compares with the full length of the word, so a
// shortened word is refused, not stored in part.
WordBuffer BufferOf(std::u16string_view word) {
  WordBuffer buffer{};
  word.copy(buffer.data(), std::min(word.size(), kMaxWordUnits));
  return buffer;
}

// The coded word must keep every letter: a character the coding maps to 0 would cut it short.
std::optional<std::string> CodedText(const WordBuffer& buffer, std::size_t length) {
  const std::u16string_view coded(buffer.data());
  if (coded.size() != length) return std::nullopt;
  return DictionaryText(coded);
}

struct CodedWord {
  std::string key;
  std::string display;
};

std::optional<CodedWord> CodeWideWord(std::u16string_view word, SurfaceProvider& provider) {
  // The buffers are read up to their first U+0000, so a word containing one could not be checked
  // whole.
  if (word.find(u'\0') != std::u16string_view::npos) return std::nullopt;
  WordBuffer display = BufferOf(word);
  WordBuffer key = display;
  provider.EncodeString(display.data());
  // The key is lowered while it still holds display characters, and only then encoded.
  provider.LowerString(key.data());
  provider.EncodeString(key.data());
  std::optional<std::string> displayText = CodedText(display, word.size());
  std::optional<std::string> keyText = CodedText(key, word.size());
  if (!displayText || !keyText) return std::nullopt;
  // A rewrite writes the word back decoded: a coding that does not give back the same letters (a
  // changed or damaged character map) would store another word in its place.
  if (DisplayText(*displayText, provider) != word) return std::nullopt;
  return CodedWord{std::move(*keyText), std::move(*displayText)};
}

std::optional<CodedWord> CodeOldWord(std::u16string_view word) {
  std::optional<std::string> text = DictionaryText(word);
  if (!text) return std::nullopt;
  return CodedWord{*text, *text};
}

}  // namespace

std::optional<std::string> DictionaryText(std::u16string_view units) {
  const auto isLetter = [](char16_t unit) {
    return unit <= 0xFF && unit != image_format::kTerminator && unit != image_format::kWildcard &&
           unit != image_format::kWordSeparator;
  };
  // all_of is true for an empty range, hence the separate test. Once every unit is known to fit in
  // 8 bits, narrowing loses nothing.
  if (units.empty() || !std::all_of(units.begin(), units.end(), isLetter)) return std::nullopt;
  return NarrowText(units);
}

LeftOutLines AddUserListWords(const UserListContents& list, const ImageView& image, SurfaceProvider& provider,
                              UserTrie& trie) {
  LeftOutLines left{list.unreadLines, static_cast<int>(list.unreadLines.size())};
  // An entry is carried as its parsed text, so "dog" from a current-format list is kept as "dog
  // 2".
  const auto keep = [&](const UserListEntry& entry) { left.lines.push_back(EntryText(entry)); };
  for (const UserListEntry& entry : list.entries) {
    const std::optional<CodedWord> word =
        list.format == UserListFormat::kWide ? CodeWideWord(entry.word, provider) : CodeOldWord(entry.word);
    if (!word) {
      ++left.unusable;
      keep(entry);
    } else if (FindImageNode(image, word->key)) {
      // A word of the image is carried but is not counted as unusable: one unread line and two
      // image words give three lines and a count of 1.
      keep(entry);
    } else {
      // Insert overwrites, so with "Cat 3" followed by "cat 5" the shared lower-cased key ends up
      // with the display form "cat" and level 5.
      trie.Insert(word->key, word->display, entry.level);
    }
  }
  return left;
}

std::u16string DisplayText(std::string_view dictionaryWord, SurfaceProvider& provider) {
  WordBuffer buffer = BufferOf(WidenText(dictionaryWord));
  provider.DecodeString(buffer.data());
  return std::u16string(buffer.data());
}

std::vector<UserListEntry> UserListEntriesOf(const UserTrie& trie, SurfaceProvider& provider) {
  std::vector<UserListEntry> entries;
  trie.ForEachWord([&](const UserTrie::Node& node) {
    entries.push_back({DisplayText(node.display, provider), image_format::ClampLevel(node.level)});
  });
  return entries;
}
