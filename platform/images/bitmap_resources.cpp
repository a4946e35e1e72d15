/*
 * Builds the path of the PNG that holds a numbered bitmap from the module's own path, then has the
 * shell image loader decode it.
 */
#include "platform/images/bitmap_resources.h"

#include "platform/base/last_error.h"
#include "platform/images/shell_images.h"
#include "platform/modules/modules.h"
#include "platform/text/utf16.h"

namespace {

constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

}  // namespace

std::u16string BitmapResourcePath(HINSTANCE module, WORD id) {
  WCHAR moduleFile[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(module, moduleFile, MAX_PATH);
  if (length == 0) return {};
  return std::u16string(moduleFile, length) + u".res\\" + WideFromInt(id) + u".png";
}

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const std::u16string path =
      BitmapResourcePath(module, static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
  if (path.empty()) return nullptr;
  HBITMAP bitmap = SHLoadImageFile(path.c_str());
  // Replaces the loader's own reason, so a missing file and an invalid PNG look alike to the
  // caller.
  if (!bitmap) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return bitmap;
}
