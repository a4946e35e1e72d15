#pragma once
// A panel: an element over the three key rows under the candidate bar that holds child elements
// and owns them (they are destroyed with it), paints them, and answers page commands.

#include "ime/core/elements/child_container.h"
#include "ime/core/elements/page_control.h"
#include "ime/core/elements/ui_element.h"

class LanguageEngine;

class PanelBase : public UiElement, public ChildContainer, public PageControl {
 public:
  explicit PanelBase(KeyboardHost* host) : UiElement(host) {}
  ~PanelBase() override;

  void Paint(HWND window, HDC dc, const RECT* clip) override;
  // Covers the key rows (centred in landscape), then lays out every child with the same arguments.
  void Layout(int x, int y, int flag) override;
  // The language engine the panel types with; null for a panel that types without one.
  virtual LanguageEngine* Engine() { return nullptr; }
};
