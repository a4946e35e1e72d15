#include "host/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/files/host_path.h"
#include "platform/text/utf16.h"

extern char** environ;

namespace {

std::vector<pid_t>& RunningOpeners() {
  static std::vector<pid_t> openers;
  return openers;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// %XX sequences back to their bytes; nullopt for a broken one.
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
    // the letter A.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

// A host path as a file:// address: absolute, each byte outside the unreserved characters and
// "/" written as %XX, so that the opener takes it for a page whatever folder the device lies in.
std::string FileAddress(const std::string& hostPath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const char c : std::filesystem::absolute(hostPath).lexically_normal().string()) {
    // Unsigned, because std::isalnum is undefined for negative values and the shift below must
    // give an index from 0 to 15.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0xF];
    }
  }
  return address;
}

}  // namespace

std::optional<std::string> DesktopAddress(std::u16string_view deviceAddress) {
  const std::string address = Utf16ToUtf8(deviceAddress);
  // Returned before any decoding, so a %26 in a query stays an escape and doesn't turn into a
  // separator.
  if (address.starts_with("http://") || address.starts_with("https://")) return address;
  constexpr std::string_view kFile = "file://";
  if (!address.starts_with(kFile)) return std::nullopt;
  const std::optional<std::string> path = PercentDecode(std::string_view(address).substr(kFile.size()));
  if (!path || path->empty()) return std::nullopt;
  std::u16string devicePath = Utf8ToUtf16(*path);
  // Done after decoding: "/Program%20Files/a.htm" becomes "\Program Files\a.htm", the form handed
  // to HostPathOf.
  for (char16_t& c : devicePath) {
    if (c == u'/') c = u'\\';
  }
  const std::optional<std::string> hostPath = HostPathOf(devicePath);
  if (!hostPath) return std::nullopt;
  return FileAddress(*hostPath);
}

bool OpenOnDesktop(const std::string& address) {
  ReapOpeners();
  std::string program = "xdg-open";
  std::string argument = address;
  // The argument array must end with a null pointer; the strings are local copies because it takes
  // mutable char pointers.
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
  RunningOpeners().push_back(child);
  return true;
}

void ReapOpeners() {
  // With WNOHANG, waitpid gives 0 while the child still runs. An ended child gives its id and a
  // failed call -1, and both leave the list.
  std::erase_if(RunningOpeners(), [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}
