/*
 * Decides which element takes a press and draws the elements in layers, working only from the
 * pointers passed in. FindPressTarget turns a point into a role, and CapturedElement later turns
 * that role back into whichever element holds it then, so a press need not keep a pointer to an
 * element.
 */
#include "ime/keyboard/press_routing.h"

#include <initializer_list>
#include <utility>

#include "ime/core/elements/ui_element.h"

Capture FindPressTarget(const PressTargets& targets, POINT point) {
  // The order of the entries is the priority: where two elements overlap, the earlier one takes
  // the point.
  const std::pair<UiElement*, Capture> order[] = {{targets.toolbar, Capture::kToolbar},
                                                  {targets.listPopup, Capture::kListPopup},
                                                  {targets.topPanel, Capture::kTopPanel},
                                                  {targets.candidateBar, Capture::kCandidateBar}};
  for (const auto& [element, capture] : order) {
    if (element && element->Contains(point)) return capture;
  }
  return Capture::kNothing;
}

UiElement* CapturedElement(const PressTargets& targets, Capture capture) {
  switch (capture) {
    case Capture::kTopPanel:
      return targets.topPanel;
    case Capture::kCandidateBar:
      return targets.candidateBar;
    case Capture::kListPopup:
      return targets.listPopup;
    case Capture::kToolbar:
      return targets.toolbar;
    case Capture::kNothing:
      break;
  }
  return nullptr;
}

void PaintLayersInto(const PaintLayers& layers, HWND window, HDC dc, const RECT& rect) {
  // Tells whether it painted, which decides below between the list and the top panel.
  const auto paintIfIntersecting = [&](UiElement* element) {
    if (!element || !element->Intersects(&rect)) return false;
    element->Paint(window, dc, &rect);
    return true;
  };
  paintIfIntersecting(layers.targets.toolbar);
  if (!paintIfIntersecting(layers.targets.listPopup)) paintIfIntersecting(layers.targets.topPanel);
  paintIfIntersecting(layers.targets.candidateBar);
  // Overlays are not tested against the rectangle; they come last so that they lie over the rest.
  for (UiElement* overlay : {layers.pressEffect, layers.tip}) {
    if (overlay) overlay->Paint(window, dc, &rect);
  }
}
