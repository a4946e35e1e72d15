// Any bytes as chs_user_dic.bin beside a real chs.img: opening it (made new, set aside or used as
// it is), reading, adding and deleting words must stay inside the file and end, and a word the
// writer reports stored must then be found.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/chinese/chinese_dictionaries.h"
#include "engine/chinese/fuzz/user_dictionary_fuzz_device.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/user_dictionary_writer.h"
#include "engine/chinese/word_lookups.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TempDeviceRoot& device = UserFuzzDevice();
  std::error_code ignored;
  std::filesystem::remove(device.Host(std::string(kUserFuzzUserFile) + ".damaged-1"), ignored);
  device.WriteHostFile(kUserFuzzUserFile, std::string(data, data + size));
  ChineseDictionaries dictionaries;
  if (!dictionaries.Open(kUserFuzzFolder)) std::abort();  // the image itself is sound
  dictionaries.Publish();
  if (UserDictionary* user = dictionaries.User()) {
    user->Walk(user->RootNode(), 0, 40);
    IsChineseUserWord(u"中国");
    DeleteChineseUserWord(u"人心");
    for (const auto& [word, reading] :
         {std::pair{u"中国", u"zhongguo"}, {u"银行", u"yinhang"}, {u"中华", u""}}) {
      if (LearnChineseWord(*dictionaries.UserFile(), *user, word, reading) && !IsChineseUserWord(word))
        std::abort();
    }
  }
  dictionaries.Close();
  SearchState() = {};
  return 0;
}
