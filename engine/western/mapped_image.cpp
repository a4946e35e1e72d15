#include "engine/western/mapped_image.h"

#include "platform/base/kernel_objects.h"
#include "platform/files/files.h"
#include "platform/services/debug_output.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

namespace {

void ReportOpenFailure(const std::u16string& path, DWORD error) {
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
  const DWORD mapError = GetLastError();
  CloseHandle(file);
  if (!base) {
    // No message box for this one; a trace still says why the dictionary is empty.
    const std::u16string trace =
        u"dictionary image not mapped (error " + WideFromInt(mapError) + u"): " + path;
    OutputDebugStringW(trace.c_str());
    return false;
  }
  view_ = ImageView(static_cast<std::uint8_t*>(base), size);
  return true;
}

bool MappedImage::Flush() const { return view_.Base() && FlushViewOfFile(view_.Base(), view_.Size()); }
