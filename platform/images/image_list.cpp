/*
 * Keeps image lists behind handles and draws their images pixel by pixel. Both add functions hand
 * a rule for transparent pixels to one shared routine, which cuts the bitmap into images and
 * stores a colour and a transparent flag for each pixel. Drawing uses these copies, so the source
 * bitmap is no longer needed once it has been added. The handles live in a single table for the
 * whole process.
 */
#include "platform/images/image_list.h"

#include <functional>
#include <optional>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/graphics/bitmap_pixels.h"
#include "platform/graphics/handle_table.h"

namespace {

constexpr int kMaxImageSide = 256;

struct Image {
  // Both vectors hold width * height entries, row by row, so one index serves both.
  std::vector<COLORREF> pixels;
  std::vector<bool> transparent;
};

struct ImageList {
  int width;
  int height;
  bool masked;
  std::vector<Image> images;
};

HandleTable<ImageList>& Lists() {
  // Never freed, so the table still works while static objects are destroyed at exit.
  static auto* table = new HandleTable<ImageList>(0x30000000);
  return *table;
}

std::shared_ptr<ImageList> Find(HIMAGELIST handle) {
  auto list = Lists().Find(handle);
  if (!list) SetLastError(ERROR_INVALID_HANDLE);
  return list;
}

// Cuts a bitmap into the list's images; `isTransparent` tells for each pixel (x, y) of the
// bitmap whether it stays undrawn.
int AddImages(HIMAGELIST handle, HBITMAP bitmap, const std::function<bool(int, int)>& isTransparent) {
  auto list = Find(handle);
  const std::optional<BitmapPixelView> pixels = BitmapPixels(bitmap);
  if (!list || !pixels || pixels->width < list->width) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  const int first = static_cast<int>(list->images.size());
  // Only whole images are cut: 5 columns at width 2 give images starting at columns 0 and 2, and
  // column 4 is dropped.
  for (int left = 0; left + list->width <= pixels->width; left += list->width) {
    Image image;
    for (int y = 0; y < list->height; ++y) {
      for (int x = left; x < left + list->width; ++x) {
        // Rows below a shorter bitmap become black, and transparent in a masked list. Testing this
        // first keeps isTransparent from being asked about rows the bitmap does not have.
        const bool inside = y < pixels->height;
        image.pixels.push_back(inside ? pixels->pixels[y * pixels->width + x] : RGB(0, 0, 0));
        image.transparent.push_back(list->masked && (!inside || isTransparent(x, y)));
      }
    }
    list->images.push_back(std::move(image));
  }
  return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int, int) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Lists().Add<HIMAGELIST>(
      std::make_shared<ImageList>(ImageList{width, height, (flags & ILC_MASK) != 0, {}}));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!Lists().Remove(list)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  auto list = Find(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  const std::optional<BitmapPixelView> maskPixels = mask ? BitmapPixels(mask) : std::nullopt;
  return AddImages(list, image, [&](int x, int y) {
    // Pixels beyond the edge of a smaller mask count as drawn.
    return maskPixels && x < maskPixels->width && y < maskPixels->height &&
           maskPixels->pixels[y * maskPixels->width + x] != RGB(0, 0, 0);
  });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour) {
  const std::optional<BitmapPixelView> pixels = BitmapPixels(image);
  // AddImages checks the same bitmap before it calls this, so pixels holds a value whenever the
  // lambda runs.
  return AddImages(list, image,
                   [&](int x, int y) { return pixels->pixels[y * pixels->width + x] == maskColour; });
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT) {
  auto list = Find(handle);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const Image& image = list->images[index];
  for (int row = 0; row < list->height; ++row) {
    for (int column = 0; column < list->width; ++column) {
      const std::size_t at = static_cast<std::size_t>(row) * list->width + column;
      if (!image.transparent[at]) SetPixel(dc, x + column, y + row, image.pixels[at]);
    }
  }
  return TRUE;
}
