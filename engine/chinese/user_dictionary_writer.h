#pragma once
// Writing user words into chs_user_dic.bin: nodes and word blocks are appended at the used size,
// the mapped file grows 64 KB at a time, and a word's syllable path is chosen from the letters the
// user typed. Every write runs under the dictionaries' named write lock and ends with a flush.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chinese/dictionary_files.h"
#include "engine/chinese/user_dictionary.h"

class UserDictionaryWriter {
 public:
  // The file is the open-file entry the store reads through, so a growth is seen by every store
  // that shares it.
  UserDictionaryWriter(DictionaryFile& file, UserDictionary& store) : file_(file), store_(store) {}
  ~UserDictionaryWriter() { store_.AllowRepairs(false); }
  UserDictionaryWriter(const UserDictionaryWriter&) = delete;
  UserDictionaryWriter& operator=(const UserDictionaryWriter&) = delete;

  // Maps the file anew when another process grew it and mends a used size that is proven wrong
  // (bytes in use lie beyond it). From here on the links met are mended too. False (nothing may be
  // written) when the file can't be mapped.
  bool Prepare();
  // The offset of n reserved bytes at the end of the used area, growing the file when they would
  // come within the margin of its end; nothing when the file can't be grown (a full disk). The used
  // size moves past them at once, before the caller writes and links them: a write cut short then
  // leaves only bytes nothing links to, never a link into space the next writer hands out again.
  std::optional<std::uint32_t> Reserve(std::uint32_t n);

  // Stores a word of n characters along the syllable codes path[0..n-1]; false when nothing was
  // stored (no room, or a code the file's 10-bit field can't hold).
  bool AppendWord(std::u16string_view word, std::span<const std::uint16_t> path);
  // Chooses the path from the typed letters (lower case): each character takes the first of its
  // readings that the letters spell from where the previous one ended (a final syllable may be cut
  // short); once none does, every later character takes its first reading.
  bool InsertWord(std::u16string_view word, std::string_view reading);

  // Stores the words that waited for the write lock (see LearnChineseWord).
  void WriteWaitingWords();

  // False, with a trace, when the view could not be written to the disk.
  bool Flush() const;

 private:
  bool InsertFrom(std::size_t position, std::u16string_view word, std::string_view reading,
                  std::optional<std::size_t> readingPosition, std::vector<std::uint16_t>& path);
  std::optional<std::uint32_t> AddChild(std::uint32_t node, std::uint32_t last, std::uint16_t code,
                                        int depth);
  bool AddBlock(std::uint32_t node, std::u16string_view word);
  void MendUsedSize();

  DictionaryFile& file_;
  UserDictionary& store_;
};

// Adds a Chinese user word under the named write lock; the reading is the letters typed for it.
// True when the word was stored and flushed: false when a character has no reading, the file can't
// take the word or the flush failed, and when the lock stayed busy: the word then waits in memory
// and is stored, before its own word, by the next add that has the lock.
bool LearnChineseWord(DictionaryFile& file, UserDictionary& store, std::u16string_view word,
                      std::u16string reading);

// A last chance, as an engine closes, for the words that still wait for the write lock.
void WriteWaitingChineseWords(DictionaryFile& file, UserDictionary& store);
