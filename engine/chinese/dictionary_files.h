#pragma once
// The process-wide table of open Chinese dictionary files. Every engine of the process that opens
// the same file shares one mapped view, kept alive by a count of its openers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // The used size as this process's writers last surveyed or moved it, under the write lock: a
  // different one means another process wrote (or the field was damaged) since.
  std::optional<std::uint32_t> checkedUsedSize;
  // Words added while another process kept the write lock, with their typed letters: each is
  // written first by the next writer of this process that has the lock.
  std::vector<std::pair<std::u16string, std::string>> waitingWords;
};

// Opens (or shares) a dictionary file, mapped read-write. A chs.img that can't be opened shows
// "Failed to open dictionary file". A missing or empty user dictionary is made new (65,536 bytes);
// one too damaged to hold a dictionary at all is renamed aside with a trace and a new one started;
// one that exists but can't be opened is left untouched. Null on failure.
DictionaryFile* OpenDictionaryFile(std::u16string_view path);
// The message a dictionary that can't be used shows (no caption, an OK button), with a trace of
// why; once for each path in a run of the process.
void ReportDictionaryOpenFailure(std::u16string_view path, std::u16string_view why);

// Lets go of one opening; the last one unmaps the file. Null does nothing; the pointer is cleared.
void CloseDictionaryFile(DictionaryFile*& file);

// Maps a user dictionary anew at this size (its file grows to it), the new view in place before the
// old one goes: a failed mapping leaves the old view usable. False on failure.
bool MapUserDictionaryAt(DictionaryFile& file, std::size_t size);
// Another process may have grown the file since it was mapped here: its words lie beyond this view.
// Maps the whole file when it is larger than the view; false when that fails.
bool MapGrownUserDictionary(DictionaryFile& file);
