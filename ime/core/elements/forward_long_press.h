#pragma once
// For list listeners to which a long press on an entry means the same as choosing it.

#include <vector>

#include "ime/core/host/panel_listener.h"

class ForwardLongPressToChosen : public PanelListener {
 public:
  void OnItemLongPress(const ListItem& item, const std::vector<ListItem>& items) override {
    OnItemChosen(item, items);
  }

 protected:
  ~ForwardLongPressToChosen() = default;
};
