#pragma once
// The engine DLL as the input method opens it: Lorimbe.dll loaded from the device tree's surfaces
// folder by LoadLibraryW, its one export found by GetProcAddress, every surface folder offered to
// it and loaded, so the engines of mixed-language input are there too.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/api/language_engine.h"
#include "engine/api/surface_provider.h"
#include "platform/base/win_types.h"

class SurfaceSession {
 public:
  // Nothing, with the reason in `error`, when the DLL or its export cannot be found.
  static std::unique_ptr<SurfaceSession> Open(std::string* error);
  ~SurfaceSession();
  SurfaceSession(const SurfaceSession&) = delete;
  SurfaceSession& operator=(const SurfaceSession&) = delete;

  struct Surface {
    std::u16string folderName;
    SurfaceProvider* provider = nullptr;
  };
  // The surfaces that loaded, in folder order.
  const std::vector<Surface>& Surfaces() const { return surfaces_; }
  // A loaded surface by folder name (any case), or null.
  SurfaceProvider* Find(std::u16string_view folderName) const;

 private:
  explicit SurfaceSession(HMODULE module) : module_(module) {}
  void LoadEverySurface(GetSurfaceProviderFunction getProvider);

  HMODULE module_;
  std::vector<Surface> surfaces_;
};
