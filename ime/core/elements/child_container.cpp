/*
 * Runs hit tests, painting and moves over a list of child pointers in one shared order. ChildAt
 * and PaintChildren take the list as an argument, so they also work on lists other than children_.
 */
#include "ime/core/elements/child_container.h"

#include "ime/core/elements/ui_element.h"

UiElement* ChildContainer::ChildAt(const ChildList& list, POINT point) {
  for (UiElement* child : list) {
    if (child && child->Contains(point)) return child;
  }
  return nullptr;
}

// Goes through the virtual ChildAt, so a subclass that overrides it changes this search too.
UiElement* ChildContainer::ChildAtPoint(POINT point) { return ChildAt(children_, point); }

void ChildContainer::AddChild(UiElement* child) { children_.push_back(child); }

void ChildContainer::AddChildren(const ChildList& list) {
  children_.insert(children_.end(), list.begin(), list.end());
}

void ChildContainer::PaintChildren(HWND window, HDC dc, const RECT* clip, const ChildList& list) {
  for (UiElement* child : list) {
    if (child && child->Intersects(clip)) child->Paint(window, dc, clip);
  }
}

void ChildContainer::MoveChildren(int x, int y, int flag) {
  for (UiElement* child : children_) {
    if (child) child->Layout(x, y, flag);
  }
}

void ChildContainer::DeleteChildren(bool destroy) {
  // The list is emptied before any child goes, so no destructor can find a dead child in it.
  ChildList taken;
  taken.swap(children_);
  if (destroy) {
    // Deleting a null entry does nothing, but an element must not be listed twice here. Without
    // destroy the elements live on.
    for (UiElement* child : taken) delete child;
  }
}
