/*
 * Opens the engine DLL, asks its export for a provider for each folder under the surfaces folder,
 * and keeps those that load for lookup by folder name. The session holds both the module and the
 * loaded surfaces, so provider pointers handed out by Find are good only while it lives.
 */
#include "tools/probe/surface_session.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/modules/modules.h"
#include "platform/text/utf16.h"

namespace {
constexpr char16_t kSurfacesFolder[] = u"\\Program Files\\Skarlund\\Surfaces";
}  // namespace

std::unique_ptr<SurfaceSession> SurfaceSession::Open(std::string* error) {
  const std::u16string modulePath = std::u16string(kSurfacesFolder) + u"\\Lorimbe.dll";
  const HMODULE module = LoadLibraryW(modulePath.c_str());
  if (module == nullptr) {
    *error = "cannot load " + Utf16ToUtf8(modulePath) + " (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  const auto getProvider =
      reinterpret_cast<GetSurfaceProviderFunction>(GetProcAddress(module, kGetSurfaceProviderExport));
  if (getProvider == nullptr) {
    FreeLibrary(module);
    *error = std::string("Lorimbe.dll does not export ") + kGetSurfaceProviderExport;
    return nullptr;
  }
  // From here the session's destructor frees the module. The constructor is private, so
  // make_unique cannot reach it.
  std::unique_ptr<SurfaceSession> session(new SurfaceSession(module));
  session->LoadEverySurface(getProvider);
  return session;
}

SurfaceSession::~SurfaceSession() {
  // Unload runs code inside the DLL, so it has to come before FreeLibrary.
  for (const Surface& surface : surfaces_) surface.provider->Unload();
  FreeLibrary(module_);
}

void SurfaceSession::LoadEverySurface(GetSurfaceProviderFunction getProvider) {
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW((std::u16string(kSurfacesFolder) + u"\\*").c_str(), &entry);
  // Without the folder the session still opens, with no surfaces, and Find then returns null.
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::u16string> folders;
  do {
    const std::u16string name = entry.cFileName;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != u"." && name != u"..") {
      folders.push_back(name);
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  // The search promises no order of its own; sorting fixes the order in which surfaces load.
  std::sort(folders.begin(), folders.end());
  for (const std::u16string& name : folders) {
    SurfaceProvider* provider = nullptr;
    getProvider((std::u16string(kSurfacesFolder) + u"\\" + name).c_str(), &provider);
    // A folder for which the DLL gives no provider, or whose Load returns anything but 1, is left
    // out without an error.
    if (provider != nullptr && provider->Load() == 1) surfaces_.push_back({name, provider});
  }
}

SurfaceProvider* SurfaceSession::Find(std::u16string_view folderName) const {
  for (const Surface& surface : surfaces_) {
    if (WideEqualsIgnoreCase(surface.folderName, folderName)) return surface.provider;
  }
  return nullptr;
}
