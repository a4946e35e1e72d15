#pragma once
// How surface keys and the space control are painted from the skin: a background image stretched
// over the key, glyph sprites picked by the faces' glyph indexes, and for a held key an off-screen
// copy shrunk into the key so that it looks pushed in.

#include "platform/graphics/gdi.h"

class SurfaceKey;

// Copies `cell` of `image` to (x, y) at its own size; the image's pixel (1,1) is its transparent
// colour. Nothing for a missing image.
void CopyCell(HDC dc, int x, int y, HDC image, const RECT& cell);

// Where a key paints: straight into the window's context, or for a held key into the key buffer,
// which Finish then shrinks into the key's rectangle.
class KeyCanvas {
 public:
  KeyCanvas(HWND window, HDC dc, const RECT& rect, bool pressed, HBRUSH bufferBrush);
  // Draws the held key's buffer into the window's context.
  void Finish();

  HDC Target() const { return target_; }
  // The key's rectangle in Target.
  const RECT& Area() const { return area_; }

 private:
  HDC dc_;
  RECT rect_;
  HDC target_;
  RECT area_;
  bool buffered_;
};

// Paints `key` as `gesture` shows it, over `background` when given (the press effect) or else the
// key's own background. `singleFace` shows only the face the gesture gives.
void DrawSurfaceKey(SurfaceKey& key, int gesture, const RECT& rect, bool pressed, HDC background, HDC dc,
                    bool singleFace);
