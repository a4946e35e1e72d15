#pragma once
// The HKEY values of this process: the three roots and the keys opened so far. An open key
// remembers the database it was opened in, so it keeps naming the same key if the device root
// changes meanwhile.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/win_types.h"

struct OpenKey {
  std::string databasePath;
  std::int64_t id;
};

bool IsRootKey(HKEY key);
// The key behind a handle; nullopt for a handle that is not open.
std::optional<OpenKey> ResolveKey(HKEY key);
HKEY RegisterOpenKey(OpenKey key);
// False when the handle was not open.
bool ReleaseOpenKey(HKEY key);
