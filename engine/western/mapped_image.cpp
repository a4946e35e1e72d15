/*
 * Opens a file, maps it whole, checks its tables and only then keeps the view. A non-null base in
 * view_ means a mapping is owned, and the destructor, Open and Flush all go by it.
 */
#include "engine/western/mapped_image.h"

#include <set>
#include <string>

#include "engine/western/image_nodes.h"
#include "platform/base/kernel_objects.h"
#include "platform/files/files.h"
#include "platform/paths/device_path.h"
#include "platform/services/debug_output.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

namespace {

// The keyboard asks for a surface's engine again and again: one message for each image a run.
void ReportOpenFailure(const std::u16string& path, DWORD error) {
  static std::set<std::string> reported;
  // A key already in the set makes emplace report false, so a repeat returns before the box. A
  // path with no host form is keyed by its own UTF-8 text.
  if (!reported.emplace(DeviceToHostPath(path).value_or(Utf16ToUtf8(path))).second) return;
  const std::u16string text = u"Failed to open dictionary file!\n" + path;
  const std::u16string caption = WideFromInt(error);
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

}  // namespace

MappedImage::~MappedImage() {
  if (view_.Base()) UnmapViewOfFile(view_.Base());
}

bool MappedImage::Open(std::u16string_view pathView) {
  if (view_.Base()) UnmapViewOfFile(view_.Base());
  // Reset before anything can fail, or a failed open would leave the old address to be unmapped a
  // second time.
  view_ = ImageView();
  const std::u16string path(pathView);
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ReportOpenFailure(path, GetLastError());
    return false;
  }
  DWORD size = 0;
  void* base = MapWholeFile(file, &size);
  // Read before CloseHandle, which may change the last error. The mapping itself does not need the
  // file handle to stay open.
  const DWORD mapError = GetLastError();
  CloseHandle(file);
  if (!base) {
    // No message box for this one; a trace still says why the dictionary is empty.
    const std::u16string trace =
        u"dictionary image not mapped (error " + WideFromInt(mapError) + u"): " + path;
    OutputDebugStringW(trace.c_str());
    return false;
  }
  const ImageView mapped(static_cast<std::uint8_t*>(base), size);
  if (!ImageTablesAddUp(mapped)) {
    // view_ does not hold this mapping yet, so the destructor would not release it.
    UnmapViewOfFile(base);
    const std::u16string trace = u"dictionary image refused, its tables do not add up: " + path;
    OutputDebugStringW(trace.c_str());
    ReportOpenFailure(path, ERROR_FILE_INVALID);
    return false;
  }
  view_ = mapped;
  return true;
}

bool MappedImage::Flush() const { return view_.Base() && FlushViewOfFile(view_.Base(), view_.Size()); }
