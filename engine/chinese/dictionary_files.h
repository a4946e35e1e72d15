#pragma once
// The process-wide table of open Chinese dictionary files. Every engine of the process that opens
// the same file shares one mapped view, kept alive by a count of its openers.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/chinese/dictionary_bytes.h"
#include "platform/base/win_types.h"

// Makes the process's table of open dictionary files. The engine DLL makes it at load, before its
// providers, so that it is destroyed after them: engines close their files while the DLL unloads.
void MakeDictionaryFileTable();

enum class DictionaryIdentity : std::uint8_t {
  kSimplifiedSystem = 0,
  kSimplifiedUser = 1,
  kTraditionalSystem = 2,
  kTraditionalUser = 3,
  kNone = 4,
};

// Which dictionary a full path names, by its ending ("chinese\chs.img", ...); kNone can't be opened.
DictionaryIdentity ClassifyDictionaryPath(std::u16string_view path);
bool IsUserDictionary(DictionaryIdentity identity);

// One entry of the table. Stores keep a pointer to it and read the view through it, so a user file
// that grows (and is mapped anew) is seen by every store that shares it.
struct DictionaryFile {
  DictionaryIdentity identity = DictionaryIdentity::kNone;
  std::u16string path;
  int openCount = 0;
  DictionaryBytes bytes;
  // Kept open for a user dictionary (growth and flushing); closed at once for chs.img.
  HANDLE file = nullptr;
};

// Opens (or shares) a dictionary file, mapped read-write. A chs.img that can't be opened shows
// "Failed to open dictionary file"; a missing user dictionary is created empty (65,536 bytes); a
// user dictionary that exists but can't be opened is left untouched. Null on failure.
DictionaryFile* OpenDictionaryFile(std::u16string_view path);
// The message a dictionary that can't be used shows (no caption, an OK button).
void ReportDictionaryOpenFailure();

// Lets go of one opening; the last one unmaps the file. Null does nothing; the pointer is cleared.
void CloseDictionaryFile(DictionaryFile*& file);
