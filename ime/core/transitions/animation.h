#pragma once
// Page changes slide in: the old and the new page are painted once side by side into an
// off-screen strip, and each frame copies a window of that strip, moving from the old page to the
// new one with a slight overshoot. Panels take part as painters of their pages and as listeners
// that get the animation back when it ends.

#include <array>
#include <memory>

#include "ime/core/elements/child_container.h"
#include "platform/windows/windows.h"

// A panel that can paint a given list of its elements into any device context.
class OffscreenPainter {
 public:
  virtual void PaintOffscreen(HWND window, HDC dc, RECT clip, const ChildList& children) = 0;

 protected:
  ~OffscreenPainter() = default;
};

class Animation;

// A panel told when its animation starts and ends.
class TransitionListener {
 public:
  virtual void OnTransitionStart(Animation& animation) = 0;
  // The animation has ended or was replaced; the listener owns it from now on.
  virtual void OnTransitionDone(std::unique_ptr<Animation> animation) = 0;

 protected:
  ~TransitionListener() = default;
};

class Animation {
 public:
  Animation(int frameCount, int frameDelay, const RECT& rect)
      : frameCount_(frameCount), frameDelay_(frameDelay), rect_(rect) {}
  virtual ~Animation() = default;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  virtual void Draw(HWND window, HDC dc, const RECT& clip, int frame) = 0;
  virtual bool IsDone(int frame) const { return frame >= frameCount_; }
  // Milliseconds until the frame after `frame`.
  virtual int FrameDelay(int /*frame*/) const { return frameDelay_; }
  // The window area the frame paints.
  virtual RECT GetRect(int frame) const = 0;

  int FrameCount() const { return frameCount_; }
  const RECT& Rect() const { return rect_; }

 private:
  int frameCount_;
  int frameDelay_;
  RECT rect_;
};

// Where in the strip each frame of a slide looks.
class SlideOffsets {
 public:
  static constexpr int kFrames = 16;

  SlideOffsets(const RECT& panel, int direction) : panel_(panel), direction_(direction) {}
  // The strip area shown at `frame`: direction 0 moves right from the first page, direction 1
  // left from the second.
  RECT StepRect(int frame) const;

 private:
  RECT panel_;
  int direction_;
};

class SlideAnimation final : public Animation {
 public:
  static constexpr int kFrameDelay = 20;

  // `strip` holds both pages side by side (not owned).
  SlideAnimation(const RECT& rect, HDC strip, int direction, std::unique_ptr<SlideOffsets> offsets,
                 bool noFinalSnap = false);

  void Draw(HWND window, HDC dc, const RECT& clip, int frame) override;
  RECT GetRect(int /*frame*/) const override { return Rect(); }
  // The strip's x shown at `frame`, after the last frame's snap onto the new page.
  int SourceLeft(int frame) const;

 private:
  HDC strip_;
  int direction_;
  std::unique_ptr<SlideOffsets> offsets_;
  bool noFinalSnap_;
};

// Paints `first` and `second` side by side into the skin cache's transition strip, in the order
// `direction` says, on the background brush `brushChoice` picks; the animation between them.
std::unique_ptr<SlideAnimation> BuildSlideTransition(const RECT& rect, HWND window, int direction,
                                                     const ChildList& first, const ChildList& second,
                                                     OffscreenPainter& painter, int brushChoice);
