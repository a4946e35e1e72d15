#pragma once
// The keyboard panel of the three key rows: one surface view for each of the first four loaded
// surface providers, of which the current one gets every pointer, timer, paint and engine
// request. It remembers the current surface by name (string value "6") and keeps the key layout
// of the other surfaces apart from the stroke-handwriting surface, which always uses the Phone
// Pad.

#include <array>
#include <memory>
#include <span>

#include "ime/core/elements/panel_base.h"

class KeyObject;
class SurfaceProvider;
class SurfaceProviderList;
class SurfaceView;

class SurfaceHost : public PanelBase {
 public:
  static constexpr int kMaxViews = 4;
  // Page commands of the toolbar's shift and layout buttons.
  static constexpr int kCapitalModeCommand = 1;
  static constexpr int kNextLayoutCommand = 4;

  // `providers` (the controller's provider manager) outlives the host.
  SurfaceHost(KeyboardHost* host, SurfaceProviderList& providers);
  ~SurfaceHost() override;

  void OnPointerMove(HWND window, int x, int y) override;
  void OnPointerUp(HWND window, int x, int y) override;
  void OnPointerDown(HWND window, int x, int y) override;
  void OnTimer(HWND window, UINT id) override;
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  void Layout(int x, int y, int flag) override;
  LanguageEngine* Engine() override;
  void OnPageCommand(int result, int commandId) override;

  void OnTypedKeysChanged(std::span<KeyObject* const> typedKeys, bool redraw);
  void SelectSurface(int index);

  int CurrentIndex() const { return current_; }
  // The view of provider `index` of the list as it stands now, or null. Views are made once, for
  // the providers listed then; a provider dropped from the list since leaves its view unreachable,
  // and the providers after it keep their views under their new indexes.
  SurfaceView* ViewAt(int index) const;
  // The view of the current surface, or null.
  SurfaceView* CurrentView() const { return ViewAt(current_); }
  SurfaceProvider* ProviderAt(int index);

 private:
  void SaveLayout();
  // Stores and saves settings 35 and 43, then every view shows its key set again.
  void ApplyLayout(int fullQwerty, int phonePad);

  SurfaceProviderList& providers_;
  std::array<std::unique_ptr<SurfaceView>, kMaxViews> views_;
  int current_ = 0;
  // Settings 43 and 35 as last seen on a surface other than the stroke surface.
  int savedPhonePad_ = 0;
  int savedFullQwerty_ = 0;
};
