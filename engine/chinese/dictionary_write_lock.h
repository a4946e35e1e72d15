#pragma once
// The named mutex that serialises writes into the Chinese dictionaries across processes.

#include "engine/core/named_write_lock.h"

class DictionaryWriteLock : public NamedWriteLock {
 public:
  DictionaryWriteLock() : NamedWriteLock(u"_skarlund_chs_dic_usr_mutex") {}
};
