#pragma once
// The child elements of a panel, in list order: the first child at a point wins the hit test,
// the last one paints on top. Null entries are allowed and skipped by every operation. The
// container does not own its children: the panel that holds it decides (DeleteChildren).

#include <vector>

#include "platform/base/win_types.h"
#include "platform/graphics/rect.h"

class UiElement;

using ChildList = std::vector<UiElement*>;

class ChildContainer {
 public:
  virtual ~ChildContainer() = default;

  // The first child of `list` that contains the point, or null.
  virtual UiElement* ChildAt(const ChildList& list, POINT point);
  virtual UiElement* ChildAtPoint(POINT point);

  void AddChild(UiElement* child);
  void AddChildren(const ChildList& list);
  // Paints every child of `list` that meets `clip`, in list order.
  void PaintChildren(HWND window, HDC dc, const RECT* clip, const ChildList& list);
  void MoveChildren(int x, int y, int flag);
  // Empties the list, destroying the children first when `destroy` is set.
  void DeleteChildren(bool destroy);

  const ChildList& Children() const { return children_; }

 protected:
  ChildList children_;
};
