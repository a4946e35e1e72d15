#pragma once
// Test dictionaries: a small chs.img made by the builder from a reading table, laid into a
// folder of the test's own device root, and opened and published as an engine would.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chinese/chinese_dictionaries.h"
#include "platform/services/recording_host_services.h"
#include "platform/testing/device_root_test.h"
#include "tools/chsbuild/chs_image_writer.h"
#include "tools/chsbuild/chs_model.h"

inline constexpr char kSimplifiedTable[] =
    "中\tzhong\t900\n国\tguo\t800\n心\txin\t500\n华\thua\t400\n人\tren\t950\n"
    "吗\tma\t700\n妈\tma\t600\n马\tma\t500\n行\txing\t500\n行\thang\t100\n银\tyin\t300\n"
    "中国\tzhong guo\t800\n中心\tzhong xin\t300\n中华\tzhong hua\t200\n中国人\tzhong guo ren\t100\n"
    "银行\tyin hang\t400\n人心\tren xin\t50\n";
inline constexpr char kTraditionalTable[] =
    "中\tzhong\t900\n國\tguo\t800\n華\thua\t400\n中國\tzhong guo\t800\n中華\tzhong hua\t200\n";

inline std::vector<std::uint8_t> BuildFixtureImage(std::string_view table) {
  return WriteChsImage(BuildChsModel(ParseReadingTable(table), {}));
}

class ChineseDictionaryTest : public DeviceRootTest {
 protected:
  static std::string Bytes(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

  // Lays the image into Surfaces/<folder>/chs.img below the device root.
  void WriteImage(const std::string& folder, const std::string& bytes) {
    WriteHostFile("Surfaces/" + folder + "/chs.img", bytes);
  }
  void WriteImageOf(const std::string& folder, std::string_view table) {
    WriteImage(folder, Bytes(BuildFixtureImage(table)));
  }
  static std::u16string Folder(const std::string& folder) {
    return u"\\Surfaces\\" + std::u16string(folder.begin(), folder.end());
  }
  // Opens and publishes the folder's dictionaries.
  bool Open(const std::string& folder = "chinese") {
    if (!dictionaries_.Open(Folder(folder))) return false;
    dictionaries_.Publish();
    return true;
  }

  RecordingHostServices host_;
  ChineseDictionaries dictionaries_;
};
