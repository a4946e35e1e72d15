#pragma once
// The keyboard surfaces of the process: the engine DLL "Lorimbe.dll" bound at run time from the
// surfaces folder, and one provider for each surface folder beside it, at most five, in the order
// of the folder search. Each new main window has every provider load its surface and engine again
// and drops those that cannot. Surfaces are addressed by their index in this list.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

class SurfaceProvider;

class SurfaceProviderManager {
 public:
  static constexpr int kMaxProviders = 5;
  // Provider names are compared over this many units.
  static constexpr std::size_t kNameCompareLength = 35;

  // The process's manager over the configured surfaces folder, loaded on first use; never freed.
  static SurfaceProviderManager* Instance();

  // Loads the engine DLL and the providers of `surfacesFolder` (a device path). An empty folder
  // loads nothing.
  explicit SurfaceProviderManager(std::u16string_view surfacesFolder);
  SurfaceProviderManager(const SurfaceProviderManager&) = delete;
  SurfaceProviderManager& operator=(const SurfaceProviderManager&) = delete;

  // Has every provider load its surface; those that fail are dropped for the rest of the process
  // and the ones after them move down.
  void Purge();
  // Unloads every provider's surface and engine (the main window is going).
  void UnloadAll();
  // The index of the first provider named `name` over kNameCompareLength units; -1 for none.
  int FindProviderByName(std::u16string_view name) const;

  int Count() const { return static_cast<int>(providers_.size()); }
  // Null outside 0 .. Count() - 1.
  SurfaceProvider* At(int index) const;
  const std::vector<SurfaceProvider*>& Providers() const { return providers_; }
  // The providers' names in list order; a provider without one gives "".
  std::vector<std::u16string> Names() const;

 private:
  struct Library {
    HMODULE module = nullptr;
    bool failed = false;
  };

  void LoadProviders(const std::u16string& folder, const std::u16string& dllPath);

  // Owned by the engine DLL, which is never freed.
  std::vector<SurfaceProvider*> providers_;
  Library library_;
};
