#pragma once
// The input method's class id, taken from the settings key that names it, so the id is spelled
// in one place only.

#include <string_view>

#include "ime/core/config/settings_key.h"
#include "platform/com/guid.h"

inline CLSID SkarlundClassId() {
  constexpr std::u16string_view kClassesKeyPrefix = u"CLSID\\";
  static const CLSID id =
      ParseGuid(std::u16string_view(kClassKeyPath).substr(kClassesKeyPrefix.size())).value();
  return id;
}
