/*
 * Builds the toolbar's buttons once, groups them into sets and sends painting and pointer input to
 * the set that fits the host's state at that moment. A press finds its button through
 * CurrentButtonSet and holds it in pressed_, while the gesture tracker follows the movement and
 * reports through OnGestureEnd. PressButton then turns the result into a page command for the host
 * or into the button's own OnAction.
 */
#include "ime/panels/toolbar/toolbar.h"

#include "ime/core/config/config_store.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/panels/toolbar/toolbar_geometry.h"
#include "platform/screen/screen_dc.h"

using namespace toolbar;

Toolbar::Toolbar(KeyboardHost* host) : PanelBase(host), tracker_(*this, host, 0) {
  ToolbarButton* enter = AddButton(kEnter, 4);
  ToolbarButton* shift = AddButton(kShift, 0);
  ToolbarButton* prediction = AddButton(kPrediction, 1);
  ToolbarButton* language = AddButton(kLanguage, 2);
  ToolbarButton* next = AddButton(kNextPage, 3);
  ToolbarButton* previous = AddButton(kPreviousPage, 1);
  ToolbarButton* panelMark = AddButton(kPanelMark, 0);
  ToolbarButton* pageNumber = AddButton(kPageNumber, 2);
  ToolbarButton* back = AddButton(kBack, 4);
  ToolbarButton* undo = AddButton(kUndo, 0);
  ToolbarButton* selectAll = AddButton(kSelectAll, 2);
  ToolbarButton* clear = AddButton(kClear, 3);
  ToolbarButton* pin = AddButton(kPin, 0);
  ToolbarButton* redo = AddButton(kRedo, 1);
  ToolbarButton* hours = AddButton(kHours, 2);
  ToolbarButton* mins = AddButton(kMins, 3);
  ToolbarButton* am = AddButton(kAm, 0);
  ToolbarButton* pm = AddButton(kPm, 1);
  ToolbarButton* symbolPad = AddButton(kSymbolPad, 3);
  ToolbarButton* chineseMode = AddButton(kChineseMode, 1);

  // The position in a set must equal the cell given to AddButton, since a button lays itself out
  // from its cell and not from its place here. Back, for example, has cell 4 and stands last in
  // each set that holds it.
  sets_[kKeyboardSet] = {shift, prediction, language, symbolPad, enter};
  sets_[kChineseKeyboardSet] = {shift, chineseMode, language, symbolPad, enter};
  sets_[kNumberPadSet] = {am, pm, hours, mins, back};
  sets_[kSymbolPadSet] = {pin, previous, pageNumber, next, back};
  sets_[kEditPadSet] = {undo, redo, selectAll, clear, back};
  sets_[kOtherPanelSet] = {panelMark, previous, pageNumber, next, back};
  sets_[kCandidateListSet] = {nullptr, previous, pageNumber, next, back};
  sets_[kLanguageListSet] = {nullptr, nullptr, language, nullptr, back};
  sets_[kOtherListSet] = {nullptr, nullptr, nullptr, nullptr, back};

  // Comes after the buttons are made, because Layout places them too. The arguments go unused; the
  // position comes from the configuration.
  Layout(0, ConfigStore::Instance()->KeyboardHeight(), 0);
}

Toolbar::~Toolbar() = default;

ToolbarButton* Toolbar::AddButton(int id, int cell) {
  // The vector holds pointers, so the raw pointers kept in the sets stay valid when it grows.
  buttons_.push_back(std::make_unique<ToolbarButton>(host_, id, cell));
  return buttons_.back().get();
}

const ChildList& Toolbar::CurrentButtonSet() {
  constexpr int kLanguageMenuItem = 1;
  // The order of these tests is the precedence: a candidate list shown over the symbol pad wins.
  // ToolbarButton::Back tests the same states in the same order, so keep the two in step.
  if (host_->IsCandidateListShown()) return sets_[kCandidateListSet];
  if (int kind = 0; host_->ListPopupKind(&kind)) {
    return sets_[kind == kLanguageMenuItem ? kLanguageListSet : kOtherListSet];
  }
  switch (host_->TopPanelKind()) {
    case PanelKind::kSurfaceHost:
      return sets_[host_->ChineseMode() != 0 ? kChineseKeyboardSet : kKeyboardSet];
    case PanelKind::kNumberPad:
      return sets_[kNumberPadSet];
    case PanelKind::kSymbolPad:
      return sets_[kSymbolPadSet];
    case PanelKind::kEditPad:
      return sets_[kEditPadSet];
    case PanelKind::kOptionsView:
    case PanelKind::kNone:
      break;
  }
  return sets_[kOtherPanelSet];
}

void Toolbar::Layout(int /*x*/, int /*y*/, int /*flag*/) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int top = ToolbarTop(config);
  const int shift = ToolbarShift(config);
  SetRect(shift, top, config.ScreenWidth() + shift, top + ToolbarBarHeight(config), false);
  for (const auto& button : buttons_) button->Layout(0, 0, 0);
}

void Toolbar::Paint(HWND /*window*/, HDC dc, const RECT* clip) {
  PaintChildren(host_->Window(), dc, clip, CurrentButtonSet());
}

void Toolbar::Invalidate() {
  for (UiElement* button : CurrentButtonSet()) {
    if (button) button->Invalidate();
  }
}

void Toolbar::RepaintButtons(int id) {
  const HWND window = host_->Window();
  for (UiElement* element : CurrentButtonSet()) {
    auto* button = static_cast<ToolbarButton*>(element);
    if (!button || button->Id() != id) continue;
    HDC dc = GetDC(window);
    RECT area;
    button->Paint(window, dc, button->GetRect(&area));
    ReleaseDC(window, dc);
  }
}

void Toolbar::OnPointerDown(HWND window, int x, int y) {
  // An empty cell gives null, and the move and release that follow are then ignored.
  pressed_ = static_cast<ToolbarButton*>(ChildAt(CurrentButtonSet(), POINT{x, y}));
  if (!pressed_) return;
  pressed_->SetPressed(true);
  pressed_->Invalidate();
  tracker_.OnPointerDown(window, x, y, pressed_, true, false);
}

void Toolbar::OnPointerMove(HWND window, int x, int y) {
  if (pressed_) tracker_.OnPointerMove(window, x, y);
}

void Toolbar::OnPointerUp(HWND window, int x, int y) {
  if (!pressed_) return;
  // The pressed look ends before the tracker runs, as the action may change which buttons are
  // shown.
  pressed_->SetPressed(false);
  pressed_->Invalidate();
  tracker_.OnPointerUp(window, x, y, true, false);
  // Cleared last: OnGestureEnd does nothing once pressed_ is null, so clearing it before the
  // tracker's call would lose the action.
  pressed_ = nullptr;
}

void Toolbar::OnGestureEnd(int result, UiElement* /*element*/) {
  if (pressed_) PressButton(pressed_, result);
}

void Toolbar::PressButton(ToolbarButton* button, int result) {
  const int id = button->Id();
  // Switching prediction, language or Chinese mode mid-word would strand the typed keys.
  if ((id == kPrediction || id == kLanguage || id == kChineseMode) && IsComposingWord(*host_)) return;
  // These ids need the gesture result, which only the host's page command takes into account;
  // OnAction ignores it.
  switch (id) {
    case kShift:
    case kNextPage:
    case kPreviousPage:
    case kPageNumber:
    case kPin:
      host_->PageCommand(result, id);
      break;
    default:
      button->OnAction(result, 0);
      break;
  }
}
