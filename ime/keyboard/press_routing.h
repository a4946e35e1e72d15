#pragma once
// Which element of the keyboard window a press belongs to, and the order in which the elements
// are painted over each other. The controller names the elements that take part at that moment;
// an element absent from the window (no toolbar, an empty list, an empty stack) is null.

#include "platform/base/win_types.h"
#include "platform/graphics/rect.h"

class UiElement;

// The element that receives the rest of a press, from its pointer-down to its pointer-up.
enum class Capture : int { kNothing = 0, kTopPanel = 1, kCandidateBar = 2, kListPopup = 3, kToolbar = 4 };

struct PressTargets {
  UiElement* toolbar = nullptr;
  // Only while it holds items.
  UiElement* listPopup = nullptr;
  UiElement* topPanel = nullptr;
  UiElement* candidateBar = nullptr;
};

// The first of toolbar, list pop-up, top panel and candidate bar that contains the point.
Capture FindPressTarget(const PressTargets& targets, POINT point);
// The element a capture names now; null for kNothing or an element that is gone.
UiElement* CapturedElement(const PressTargets& targets, Capture capture);

struct PaintLayers {
  PressTargets targets;
  // Only while active.
  UiElement* pressEffect = nullptr;
  // Only while it shows.
  UiElement* tip = nullptr;
};

// Paints, in this order, what intersects the rectangle: the toolbar; the list pop-up, or where it
// does not intersect the top panel; the candidate bar; then the press effect and the tip.
void PaintLayersInto(const PaintLayers& layers, HWND window, HDC dc, const RECT& rect);
