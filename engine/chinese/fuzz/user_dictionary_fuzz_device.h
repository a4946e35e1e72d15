#pragma once
// The device the user-dictionary fuzzer and its seed maker share: a small chs.img of a few
// readings in a memory-backed device root, with the user dictionary's place beside it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/temp_device_root.h"
#include "tools/chsbuild/chs_image_writer.h"
#include "tools/chsbuild/chs_model.h"

inline constexpr char kUserFuzzUserFile[] = "Surfaces/chinese/chs_user_dic.bin";
inline constexpr char16_t kUserFuzzFolder[] = u"\\Surfaces\\chinese";

inline TempDeviceRoot& UserFuzzDevice() {
  static constexpr char kReadings[] =
      "中\tzhong\t900\n国\tguo\t800\n心\txin\t500\n华\thua\t400\n人\tren\t950\n银\tyin\t300\n"
      "行\txing\t500\n行\thang\t100\n中国\tzhong guo\t800\n银行\tyin hang\t400\n";
  static TempDeviceRoot* device = [] {
    auto* made = new TempDeviceRoot("user-dictionary-fuzz", MemoryBackedTempFolder());
    const std::vector<std::uint8_t> image = WriteChsImage(BuildChsModel(ParseReadingTable(kReadings), {}));
    made->WriteHostFile("Surfaces/chinese/chs.img", std::string(image.begin(), image.end()));
    return made;
  }();
  return *device;
}
