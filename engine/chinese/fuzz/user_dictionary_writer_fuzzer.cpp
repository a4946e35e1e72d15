// Any bytes as chs_user_dic.bin beside a real chs.img: opening it (made new, set aside or used as
// it is), reading, adding and deleting words must stay inside the file and end, and a word the
// writer reports stored must then be found.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/chinese/chinese_dictionaries.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/user_dictionary_writer.h"
#include "engine/chinese/word_lookups.h"
#include "platform/testing/temp_device_root.h"
#include "tools/chsbuild/chs_image_writer.h"
#include "tools/chsbuild/chs_model.h"

namespace {

constexpr char kReadings[] =
    "中\tzhong\t900\n国\tguo\t800\n心\txin\t500\n华\thua\t400\n人\tren\t950\n银\tyin\t300\n"
    "行\txing\t500\n行\thang\t100\n中国\tzhong guo\t800\n银行\tyin hang\t400\n";

TempDeviceRoot& Device() {
  static TempDeviceRoot* device = [] {
    auto* made = new TempDeviceRoot("user-dictionary-fuzz");
    const std::vector<std::uint8_t> image = WriteChsImage(BuildChsModel(ParseReadingTable(kReadings), {}));
    made->WriteHostFile("Surfaces/chinese/chs.img", std::string(image.begin(), image.end()));
    return made;
  }();
  return *device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TempDeviceRoot& device = Device();
  std::error_code ignored;
  std::filesystem::remove(device.Host("Surfaces/chinese/chs_user_dic.bin.damaged-1"), ignored);
  device.WriteHostFile("Surfaces/chinese/chs_user_dic.bin", std::string(data, data + size));
  ChineseDictionaries dictionaries;
  if (!dictionaries.Open(u"\\Surfaces\\chinese")) std::abort();  // the image itself is sound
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
