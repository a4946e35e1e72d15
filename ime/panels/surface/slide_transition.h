#pragma once
// The slide animation between two key sets belongs to the controller's transition player. It
// installs a starter here; without one, or when the starter cannot animate, a layout switch shows
// the new key set at once.

#include "ime/core/elements/child_container.h"

class SurfaceView;

// Starts sliding from `from` to `to` in `direction` (0 leftward, 1 rightward) over the view's
// rectangle; the player then calls SurfaceView::PaintOffscreen for each frame and
// SurfaceView::OnTransitionDone at the end. False when no animation was started.
using SlideTransitionStarter = bool (*)(SurfaceView& view, int direction, const ChildList& from,
                                        const ChildList& to);

// Null removes the starter again.
void InstallSlideTransitionStarter(SlideTransitionStarter starter);
bool StartSlideTransition(SurfaceView& view, int direction, const ChildList& from, const ChildList& to);
