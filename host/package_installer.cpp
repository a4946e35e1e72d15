#include "host/package_installer.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/com/com.h"
#include "platform/com/installer_hooks.h"
#include "platform/files/files.h"
#include "platform/modules/modules.h"
#include "platform/paths/device_path.h"
#include "platform/text/utf16.h"

namespace fs = std::filesystem;

namespace {

constexpr char16_t kPackagesFolder[] = u"\\Windows\\Packages";

// What a package installed: its installation folder and its files, as device paths.
struct Manifest {
  std::u16string folder;
  std::vector<std::u16string> files;
};

std::u16string ManifestPath(const std::u16string& packageName) {
  return std::u16string(kPackagesFolder) + u"\\" + packageName + u".txt";
}

// Without a backslash the search gives npos, and npos + 1 wraps to 0, so the whole text is the
// name.
std::u16string FileNameOf(std::u16string_view devicePath) {
  return std::u16string(devicePath.substr(devicePath.find_last_of(u'\\') + 1));
}

// The folder comes without its trailing backslash: "\Windows\a.txt" gives "\Windows", and
// "\Windows" gives an empty string.
std::u16string FolderOf(std::u16string_view devicePath) {
  return std::u16string(devicePath.substr(0, devicePath.find_last_of(u'\\')));
}

// The first file of the list with this name, in any case.
std::optional<std::u16string> FindByName(const std::vector<std::u16string>& files, std::u16string_view name) {
  for (const std::u16string& file : files) {
    if (WideEqualsIgnoreCase(FileNameOf(file), name)) return file;
  }
  return std::nullopt;
}

std::string Shown(std::u16string_view text) { return "\"" + Utf16ToUtf8(text) + "\""; }

// A module of the installed tree, loaded for the installer's calls and let go afterwards.
class InstalledModule {
 public:
  InstalledModule(const std::u16string& devicePath, std::ostream& report)
      : module_(LoadLibraryW(devicePath.c_str())) {
    if (!module_) report << "cannot load " << Shown(devicePath) << " (error " << GetLastError() << ")\n";
  }
  // The module is let go only when it agrees: an answer other than S_OK from DllCanUnloadNow keeps
  // it loaded, because objects from it may still be in use. A module without that export is freed
  // at once.
  ~InstalledModule() {
    const auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(Export("DllCanUnloadNow"));
    if (module_ && (!canUnloadNow || canUnloadNow() == S_OK)) FreeLibrary(module_);
  }
  // A copy would free the same module handle a second time.
  InstalledModule(const InstalledModule&) = delete;
  InstalledModule& operator=(const InstalledModule&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  // Gives null for a module that did not load as well as for a missing export, so callers need
  // only one check.
  FARPROC Export(const char* name) const { return module_ ? GetProcAddress(module_, name) : nullptr; }

  // A hook that the library does not export is skipped, as if it went on.
  int CallHook(const char* name, const std::u16string& installFolder, std::ostream& report) const {
    const auto hook = reinterpret_cast<InstallerHookFunction>(Export(name));
    if (!hook) return kInstallerContinue;
    const int result = hook(nullptr, installFolder.c_str());
    report << name << " -> " << result << "\n";
    return result;
  }
  // DllRegisterServer or DllUnregisterServer; false when it is missing or fails.
  bool CallServerFunction(const char* name, std::ostream& report) const {
    const auto function = reinterpret_cast<DllRegisterServerFunction>(Export(name));
    if (!function) {
      report << "the input method has no " << name << "\n";
      return false;
    }
    // The code is written in hexadecimal and the stream is set back to decimal, since the caller's
    // stream is used for further numbers. Success codes other than S_OK, such as S_FALSE, count as
    // success too.
    const HRESULT result = function();
    report << name << " -> 0x" << std::hex << static_cast<unsigned>(result) << std::dec << "\n";
    return SUCCEEDED(result);
  }

 private:
  HMODULE module_;
};

// The package's regular files as device paths, with their host paths in the package.
struct PackageFile {
  fs::path source;
  std::u16string devicePath;
};

// Gives no list when the folder cannot be read to its end, so a partly read package is never
// installed. An empty folder gives an empty list.
std::optional<std::vector<PackageFile>> ListPackage(const fs::path& packageFolder, std::ostream& report) {
  std::error_code error;
  if (!fs::is_directory(packageFolder, error)) {
    report << "the package " << packageFolder << " is not a folder\n";
    return std::nullopt;
  }
  std::vector<PackageFile> files;
  for (auto entry = fs::recursive_directory_iterator(packageFolder, error); !error && entry != fs::end(entry);
       entry.increment(error)) {
    // This test follows links, so a link to a folder is passed over here without a word in the
    // report. The iterator does not descend into such a link by default.
    if (entry->is_directory(error)) continue;
    const fs::path relative = entry->path().lexically_relative(packageFolder);
    // A link could reach outside the package; only the package's own files are installed.
    if (entry->is_symlink(error) || !entry->is_regular_file(error)) {
      report << "skipped " << relative << ": not a plain file\n";
      continue;
    }
    std::u16string devicePath;
    // Each component gets a backslash in front, so "Windows/a.txt" in the package becomes
    // "\Windows\a.txt" on the device.
    for (const fs::path& component : relative) devicePath += u"\\" + Utf8ToUtf16(component.string());
    files.push_back({entry->path(), devicePath});
  }
  if (error) {
    report << "cannot read the package " << packageFolder << ": " << error.message() << "\n";
    return std::nullopt;
  }
  // Folder iteration has no fixed order. Sorting makes the copy order and the first match of
  // FindByName the same on every run.
  std::sort(files.begin(), files.end(),
            [](const PackageFile& a, const PackageFile& b) { return a.devicePath < b.devicePath; });
  return files;
}

// A file of the package that is already there may be mapped by a running engine (a dictionary
// image): it is never written in place, but copied beside it and renamed over it, so the running
// view keeps the old file whole and the next opener gets the new one whole.
constexpr char kCopyMark[] = ".installing-";

// An install killed part way leaves its copy beside the target; the next install of the file takes
// away those of installs that no longer run. Each folder is listed once an install.
class LeftCopies {
 public:
  void RemoveFor(const fs::path& target) {
    std::vector<Copy>& copies = In(target.parent_path());
    const std::string name = target.filename().string();
    std::error_code error;
    std::erase_if(copies, [&](const Copy& copy) { return copy.of == name && fs::remove(copy.path, error); });
  }

 private:
  struct Copy {
    std::string of;  // the name of the file it was to become
    fs::path path;
  };

  std::vector<Copy>& In(const fs::path& folder) {
    const auto [found, added] = byFolder_.try_emplace(folder);
    if (!added) return found->second;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      const std::size_t mark = name.rfind(kCopyMark);
      if (mark == std::string::npos) continue;
      const std::string pid = name.substr(mark + std::size(kCopyMark) - 1);
      if (pid.empty() || pid.size() > 9 || !std::all_of(pid.begin(), pid.end(), ::isdigit)) continue;
      if (::kill(std::stoi(pid), 0) != 0 && errno == ESRCH)
        found->second.push_back({name.substr(0, mark), entry.path()});
    }
    return found->second;
  }

  std::map<fs::path, std::vector<Copy>> byFolder_;
};

void CopyByRename(const fs::path& source, const fs::path& target, LeftCopies& left, std::error_code& error) {
  left.RemoveFor(target);
  const fs::path temporary = target.string() + kCopyMark + std::to_string(::getpid());
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
  }
}

bool CopyIntoDevice(const PackageFile& file, LeftCopies& left, std::ostream& report) {
  const std::optional<std::string> target = DeviceToHostPath(file.devicePath);
  std::error_code error;
  if (target) {
    fs::create_directories(fs::path(*target).parent_path(), error);
    if (!error) CopyByRename(file.source, *target, left, error);
  }
  if (!target || error) {
    report << "cannot copy " << Shown(file.devicePath) << (error ? ": " + error.message() : "") << "\n";
    return false;
  }
  return true;
}

// The format is one "folder" line followed by one "file" line for each file, and ReadManifest
// relies on these exact prefixes.
bool WriteManifest(const std::u16string& packageName, const Manifest& manifest, std::ostream& report) {
  std::string text = "folder " + Utf16ToUtf8(manifest.folder) + "\n";
  for (const std::u16string& file : manifest.files) text += "file " + Utf16ToUtf8(file) + "\n";
  // The result is not looked at: the folder may exist already, and if it could not be made, the
  // write below fails and is reported.
  CreateDirectoryW(kPackagesFolder, nullptr);
  if (!ReplaceFileContents(ManifestPath(packageName).c_str(), text.data(), text.size())) {
    report << "cannot write the list of installed files " << Shown(ManifestPath(packageName)) << "\n";
    return false;
  }
  return true;
}

std::optional<Manifest> ReadManifest(const std::u16string& packageName, std::ostream& report) {
  const std::optional<std::string> path = DeviceToHostPath(ManifestPath(packageName));
  std::ifstream in(path.value_or(""), std::ios::binary);
  if (!path || !in) {
    report << "the package " << Shown(packageName) << " is not installed\n";
    return std::nullopt;
  }
  Manifest manifest;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("folder ")) {
      // The prefix "folder " is 7 characters long and "file " is 5. The rest of the line is taken
      // as it stands, so paths may contain spaces.
      manifest.folder = Utf8ToUtf16(line.substr(7));
    } else if (line.starts_with("file ")) {
      manifest.files.push_back(Utf8ToUtf16(line.substr(5)));
    } else if (!line.empty()) {
      // One unknown line rejects the whole list, so nothing is deleted on the strength of a
      // damaged file.
      report << "the list of installed files of " << Shown(packageName) << " is damaged\n";
      return std::nullopt;
    }
  }
  return manifest;
}

// Deletes the files, then every folder they leave empty; the device's own top-level folders
// ("\Windows", "\Program Files") stay.
void DeleteInstalledFiles(const std::vector<std::u16string>& files) {
  std::vector<std::u16string> folders;
  for (const std::u16string& file : files) {
    DeleteFileW(file.c_str());
    // Climbs from the file's folder and stops at a path with no second backslash. For "\Program
    // Files\Skarlund\skarlund.dll" it notes "\Program Files\Skarlund" and stops at "\Program
    // Files".
    for (std::u16string folder = FolderOf(file); folder.find(u'\\', 1) != std::u16string::npos;
         folder = FolderOf(folder)) {
      folders.push_back(folder);
    }
  }
  // Deepest first, so a folder is empty by the time its turn comes.
  std::sort(folders.begin(), folders.end(),
            [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });
  // RemoveDirectoryW refuses a folder that still holds something, so files that the package did
  // not install keep their folders. A folder noted once for each of its files simply fails after
  // its first removal.
  for (const std::u16string& folder : folders) RemoveDirectoryW(folder.c_str());
}

}  // namespace

bool InstallPackage(const fs::path& packageFolder, std::ostream& report, const SurfaceChoice& surfaces) {
  std::optional<std::vector<PackageFile>> files = ListPackage(packageFolder, report);
  if (!files) return false;
  std::vector<std::u16string> devicePaths;
  for (const PackageFile& file : *files) devicePaths.push_back(file.devicePath);
  const std::optional<std::u16string> inputMethod = FindByName(devicePaths, kInputMethodModule);
  if (!inputMethod) {
    report << "the package holds no " << Shown(kInputMethodModule) << "\n";
    return false;
  }
  const std::optional<std::vector<std::u16string>> chosen =
      ChosenPackageFiles(devicePaths, FolderOf(*inputMethod), surfaces, report);
  if (!chosen) return false;
  std::erase_if(*files, [&](const PackageFile& file) {
    return std::find(chosen->begin(), chosen->end(), file.devicePath) == chosen->end();
  });
  devicePaths = *chosen;
  // The device's own folder, where setup libraries keep their logs, is there before anything.
  CreateDirectoryW(u"\\Windows", nullptr);
  const Manifest manifest{FolderOf(*inputMethod), devicePaths};
  const std::u16string packageName = FileNameOf(manifest.folder);
  report << "installing into " << Shown(manifest.folder) << "\n";

  // The setup library goes first: its Install_Init runs before the other files are copied.
  const std::optional<std::u16string> setupPath = FindByName(devicePaths, kSetupModule);
  std::optional<InstalledModule> setup;
  LeftCopies left;
  if (setupPath) {
    const auto file = std::find_if(files->begin(), files->end(),
                                   [&](const PackageFile& f) { return f.devicePath == *setupPath; });
    if (!CopyIntoDevice(*file, left, report)) return false;
    setup.emplace(*setupPath, report);
    if (!setup->Loaded()) return false;
    if (setup->CallHook(kInstallInitHook, manifest.folder, report) != kInstallerContinue) {
      report << "the installation was cancelled\n";
      return false;
    }
  }
  bool succeeded = true;
  for (const PackageFile& file : *files) {
    if (file.devicePath != setupPath) succeeded = CopyIntoDevice(file, left, report) && succeeded;
  }
  succeeded = WriteManifest(packageName, manifest, report) && succeeded;
  {
    const InstalledModule server(*inputMethod, report);
    succeeded = server.Loaded() && server.CallServerFunction("DllRegisterServer", report) && succeeded;
  }
  if (setup && setup->CallHook(kInstallExitHook, manifest.folder, report) != kInstallerContinue)
    succeeded = false;
  report << (succeeded ? "installed " : "installed with failures: ") << Shown(packageName) << "\n";
  return succeeded;
}

bool UninstallPackage(const std::u16string& packageName, std::ostream& report) {
  const std::optional<Manifest> manifest = ReadManifest(packageName, report);
  if (!manifest) return false;
  std::optional<InstalledModule> setup;
  if (const std::optional<std::u16string> setupPath = FindByName(manifest->files, kSetupModule)) {
    setup.emplace(*setupPath, report);
    // A setup library that cannot be loaded does not block the removal: its hooks count as
    // missing, and CallHook then answers "continue". After a cancellation the manifest is still
    // there, so the removal can be tried again.
    if (setup->CallHook(kUninstallInitHook, manifest->folder, report) != kInstallerContinue) {
      report << "the removal was cancelled\n";
      return false;
    }
  }
  bool succeeded = true;
  if (const std::optional<std::u16string> inputMethod = FindByName(manifest->files, kInputMethodModule)) {
    const InstalledModule server(*inputMethod, report);
    succeeded = server.Loaded() && server.CallServerFunction("DllUnregisterServer", report);
  }
  // The input method has been unregistered by now, which needed its file. The setup library is
  // still loaded, so its last hook can be called although its file is deleted here.
  DeleteInstalledFiles(manifest->files);
  if (setup && setup->CallHook(kUninstallExitHook, manifest->folder, report) != kInstallerContinue)
    succeeded = false;
  // The manifest goes even when a step failed, so a second call reports the package as not
  // installed.
  DeleteFileW(ManifestPath(packageName).c_str());
  report << (succeeded ? "removed " : "removed with failures: ") << Shown(packageName) << "\n";
  return succeeded;
}
