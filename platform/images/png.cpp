// libpng's simplified interface does the decoding: it handles every colour type and bit depth and
// reports errors without unwinding through our frames.

#include "platform/images/png.h"

#include <png.h>

#include <fstream>
#include <iterator>

#include "platform/base/last_error.h"
#include "platform/graphics/bitmap_pixels.h"

namespace {

// No skin image or screenshot comes near these; larger files are refused before they are read.
constexpr std::size_t kMaxPngFileBytes = 64u << 20;
constexpr png_uint_32 kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 1u << 24;  // 64 MiB decoded; the widest skin strip is far below

// Owns libpng's read state, so that every return from DecodePng releases it. The structure must be
// zeroed and carry the version before libpng accepts it.
struct ImageReader {
  png_image image{};
  ImageReader() { image.version = PNG_IMAGE_VERSION; }
  ~ImageReader() { png_image_free(&image); }
};

}  // namespace

HBITMAP DecodePng(std::span<const std::uint8_t> bytes) {
  ImageReader reader;
  png_image& image = reader.image;
  // This call stops before the image data, so oversized images are refused before the pixel buffer
  // is allocated. The side limit alone is not enough: 5000 x 5000 passes it but has 25,000,000
  // pixels, more than 2^24 = 16,777,216.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) || image.width > kMaxSide ||
      image.height > kMaxSide || std::uint64_t{image.width} * image.height > kMaxPixels) {
    SetLastError(ERROR_FILE_INVALID);
    return nullptr;
  }
  // Has libpng convert every file to four bytes a pixel. Asking for RGB would blend transparent
  // pixels with a background and so change their colours.
  image.format = PNG_FORMAT_RGBA;
  // A 16-bit file without colour-space chunks holds the same colours as an 8-bit one, only finer.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  // The size macro reads image.format, so the format must be set first.
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    SetLastError(ERROR_FILE_INVALID);
    return nullptr;
  }
  HBITMAP bitmap =
      CreateCompatibleBitmap(nullptr, static_cast<int>(image.width), static_cast<int>(image.height));
  if (!bitmap) return nullptr;
  const BitmapPixelView pixels = *BitmapPixels(bitmap);
  const std::size_t count = static_cast<std::size_t>(pixels.width) * pixels.height;
  // Byte 4 * i + 3 is the alpha and is skipped: pixel 1 takes bytes 4, 5 and 6.
  for (std::size_t i = 0; i < count; ++i)
    pixels.pixels[i] = RGB(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]);
  return bitmap;
}

HBITMAP LoadPngFile(const std::string& hostPath) {
  // Opened at its end, so that tellg gives the file size.
  std::ifstream in(hostPath, std::ios::binary | std::ios::ate);
  if (!in) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  const std::streamoff size = in.tellg();
  // A failed tellg gives -1, which the cast would turn into a huge size, so the sign is tested
  // first.
  if (size < 0 || static_cast<std::size_t>(size) > kMaxPngFileBytes) {
    SetLastError(ERROR_FILE_INVALID);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // Back to the start; from the end the read would get nothing.
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    SetLastError(ERROR_READ_FAULT);
    return nullptr;
  }
  return DecodePng(bytes);
}

std::vector<std::uint8_t> EncodePng(HBITMAP bitmap) {
  const std::optional<BitmapPixelView> pixels = BitmapPixels(bitmap);
  if (!pixels) return {};
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(pixels->width) * pixels->height * 3);
  for (const COLORREF* p = pixels->pixels; p != pixels->pixels + pixels->width * pixels->height; ++p) {
    rgb.insert(rgb.end(), {GetRValue(*p), GetGValue(*p), GetBValue(*p)});
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels->width);
  image.height = static_cast<png_uint_32>(pixels->height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // Without a buffer this call only reports the size needed. The second call writes the file and
  // updates size to the bytes used.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
  encoded.resize(size);
  return encoded;
}

bool SaveBitmapAsPng(HBITMAP bitmap, const std::string& hostPath) {
  const std::vector<std::uint8_t> encoded = EncodePng(bitmap);
  // Tested before the file is opened, so a failed encoding does not truncate an existing file.
  if (encoded.empty()) return false;
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
  // A failed open or write leaves the stream in a failed state, and flushing brings out errors
  // still held back by buffering.
  return static_cast<bool>(out.flush());
}
