/*
 * Checks the parts a panel is built from: grid cells, child container, elements and PanelBase.
 * Logging elements write paints, layouts and deletions into the fixture's log in the order they
 * happen, and the device records the repainted rectangles, so the cases can compare whole
 * sequences. Each case runs at two units, which shows that sizes scale.
 */
#include "ime/core/elements/ui_element.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ime/core/elements/key_grid.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/elements/panel_base.h"
#include "ime/core/host/mock_keyboard_host.h"

using testing::NiceMock;
using testing::Return;

namespace {

using Log = std::vector<std::string>;

// An element that logs its paints and layouts under its name, and its destruction.
class LoggingElement : public TestElement {
 public:
  LoggingElement(KeyboardHost* host, RECT rect, std::string name, Log& log)
      : TestElement(host, rect), name_(std::move(name)), log_(log) {}
  ~LoggingElement() override { log_.push_back(name_ + " deleted"); }

  void Paint(HWND, HDC, const RECT*) override { log_.push_back(name_ + " painted"); }
  void Layout(int x, int y, int flag) override {
    log_.push_back(name_ + " layout " + std::to_string(x) + "," + std::to_string(y) + "," +
                   std::to_string(flag));
  }

 private:
  std::string name_;
  // A reference to the fixture's log, which must outlive the element, since its destructor still
  // writes to it.
  Log& log_;
};

// An element whose hit and repaint area is its stored rectangle moved 100 pixels right.
class ShiftedElement : public TestElement {
 public:
  using TestElement::TestElement;
  RECT* GetRect(RECT* out) override {
    *out = rect_;
    OffsetRect(out, 100, 0);
    return out;
  }
};

// A panel that takes no presses.
class QuietPanel : public PanelBase {
 public:
  using PanelBase::PanelBase;
  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
};

class ElementTest : public testing::TestWithParam<int> {
 protected:
  // Invalidate repaints the host's window, so the mock must return the device's for TakePaints to
  // see anything.
  ElementTest() { ON_CALL(host_, Window()).WillByDefault(Return(device_.Window())); }

  int U() const { return GetParam(); }

  KeyboardTestDevice device_{GetParam()};
  NiceMock<MockKeyboardHost> host_;
  Log log_;
};

INSTANTIATE_TEST_SUITE_P(Units, ElementTest, testing::Values(1, 2),
                         [](const auto& info) { return "u" + std::to_string(info.param); });

TEST_P(ElementTest, GridCellsAreFiveColumnsByThreeRowsAndOutsideCellsAreCellZero) {
  const int column = KeyboardTestDevice::Config().ColumnWidth();
  const int row = KeyboardTestDevice::Config().RowHeight();
  ASSERT_EQ(column, 48 * U());
  struct Case {
    int cell;
    RECT rect;
  };
  // A cell is row times five plus column, so 7 is row 1, column 2. Numbers outside 0 to 14 fall
  // back to cell 0; plain division would put -1 in row 0 and -6 in row -1, so the two are
  // different cases.
  const RECT cellZero{0, 0, column, row};
  const Case cases[] = {
      {0, cellZero},
      {4, {4 * column, 0, 5 * column, row}},
      {7, {2 * column, row, 3 * column, 2 * row}},
      {10, {0, 2 * row, column, 3 * row}},
      {14, {4 * column, 2 * row, 5 * column, 3 * row}},
      {15, cellZero},
      {-1, cellZero},
      {-6, cellZero},
  };
  for (const Case& c : cases) {
    RECT rect;
    EXPECT_EQ(*GridCellRect(&rect, c.cell), c.rect) << "cell " << c.cell;
  }
}

TEST_P(ElementTest, TheFirstChildInTheListIsHitAndTheLastPaintsOnTop) {
  ChildContainer container;
  LoggingElement early{&host_, {0, 0, 50, 50}, "early", log_};
  LoggingElement late{&host_, {25, 25, 75, 75}, "late", log_};
  LoggingElement away{&host_, {100, 100, 150, 150}, "away", log_};
  // Nulls go in with the real children, and the hit test and painting below must cope with them.
  container.AddChild(nullptr);
  container.AddChildren({&early, nullptr, &late});
  container.AddChild(&away);

  // The point lies in both early and late; the one added first wins.
  EXPECT_EQ(container.ChildAtPoint({30, 30}), &early);
  EXPECT_EQ(container.ChildAtPoint({50, 50}), &late);  // right and bottom edges are outside
  // Past late, which ends at 75, and one pixel short of away, which starts at 100.
  EXPECT_EQ(container.ChildAtPoint({99, 99}), nullptr);
  const RECT clip{0, 0, 80, 80};
  container.PaintChildren(nullptr, nullptr, &clip, container.Children());
  EXPECT_EQ(log_, (Log{"early painted", "late painted"}));
  // False empties the list without deleting; deleting would destroy these stack objects twice.
  container.DeleteChildren(false);  // they are not the container's
  EXPECT_TRUE(container.Children().empty());
  EXPECT_EQ(log_.size(), 2u);
}

TEST_P(ElementTest, AnElementRepaintsItsRectangleAtOnce) {
  TestElement key{&host_, {10, 20, 30, 40}};
  key.Invalidate();
  EXPECT_EQ(device_.TakePaints(), (std::vector<RECT>{RECT{10, 20, 30, 40}}));
  key.SetRect(50, 60, 70, 80, false);
  EXPECT_TRUE(device_.TakePaints().empty());
  // Only the new rectangle is painted, not the place the element came from.
  key.SetRect(50, 60, 70, 80, true);
  EXPECT_EQ(device_.TakePaints(), (std::vector<RECT>{RECT{50, 60, 70, 80}}));
}

TEST_P(ElementTest, AnotherRectangleFromGetRectMovesHitAndRepaintAreas) {
  ShiftedElement key{&host_, {0, 0, 20, 20}};
  EXPECT_FALSE(key.Contains({10, 10}));
  EXPECT_TRUE(key.Contains({110, 10}));
  // Overlaps the shifted rectangle, 100 to 120, but not the stored one, 0 to 20.
  const RECT clip{115, 0, 200, 5};
  EXPECT_TRUE(key.Intersects(&clip));
  key.Invalidate();
  EXPECT_EQ(device_.TakePaints(), (std::vector<RECT>{RECT{100, 0, 120, 20}}));
}

TEST_P(ElementTest, APanelCoversTheKeyRowsAndLaysOutItsChildren) {
  auto panel = std::make_unique<QuietPanel>(&host_);
  // The panel owns its children, hence new here; the reset below must log the deletion.
  panel->AddChild(new LoggingElement(&host_, {}, "key", log_));
  panel->AddChild(nullptr);
  panel->Layout(1, 2, 3);
  const int column = KeyboardTestDevice::Config().ColumnWidth();
  const int row = KeyboardTestDevice::Config().RowHeight();
  RECT rect;
  EXPECT_EQ(*panel->GetRect(&rect), (RECT{0, row, 5 * column, 4 * row}));
  EXPECT_EQ(panel->Engine(), nullptr);
  EXPECT_EQ(panel->PageLabel(), u"1/1");
  // SetPosition lays the child out with 0, the keyboard height and 0; the height is four rows,
  // hence the second log entry.
  panel->Children()[0]->SetPosition(7);
  EXPECT_EQ(panel->Children()[0]->Position(), 7);
  panel.reset();
  EXPECT_EQ(log_, (Log{"key layout 1,2,3", "key layout 0," + std::to_string(4 * row) + ",0", "key deleted"}));
}

TEST_P(ElementTest, InLandscapeAPanelIsCentred) {
  ASSERT_TRUE(ConfigureScreen(360 * U(), 240 * U(), 0));
  KeyboardTestDevice::Config().LongerSide = 360 * U();
  QuietPanel panel{&host_};
  panel.Layout(0, 0, 0);
  const int column = KeyboardTestDevice::Config().ColumnWidth();
  const int row = KeyboardTestDevice::Config().RowHeight();
  ASSERT_EQ(column, 64 * U());
  RECT rect;
  // Five columns of 64 units take 320 of the 360, and half of the remaining 40 gives the left
  // margin of 20.
  EXPECT_EQ(*panel.GetRect(&rect), (RECT{20 * U(), row, 20 * U() + 5 * column, 4 * row}));
}

}  // namespace
