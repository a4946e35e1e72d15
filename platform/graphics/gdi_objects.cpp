// The GDI object and device-context tables, stock objects, and selecting objects into contexts.

#include "platform/graphics/gdi_objects.h"

#include <algorithm>
#include <cstring>

#include "platform/base/last_error.h"
#include "platform/graphics/font_face.h"
#include "platform/graphics/handle_table.h"

namespace {

// Larger sides are refused before anything is allocated.
constexpr int kMaxBitmapSide = 16384;

// Built on first use, so code that runs during static initialisation can already add objects. The
// first handle is 0x10000, which keeps null free to mean "no object".
HandleTable<GdiObject>& Objects() {
  static auto* table = new HandleTable<GdiObject>(0x10000);  // outlives statics that delete objects
  return *table;
}

// Object handles start at 0x10000 and contexts at 0x20000000, both in steps of 4, so the two
// ranges stay apart for the first 134,201,344 objects. An HDC passed where an object handle is
// expected is then found missing.
HandleTable<DeviceContext>& Contexts() {
  static auto* table = new HandleTable<DeviceContext>(0x20000000);
  return *table;
}

// Handles of the stock objects, indexed by the number given to GetStockObject. Numbers that
// Stock() does not fill in stay null.
struct StockObjects {
  std::array<HGDIOBJ, SYSTEM_FONT + 1> byIndex{};
  HGDIOBJ defaultBitmap = nullptr;  // what a new memory DC holds
  bool IsStock(HGDIOBJ object) const {
    return object == defaultBitmap || std::find(byIndex.begin(), byIndex.end(), object) != byIndex.end();
  }
};

// The zero height asks for the default size; the weight is spelled out, the other fields stay 0.
LOGFONTW DefaultLogFont() {
  LOGFONTW logFont{};
  logFont.lfWeight = FW_NORMAL;
  return logFont;
}

// Built once, by the first caller; others wait on the static's initialisation. AddGdiObject runs
// inside that initialisation, so it must not call Stock() itself: re-entering it is undefined
// behaviour.
const StockObjects& Stock() {
  static const StockObjects* stock = [] {
    auto* made = new StockObjects;
    const auto brush = [](std::optional<COLORREF> colour) {
      return AddGdiObject(std::make_shared<Brush>(colour));
    };
    made->byIndex[WHITE_BRUSH] = brush(RGB(255, 255, 255));
    made->byIndex[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
    made->byIndex[GRAY_BRUSH] = brush(RGB(128, 128, 128));
    made->byIndex[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
    made->byIndex[BLACK_BRUSH] = brush(RGB(0, 0, 0));
    made->byIndex[NULL_BRUSH] = brush(std::nullopt);
    made->byIndex[WHITE_PEN] = AddGdiObject(std::make_shared<Pen>(RGB(255, 255, 255), 1));
    made->byIndex[BLACK_PEN] = AddGdiObject(std::make_shared<Pen>(RGB(0, 0, 0), 1));
    made->byIndex[NULL_PEN] = AddGdiObject(std::make_shared<Pen>(std::nullopt, 1));
    made->byIndex[SYSTEM_FONT] = AddGdiObject(std::make_shared<Font>(DefaultLogFont()));
    // Serves as an identity more than as pixels: SelectObject swaps in a fresh 1 x 1 bitmap when
    // it sees this handle.
    made->defaultBitmap = AddGdiObject(std::make_shared<Bitmap>(1, 1));
    return made;
  }();
  return *stock;
}

// Relies on the kinds counting up from 0: kFont gives slot 3, the last of kObjectKinds = 4. A new
// kind needs a larger kObjectKinds.
std::size_t Slot(ObjectKind kind) { return static_cast<std::size_t>(kind); }

// The slot shares ownership, so an object stays alive while selected even after its handle is
// deleted. Overwriting the slot drops the reference to the previous object.
void Select(DeviceContext& dc, ObjectKind kind, HGDIOBJ handle, std::shared_ptr<GdiObject> object) {
  dc.selected[Slot(kind)] = {handle, std::move(object)};
}

RECT Bounds(const Bitmap& bitmap) { return {0, 0, bitmap.width, bitmap.height}; }

// Accepts sides from 1 to 16384 and sets the last error otherwise, so callers just return null.
// The limit also keeps later arithmetic in range: width * 4 is at most 65536.
bool ValidSize(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

HBITMAP AddBitmap(std::shared_ptr<Bitmap> bitmap) {
  return reinterpret_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
}

// Puts a bitmap into a memory DC, which then draws into all of it.
void SelectBitmap(DeviceContext& dc, HGDIOBJ handle, std::shared_ptr<Bitmap> bitmap) {
  // The old surface is released before the new one is marked, because both can be the same bitmap;
  // the other way round, reselecting it would leave it marked as free.
  if (dc.surface) dc.surface->selected = false;
  bitmap->selected = true;
  dc.surface = bitmap;
  dc.clip = Bounds(*bitmap);
  // Moves the pointer, so it must come after the lines above that still read it. The slot and
  // dc.surface now hold the same bitmap.
  Select(dc, ObjectKind::kBitmap, handle, std::move(bitmap));
}

}  // namespace

HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object) { return Objects().Add<HGDIOBJ>(std::move(object)); }

// Returns null for an unknown handle and, unlike FindDeviceContext, leaves the last error to the
// caller.
std::shared_ptr<GdiObject> FindAnyGdiObject(HGDIOBJ handle) { return Objects().Find(handle); }

// The shared pointer keeps the context alive for the caller even if DeleteDC removes the handle
// meanwhile.
std::shared_ptr<DeviceContext> FindDeviceContext(HDC dc) {
  auto found = Contexts().Find(dc);
  if (!found) SetLastError(ERROR_INVALID_HANDLE);
  return found;
}

// Fills the brush, pen and font slots before the handle exists, so nobody can look up a half-made
// context. The bitmap slot is the caller's to fill beforehand, as CreateCompatibleDC does.
HDC AddDeviceContext(std::shared_ptr<DeviceContext> dc) {
  const StockObjects& stock = Stock();
  Select(*dc, ObjectKind::kBrush, stock.byIndex[WHITE_BRUSH], FindAnyGdiObject(stock.byIndex[WHITE_BRUSH]));
  Select(*dc, ObjectKind::kPen, stock.byIndex[BLACK_PEN], FindAnyGdiObject(stock.byIndex[BLACK_PEN]));
  Select(*dc, ObjectKind::kFont, stock.byIndex[SYSTEM_FONT], FindAnyGdiObject(stock.byIndex[SYSTEM_FONT]));
  return Contexts().Add<HDC>(std::move(dc));
}

// Tests the dynamic type, as GdiObject carries no kind of its own. SelectObject dereferences the
// answer unchecked, so a new type stored in the table needs a line here.
std::optional<ObjectKind> KindOf(const GdiObject& object) {
  if (dynamic_cast<const Bitmap*>(&object)) return ObjectKind::kBitmap;
  if (dynamic_cast<const Brush*>(&object)) return ObjectKind::kBrush;
  if (dynamic_cast<const Pen*>(&object)) return ObjectKind::kPen;
  if (dynamic_cast<const Font*>(&object)) return ObjectKind::kFont;
  return std::nullopt;
}

FontFace* Font::Face() {
  // A null result is remembered too: a face that failed to open is not tried again for this font.
  // Threads arriving during the opening wait for it.
  std::call_once(opened_, [this] { face_ = FontFace::Open(logFont); });
  return face_.get();
}

RECT DeviceContext::ToDrawable(RECT rect) const {
  // Moving comes first because clip is in surface pixels. With origin (10, 5) and clip {0, 0, 40,
  // 24}, {20, 0, 50, 10} becomes {30, 5, 60, 15} and is cut to {30, 5, 40, 15}.
  OffsetRect(&rect, origin.x, origin.y);
  IntersectRect(&rect, &rect, &clip);
  return rect;
}

void FillDeviceRect(const DeviceContext& dc, const RECT& rect, COLORREF colour) {
  const RECT area = dc.ToDrawable(rect);
  // Also stops a context whose clip is still {0, 0, 0, 0}, before its surface is touched.
  if (IsRectEmpty(&area)) return;
  for (LONG y = area.top; y < area.bottom; ++y) {
    // Pixels of a row are contiguous, so one fill covers it. At() checks no bounds; the clip lying
    // inside the surface is what keeps this in range.
    std::fill_n(&dc.surface->At(area.left, y), area.right - area.left, colour);
  }
}

HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_shared<DeviceContext>();
  const HGDIOBJ defaultBitmap = Stock().defaultBitmap;
  // Every memory DC starts on its own 1 x 1 bitmap, so that no two share pixels; the handle shown
  // for it is the stock default bitmap, as selecting it back is how callers free their own.
  SelectBitmap(*dc, defaultBitmap, std::make_shared<Bitmap>(1, 1));
  return AddDeviceContext(std::move(dc));
}

BOOL DeleteDC(HDC dc) {
  auto removed = Contexts().Remove(dc);
  if (!removed) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Frees the bitmap to be selected into another memory DC; left set, the flag would make
  // SelectObject refuse it.
  if (removed->isMemory && removed->surface) removed->surface->selected = false;
  return TRUE;
}

// The context argument is ignored, as all bitmaps here share one pixel format. The pixels start at
// 0, which is black.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (!ValidSize(width, height)) return nullptr;
  return AddBitmap(std::make_shared<Bitmap>(width, height));
}

HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
  if (!ValidSize(width, height)) return nullptr;
  auto bitmap = std::make_shared<Bitmap>(width, height);
  // Pixels are copied for 32-bit input; with null bits or another depth the bitmap stays black.
  if (bits && bitsPerPixel == 32) {
    const auto* bytes = static_cast<const BYTE*>(bits);
    for (COLORREF& pixel : bitmap->pixels) {
      // The source bytes run blue, green, red, unused, while a COLORREF has red lowest: 10 20 30
      // FF (hex) becomes 0x102030. Rows follow without padding, so a 2 x 3 bitmap reads 24 bytes.
      pixel = RGB(bytes[2], bytes[1], bytes[0]);
      bytes += 4;
    }
  }
  return AddBitmap(std::move(bitmap));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  // Keeps the three colour bytes, so 0xFF112233 is stored as 0x112233 and painted pixels compare
  // equal to RGB() values.
  return reinterpret_cast<HBRUSH>(AddGdiObject(std::make_shared<Brush>(colour & 0xFFFFFFu)));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style != PS_SOLID && style != PS_NULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::optional<COLORREF> ink = style == PS_NULL ? std::nullopt : std::optional(colour & 0xFFFFFFu);
  // Widths of 0 and below become 1.
  return reinterpret_cast<HPEN>(AddGdiObject(std::make_shared<Pen>(ink, std::max(width, 1))));
}

HGDIOBJ GetStockObject(int object) {
  const StockObjects& stock = Stock();
  // The range tests must come before the lookup; a null entry is a number within range that has no
  // object.
  if (object < 0 || static_cast<std::size_t>(object) >= stock.byIndex.size() || !stock.byIndex[object]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return stock.byIndex[object];
}

HGDIOBJ SelectObject(HDC dcHandle, HGDIOBJ handle) {
  auto dc = FindDeviceContext(dcHandle);
  auto object = FindAnyGdiObject(handle);
  if (!dc || !object) {
    // Needed for the object's sake, since FindAnyGdiObject sets no error.
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const ObjectKind kind = *KindOf(*object);
  // Read before the slot is overwritten: callers hand this handle back later to restore the
  // selection.
  const HGDIOBJ previous = dc->selected[Slot(kind)].handle;
  if (kind == ObjectKind::kBitmap) {
    auto bitmap = std::static_pointer_cast<Bitmap>(object);
    // A bitmap may be in one memory DC at a time, though selecting it again into the DC that holds
    // it is fine. The stock bitmap passes for any number of DCs, because its own object is never
    // marked selected.
    if (!dc->isMemory || (bitmap->selected && bitmap != dc->surface)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // The stock default bitmap stands for a fresh 1 x 1 one: it never takes drawing.
    if (handle == Stock().defaultBitmap) bitmap = std::make_shared<Bitmap>(1, 1);
    SelectBitmap(*dc, handle, std::move(bitmap));
  } else {
    Select(*dc, kind, handle, std::move(object));
  }
  return previous;
}

BOOL DeleteObject(HGDIOBJ handle) {
  if (Stock().IsStock(handle)) return TRUE;
  // Drops the table's reference alone. The handle is dead at once, but a context that still has
  // the object selected goes on drawing with it.
  auto removed = Objects().Remove(handle);
  if (!removed) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

int GetObjectW(HGDIOBJ handle, int size, void* buffer) {
  auto bitmap = FindGdiObject<Bitmap>(handle);
  if (!bitmap || !buffer || size < static_cast<int>(sizeof(BITMAP))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Bitmaps alone are described. The fourth field is the bytes per row, 160 for a width of 40, and
  // the null pointer says that the pixels are not exposed.
  const BITMAP info{0, bitmap->width, bitmap->height, bitmap->width * 4, 1, 32, nullptr};
  // Copied bytewise, so the caller's buffer needs no particular alignment; a larger buffer keeps
  // its tail untouched.
  std::memcpy(buffer, &info, sizeof info);
  return sizeof info;
}
