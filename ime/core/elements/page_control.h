#pragma once
// The page commands a panel answers: the toolbar's page button shows PageLabel and sends the
// commands to the panel on top (through KeyboardHost::PageCommand). A panel of one page keeps
// the defaults.

#include <string>

namespace pagecommand {

inline constexpr int kNextPage = 5;
inline constexpr int kPreviousPage = 6;
inline constexpr int kPin = 14;

}  // namespace pagecommand

class PageControl {
 public:
  virtual ~PageControl() = default;

  // `result` is the gesture that pressed the page button, `commandId` a pagecommand value.
  virtual void OnPageCommand(int /*result*/, int /*commandId*/) {}
  virtual std::u16string PageLabel() { return u"1/1"; }
  virtual bool IsPinned() { return false; }
};
