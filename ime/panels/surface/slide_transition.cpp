/*
 * Keeps one starter for the whole program; a new install replaces the last, and with none
 * StartSlideTransition returns false.
 */
#include "ime/panels/surface/slide_transition.h"

namespace {
SlideTransitionStarter installed = nullptr;
}

void InstallSlideTransitionStarter(SlideTransitionStarter starter) { installed = starter; }

bool StartSlideTransition(SurfaceView& view, int direction, const ChildList& from, const ChildList& to) {
  return installed != nullptr && installed(view, direction, from, to);
}
