#pragma once
// The answer of a list shown in the list pop-up, to whoever opened it. The item and the list
// belong to the pop-up and stay valid for the whole call; a listener copies what it keeps.

#include <vector>

struct ListItem;

class PanelListener {
 public:
  // The list closed without a choice.
  virtual void OnListDismissed(const std::vector<ListItem>& items) = 0;
  virtual void OnItemChosen(const ListItem& item, const std::vector<ListItem>& items) = 0;
  // A long press on an entry.
  virtual void OnItemLongPress(const ListItem& item, const std::vector<ListItem>& items) = 0;

 protected:
  ~PanelListener() = default;
};
