/*
 * Loads the engine library from the surfaces folder and asks it for one provider per subfolder.
 * The constructor does the whole scan, so the list is filled before a caller can use the manager.
 * Purge then loads the providers and drops the ones that fail, while the lookups work by position
 * in the same list. Positions taken before a purge may name another provider after it.
 */
#include "ime/core/providers/surface_provider_manager.h"

#include <algorithm>

#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "platform/files/files.h"
#include "platform/modules/modules.h"
#include "platform/text/utf16.h"

namespace {

constexpr char16_t kEngineDll[] = u"Lorimbe.dll";

std::u16string WithTrailingBackslash(std::u16string folder) {
  if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
  return folder;
}

// Closes the search on every way out of the scan.
class FindSearch {
 public:
  FindSearch(const std::u16string& pattern, WIN32_FIND_DATAW* data)
      : handle_(FindFirstFileW(pattern.c_str(), data)) {}
  ~FindSearch() {
    // Only a search that began has a handle to close.
    if (Started()) FindClose(handle_);
  }
  FindSearch(const FindSearch&) = delete;
  FindSearch& operator=(const FindSearch&) = delete;
  bool Started() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Next(WIN32_FIND_DATAW* data) { return FindNextFileW(handle_, data) != FALSE; }

 private:
  HANDLE handle_;
};

}  // namespace

SurfaceProviderManager* SurfaceProviderManager::Instance() {
  // Created at the first call and never deleted, with the folder path read from the settings at
  // that moment only.
  static SurfaceProviderManager* const manager =
      new SurfaceProviderManager(TextOf(ConfigStore::Instance()->SurfacesFolderPath()));
  return manager;
}

SurfaceProviderManager::SurfaceProviderManager(std::u16string_view surfacesFolder) {
  // With no folder nothing is loaded, and this is not marked as a failure.
  if (surfacesFolder.empty()) return;
  const std::u16string folder(surfacesFolder);
  LoadProviders(folder, WithTrailingBackslash(folder) + kEngineDll);
}

void SurfaceProviderManager::LoadProviders(const std::u16string& folder, const std::u16string& dllPath) {
  library_.module = LoadLibraryW(dllPath.c_str());
  if (!library_.module) {
    // A missing library and a missing export both set this flag; a scan that finds nothing does
    // not.
    library_.failed = true;
    return;
  }
  const auto getProvider = reinterpret_cast<GetSurfaceProviderFunction>(
      GetProcAddress(library_.module, kGetSurfaceProviderExport));
  if (!getProvider) {
    library_.failed = true;
    return;
  }
  WIN32_FIND_DATAW entry{};
  // Opening the search already fills in the first entry, which is why the loop tests its condition
  // at the end.
  FindSearch search(folder + u"*", &entry);
  if (!search.Started()) return;
  do {
    // In a do loop, continue goes to the condition, so a plain file is passed over and the search
    // still moves on.
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
    const std::u16string surfaceFolder = folder + entry.cFileName;
    SurfaceProvider* provider = nullptr;
    // The first folder that yields no provider ends the scan.
    if (getProvider(surfaceFolder.c_str(), &provider) < 0 || !provider) return;
    providers_.push_back(provider);
  } while (Count() < kMaxProviders && search.Next(&entry));
}

void SurfaceProviderManager::Purge() {
  // Load is called here on each provider, so this does the loading as well as the cleaning; a
  // result of 0 removes the provider.
  std::erase_if(providers_, [](SurfaceProvider* provider) { return !provider || provider->Load() == 0; });
}

void SurfaceProviderManager::UnloadAll() {
  // The providers stay in the list, so positions do not change.
  for (SurfaceProvider* provider : providers_) {
    if (provider) provider->Unload();
  }
}

int SurfaceProviderManager::FindProviderByName(std::u16string_view name) const {
  // Both names are cut to the same length before comparing, so names that differ only beyond it
  // count as equal and the first in the list wins.
  const std::u16string_view wanted = name.substr(0, kNameCompareLength);
  for (int index = 0; index < Count(); ++index) {
    const char16_t* providerName = providers_[index]->GetName();
    if (!providerName) continue;
    const std::u16string_view own(providerName, WideLength(providerName, kNameCompareLength));
    if (own == wanted) return index;
  }
  // The -1 can go straight to At, which answers null for it.
  return -1;
}

std::vector<std::u16string> SurfaceProviderManager::Names() const {
  std::vector<std::u16string> names;
  for (SurfaceProvider* provider : providers_) {
    const char16_t* name = provider->GetName();
    // A provider without a name still gets an entry, which keeps each name at its provider's
    // index.
    names.emplace_back(name ? name : u"");
  }
  return names;
}

SurfaceProvider* SurfaceProviderManager::At(int index) const {
  return index >= 0 && index < Count() ? providers_[index] : nullptr;
}
