#pragma once
// Inside the drawing services: the objects behind GDI and device-context handles. Platform code
// outside graphics uses platform/graphics/bitmap_pixels.h instead.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/text.h"

class FontFace;

class GdiObject {
 public:
  virtual ~GdiObject() = default;
};

struct Bitmap final : GdiObject {
  Bitmap(int width, int height)
      : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, 0) {}
  int width;
  int height;
  std::vector<COLORREF> pixels;  // rows top to bottom
  bool selected = false;         // in a memory device context
  COLORREF& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Brush final : GdiObject {
  explicit Brush(std::optional<COLORREF> colour) : colour(colour) {}
  std::optional<COLORREF> colour;  // none: the hollow brush
};

struct Pen final : GdiObject {
  Pen(std::optional<COLORREF> colour, int width) : colour(colour), width(width) {}
  std::optional<COLORREF> colour;  // none: the null pen
  int width;
};

struct Font final : GdiObject {
  explicit Font(const LOGFONTW& logFont) : logFont(logFont) {}
  // Opened at first use, so that contexts which never draw text never load the face; null when
  // the default face could not be loaded.
  FontFace* Face();
  const LOGFONTW logFont;

 private:
  std::once_flag opened_;
  std::shared_ptr<FontFace> face_;
};

enum class ObjectKind { kBitmap, kBrush, kPen, kFont };
inline constexpr std::size_t kObjectKinds = 4;

struct DeviceContext {
  struct Selection {
    HGDIOBJ handle = nullptr;
    std::shared_ptr<GdiObject> object;
  };
  std::array<Selection, kObjectKinds> selected;
  std::shared_ptr<Bitmap> surface;  // what drawing lands in
  bool isMemory = true;             // a memory DC draws into its selected bitmap
  POINT origin{0, 0};               // where the DC's (0, 0) lies in the surface
  RECT clip{0, 0, 0, 0};            // in surface pixels, inside the surface
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF backgroundColour = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
  POINT position{0, 0};

  template <typename T>
  T* Selected(ObjectKind kind) const {
    return static_cast<T*>(selected[static_cast<std::size_t>(kind)].object.get());
  }
  // A rectangle in the DC's coordinates, moved to the surface and cut to what may be drawn.
  RECT ToDrawable(RECT rect) const;
};

HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindAnyGdiObject(HGDIOBJ handle);
// The object behind a handle when it is of type Object, else null.
template <typename Object>
std::shared_ptr<Object> FindGdiObject(HGDIOBJ handle) {
  return std::dynamic_pointer_cast<Object>(FindAnyGdiObject(handle));
}

std::shared_ptr<DeviceContext> FindDeviceContext(HDC dc);
HDC AddDeviceContext(std::shared_ptr<DeviceContext> dc);

// The kind of a GDI object, for the selection slot it takes.
std::optional<ObjectKind> KindOf(const GdiObject& object);

// Fills a rectangle given in the DC's coordinates, as far as it may be drawn.
void FillDeviceRect(const DeviceContext& dc, const RECT& rect, COLORREF colour);
