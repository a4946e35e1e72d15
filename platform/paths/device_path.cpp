/*
 * Translates paths between the device's tree and the host folder that holds it. DeviceToHostPath
 * first splits and normalises the text, then matches the components against the disk one level at
 * a time. HostToDevicePath is pure text work: it strips the root and swaps separators. Both take
 * one copy of the root through DeviceRoot, under the mutex SetDeviceRoot also takes, so a root
 * changed midway cannot mix two trees in one result.
 */
#include "platform/paths/device_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/text/utf16.h"

namespace {

std::mutex rootMutex;

std::string& RootStorage() {
  // The environment is read once, on first use; a variable set to nothing counts as unset.
  static std::string root = [] {
    const char* fromEnvironment = std::getenv("SKARLUND_DEVICE_ROOT");
    return std::string(fromEnvironment && *fromEnvironment ? fromEnvironment : SKARLUND_BUILD_DEVICE_ROOT);
  }();
  return root;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool Exists(const std::string& hostPath) {
  struct stat info;
  // lstat does not follow links, so a dangling symbolic link still counts as existing.
  return ::lstat(hostPath.c_str(), &info) == 0;
}

// The entry of folder whose name equals component but for case, or component itself.
std::string ResolveComponent(const std::string& folder, const std::string& component) {
  // The exact spelling wins, so entries differing only in case stay separately reachable and the
  // folder scan is skipped.
  if (Exists(folder + "/" + component)) return component;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return component;
  const std::u16string wanted = Utf8ToUtf16(component);
  std::string match = component;
  while (dirent* entry = ::readdir(dir)) {
    if (WideEqualsIgnoreCase(Utf8ToUtf16(entry->d_name), wanted)) {
      match = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return match;
}

}  // namespace

std::string DeviceRoot() {
  std::lock_guard lock(rootMutex);
  return RootStorage();
}

void SetDeviceRoot(std::string hostFolder) {
  std::lock_guard lock(rootMutex);
  RootStorage() = WithoutTrailingSlash(std::move(hostFolder));
}

std::optional<std::string> DeviceToHostPath(std::u16string_view devicePath) {
  std::vector<std::string> components;
  std::size_t start = 0;
  // Runs one step past the end so that the last component is closed by the same branch as the
  // others.
  for (std::size_t i = 0; i <= devicePath.size(); ++i) {
    if (i < devicePath.size() && devicePath[i] == u'\0') return std::nullopt;
    if (i == devicePath.size() || devicePath[i] == u'\\' || devicePath[i] == u'/') {
      const std::string component = Utf16ToUtf8(devicePath.substr(start, i - start));
      start = i + 1;
      if (component.empty() || component == ".") continue;
      if (component == "..") {
        // ".." is resolved on the text, before any lookup; with nothing left to pop, it would
        // climb above the root.
        if (components.empty()) return std::nullopt;
        components.pop_back();
        continue;
      }
      components.push_back(component);
    }
  }
  std::string host = DeviceRoot();
  // host grows with each round, so a component is looked up in the folder already resolved for
  // those before it.
  for (const std::string& component : components) host += "/" + ResolveComponent(host, component);
  return host;
}

std::optional<std::u16string> HostToDevicePath(std::string_view hostPath) {
  const std::string root = DeviceRoot();
  if (hostPath.substr(0, root.size()) != root) return std::nullopt;
  std::string_view rest = hostPath.substr(root.size());
  // With root "/dev", "/devx/file" shares the prefix but leaves "x/file", which is not inside the
  // root.
  if (!rest.empty() && rest.front() != '/') return std::nullopt;
  std::u16string device = Utf8ToUtf16(rest);
  for (char16_t& unit : device)
    if (unit == u'/') unit = u'\\';
  if (device.empty()) device = u"\\";
  return device;
}
