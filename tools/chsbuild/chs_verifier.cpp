/*
 * Reads an image back and compares it with a model. ForEachImageWord walks the trie from the root,
 * handing words to a callback and structural faults to a list; the verification and the dump both
 * run on that walk. VerifyChsImage compares the syllable table first, then the trie's words, and
 * last looks the model's words up through the engine. That last step borrows the engine's shared
 * search state and puts the former contents back at the end.
 */
#include "tools/chsbuild/chs_verifier.h"

#include <unordered_map>

#include "engine/chinese/chs_format.h"
#include "engine/chinese/chs_tables.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/system_dictionary.h"
#include "engine/chinese/word_lookups.h"
#include "platform/text/utf16.h"

namespace {

// Keeps references, so the bytes, the error list and the callback must outlive it;
// ForEachImageWord uses it as a temporary within one statement.
class TrieCheck {
 public:
  TrieCheck(const DictionaryBytes& bytes, std::vector<std::string>& errors,
            const std::function<void(const ImageWord&)>& visit)
      : bytes_(bytes), errors_(errors), visit_(visit) {}

  // Visits a node's own words before its children's. On entry path holds the syllable codes from
  // the root to this node, empty for the root itself, and it is the same again on return.
  void Node(const SystemNode& node, std::vector<std::uint16_t>& path) {
    const std::vector<std::uint32_t> entries = WordEntryOffsets(bytes_, node);
    for (const std::uint32_t entry : entries) {
      const WordEntry word = ReadWordEntry(bytes_, node, entry);
      visit_({word.characters, path, word.priority});
    }
    // One past the node's last word entry, which is where the first child has to begin.
    const std::uint32_t listEnd =
        static_cast<std::uint32_t>(node.listStart + entries.size() * node.EntrySize());
    // Starts below zero so that code 0 is accepted for a first child. After that the codes must
    // rise strictly: 3 after 3 is a fault just as 2 after 3 is.
    int previousCode = -1;
    for (std::uint32_t i = 0; i < node.childCount; ++i) {
      const auto child = ReadSystemChild(bytes_, node, i);
      if (!child) {
        Fault(node, "child " + std::to_string(i) + " can't be read");
        continue;
      }
      if (i == 0 && child->offset != listEnd) Fault(node, "the first child does not follow the word list");
      if (child->code <= previousCode) Fault(node, "children out of order");
      previousCode = child->code;
      path.push_back(child->code);
      Node(*child, path);
      path.pop_back();
    }
  }

 private:
  void Fault(const SystemNode& node, const std::string& what) {
    errors_.push_back("node at " + std::to_string(node.offset) + ": " + what);
  }

  const DictionaryBytes& bytes_;
  std::vector<std::string>& errors_;
  const std::function<void(const ImageWord&)>& visit_;
};

std::string PathLetters(const DictionaryBytes& bytes, const SyllableTable& table,
                        const std::vector<std::uint16_t>& path) {
  std::string letters;
  for (const std::uint16_t syllable : path) {
    if (!letters.empty()) letters += ' ';
    letters += SyllableLetters(bytes, table, syllable);
  }
  return letters;
}

// A word and its syllable path as one key.
std::u16string PlacedWord(const std::u16string& word, const std::vector<std::uint16_t>& path) {
  // The zero unit marks where the characters end and the syllable codes begin; without it a code
  // could pass for one more character of the word.
  std::u16string key = word;
  key.push_back(0);
  for (const std::uint16_t code : path) key.push_back(static_cast<char16_t>(code));
  return key;
}

}  // namespace

void ForEachImageWord(std::vector<std::uint8_t>& image, std::vector<std::string>& errors,
                      const std::function<void(const ImageWord&)>& visit) {
  const DictionaryBytes bytes(image.data(), image.size());
  const auto root = ReadSystemNode(bytes, chs::kSystemRoot);
  if (!root) {
    errors.push_back("the root node can't be read");
    return;
  }
  std::vector<std::uint16_t> path;
  TrieCheck(bytes, errors, visit).Node(*root, path);
}

std::vector<std::string> VerifyChsImage(std::vector<std::uint8_t>& image, const ChsModel& model) {
  std::vector<std::string> errors;
  const DictionaryBytes bytes(image.data(), image.size());
  const auto tables = ReadChsTables(bytes);
  if (!tables) return {"the header or the tables do not fit the file"};
  if (tables->syllables.count != model.syllables.size()) errors.push_back("the syllable count differs");
  for (std::uint16_t i = 0; i < tables->syllables.count && i < model.syllables.size(); ++i) {
    if (SyllableLetters(bytes, tables->syllables, i) != model.syllables[i]) {
      errors.push_back("syllable " + std::to_string(i) + " differs");
    }
  }

  // Keyed by word and path together, so a word with two readings has two entries, while a repeat
  // under the same path replaces the earlier one.
  std::unordered_map<std::u16string, std::uint8_t> expected;
  for (const ModelWord& word : model.words)
    expected[PlacedWord(word.word, word.path)] = chs::Priority(word.level, word.useCount);
  std::size_t seen = 0;
  ForEachImageWord(image, errors, [&](const ImageWord& word) {
    ++seen;
    const auto found = expected.find(PlacedWord(word.word, word.path));
    if (found == expected.end() || found->second != word.priority) {
      errors.push_back(Utf16ToUtf8(word.word) + ": not in the source at this level and reading");
    }
  });
  // The callback sees just what the trie holds. A model word that is absent from it shows up here
  // as a lower count, and one stored twice as a higher count.
  if (seen != expected.size())
    errors.push_back("the trie holds " + std::to_string(seen) + " words, the source " +
                     std::to_string(expected.size()));

  // Every word must be found the way the engine looks words up: by its characters' readings.
  SystemDictionary store(&bytes);
  ChineseSearchState& state = SearchState();
  // The lookup takes nothing but the word, so the tables and the dictionary reach it through this
  // state. It is copied first because the checks below overwrite it.
  const ChineseSearchState saved = state;
  state = {};
  state.syllables = tables->syllables;
  state.characters = tables->characters;
  state.system = &store;
  for (const ModelWord& word : model.words) {
    if (!IsKnownChineseWord(word.word))
      errors.push_back(Utf16ToUtf8(word.word) + ": not found by its readings");
    // Bounds the output for a badly broken image: the lookups stop once more than 100 faults have
    // gathered, those of the earlier steps included.
    if (errors.size() > 100) break;
  }
  // The state still points at the local store, which ends with this function, so the copy has to
  // go back before the return.
  state = saved;
  return errors;
}

std::string DumpChsImage(std::vector<std::uint8_t>& image) {
  const DictionaryBytes bytes(image.data(), image.size());
  const auto tables = ReadChsTables(bytes);
  if (!tables) return {};
  std::string text;
  std::vector<std::string> errors;
  ForEachImageWord(image, errors, [&](const ImageWord& word) {
    text += Utf16ToUtf8(word.word) + '\t' + PathLetters(bytes, tables->syllables, word.path) + '\t' +
            std::to_string(chs::Level(word.priority)) + '\n';
  });
  return text;
}
