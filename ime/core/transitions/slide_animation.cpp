/*
 * Builds a page slide and draws its frames. Both pages are painted into the skin cache's
 * transition strip, the right one by way of the paint buffer, and each frame then copies one
 * panel-sized window of the strip to the screen. The window's position comes from a table of
 * offsets in units, scaled to the screen. The strip belongs to the cache and is shared, so
 * building another slide paints over the pages of the one before.
 */
#include <algorithm>
#include <array>

#include "ime/core/config/config_store.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/core/transitions/animation.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/rect.h"

namespace {

// Offsets per frame, in units: each curve rises past its page width (5 columns of 48 units in
// portrait, of 64 in landscape) by 6 units and settles back on it.
constexpr std::array<int, SlideOffsets::kFrames> kPortraitOffsets{50,  90,  125, 155, 181, 200, 215, 227,
                                                                  237, 240, 242, 244, 246, 244, 242, 240};
// The second value follows the portrait curve scaled to the wider page.
constexpr std::array<int, SlideOffsets::kFrames> kLandscapeOffsets{66,  120, 166, 206, 240, 266, 285, 300,
                                                                   315, 320, 322, 324, 326, 324, 322, 320};

int Width(const RECT& rect) { return rect.right - rect.left; }

// Zero in portrait, so the sums that use it need no case of their own.
int LandscapeShift() { return ConfigStore::IsLandscape() ? ConfigStore::Instance()->LandscapeOffset() : 0; }

}  // namespace

RECT SlideOffsets::StepRect(int frame) const {
  const auto& table = ConfigStore::IsLandscape() ? kLandscapeOffsets : kPortraitOffsets;
  // The clamp keeps a frame outside 0 to 15 within the table. With a unit of 2 in portrait, frame
  // 0 gives 50 x 2 = 100, frame 12 gives 492, and frame 15 settles on 480.
  const int offset =
      table[static_cast<std::size_t>(std::clamp(frame, 0, kFrames - 1))] * ConfigStore::Instance()->Unit();
  RECT out = panel_;
  // Direction 1 runs the curve backwards from the second page: on a 480 wide panel it starts at
  // 480 - 100 = 380 and ends at 0.
  const int shift = direction_ == 1 ? Width(out) - offset : offset;
  OffsetRect(&out, shift, 0);
  return out;
}

SlideAnimation::SlideAnimation(const RECT& rect, HDC strip, int direction,
                               std::unique_ptr<SlideOffsets> offsets, bool noFinalSnap)
    : Animation(SlideOffsets::kFrames, kFrameDelay, rect),
      strip_(strip),
      direction_(direction),
      offsets_(std::move(offsets)),
      noFinalSnap_(noFinalSnap) {}

// On a 480 wide portrait panel the last frame, 15, gives 480 for direction 0 and 0 for direction
// 1. With noFinalSnap_ it stays where the curve put it.
int SlideAnimation::SourceLeft(int frame) const {
  const RECT source = offsets_->StepRect(frame);
  if (frame != FrameCount() - 1 || noFinalSnap_) return source.left;
  // The last frame lands exactly on the new page, wherever the curve stopped.
  return (direction_ == 1 ? 0 : Width(Rect())) + LandscapeShift();
}

// Copies the whole panel and ignores the clip. StepRect moves only x, so the source row is the
// panel's own top.
void SlideAnimation::Draw(HWND /*window*/, HDC dc, const RECT& /*clip*/, int frame) {
  const RECT& rect = Rect();
  BitBlt(dc, rect.left, rect.top, Width(rect), rect.bottom - rect.top, strip_, SourceLeft(frame),
         offsets_->StepRect(frame).top, SRCCOPY);
}

std::unique_ptr<SlideAnimation> BuildSlideTransition(const RECT& rect, HWND window, int direction,
                                                     const ChildList& first, const ChildList& second,
                                                     OffscreenPainter& painter, int brushChoice) {
  SkinCache& skin = *SkinCache::Instance();
  // The second list is the new page in both directions; only its side changes, so that the slide
  // ends on it.
  const ChildList& left = direction == 0 ? first : second;
  const ChildList& right = direction == 0 ? second : first;
  HBRUSH brush = brushChoice != 0 ? skin.BackgroundBrush2() : skin.BackgroundBrush1();

  HDC strip = skin.TransitionBuffer(window);
  // Null when either buffer cannot be had; TransitionPlayer::Start then installs nothing.
  if (!strip) return nullptr;
  const RECT stripArea = skin.TransitionBufferRect();
  FillRect(strip, &stripArea, brush);
  painter.PaintOffscreen(window, strip, rect, left);

  // The painter draws at the panel's own position, so the right page is painted in a separate
  // buffer and then moved across.
  HDC page = skin.PaintBuffer(window);
  if (!page) return nullptr;
  const RECT pageArea = skin.PaintBufferRect();
  FillRect(page, &pageArea, brush);
  painter.PaintOffscreen(window, page, rect, right);
  const int shift = LandscapeShift();
  // Moves four key rows one panel width to the right: at width 480 and no shift, columns 0 to 479
  // land on 480 to 959.
  BitBlt(strip, Width(rect) + shift, 0, Width(rect), 4 * ConfigStore::Instance()->RowHeight(), page, shift, 0,
         SRCCOPY);

  return std::make_unique<SlideAnimation>(rect, strip, direction,
                                          std::make_unique<SlideOffsets>(rect, direction));
}
