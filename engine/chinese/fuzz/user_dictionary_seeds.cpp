// Writes the user-dictionary fuzzer's seeds into the folder given: user dictionaries as the
// engine makes them, new and empty and after a few words were learned and deleted.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/chinese/chinese_dictionaries.h"
#include "engine/chinese/fuzz/user_dictionary_fuzz_device.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/user_dictionary_writer.h"
#include "engine/chinese/word_lookups.h"

namespace {

bool SaveUserFile(const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::copy_file(UserFuzzDevice().Host(kUserFuzzUserFile), to,
                             std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: user_dictionary_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  UserFuzzDevice();  // lays the image and sets the device root
  ChineseDictionaries dictionaries;
  if (!dictionaries.Open(kUserFuzzFolder) || dictionaries.User() == nullptr) return 1;
  dictionaries.Publish();
  bool saved = SaveUserFile(out / "new.bin");
  UserDictionary& user = *dictionaries.User();
  for (const auto& [word, reading] : {std::pair{u"中国", u"zhongguo"},
                                      {u"国心", u"guoxin"},
                                      {u"银行", u"yinhang"},
                                      {u"中华人", u"zhonghuaren"}})
    LearnChineseWord(*dictionaries.UserFile(), user, word, reading);
  saved = saved && SaveUserFile(out / "learned.bin");
  DeleteChineseUserWord(u"国心");
  saved = saved && SaveUserFile(out / "deleted.bin");
  dictionaries.Close();
  SearchState() = {};
  return saved ? 0 : 1;
}
