#pragma once
// The keyboard of one surface folder: the three key rows under the candidate bar, built once from
// the surface's provider as three key sets (Full QWERTY, Vexa, Phone Pad), of which the set of the
// layout in force is shown. The view turns presses into keys for KeyboardHost::OnKey, switches
// the layout by a long horizontal slide, keeps the capital mode and the space control's place,
// and holds the key-letter tables its engine searches with.

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/api/key_input.h"
#include "engine/api/key_record.h"
#include "ime/core/elements/panel_base.h"
#include "ime/core/gestures/gesture_listener.h"
#include "ime/core/gestures/gesture_tracker.h"
#include "ime/core/host/panel_listener.h"
#include "ime/core/transitions/animation.h"
#include "ime/panels/surface/key_letters.h"
#include "ime/panels/surface/press_effect.h"

class SpaceKey;
class SurfaceHost;
class SurfaceKey;
class SurfaceProvider;

// The window timer of a key's long press.
inline constexpr UINT kKeyLongPressTimerId = 8210;
// While the space control is held, SPACE repeats at this period (milliseconds).
inline constexpr UINT kSpaceRepeatPeriod = 80;

enum class KeyLayout { kFullQwerty, kVexa, kPhonePad };
// The layout settings 43 and 35 put in force.
KeyLayout LayoutInForce();
// Stores and saves settings 35 and then 43.
void SaveKeyLayout(int fullQwerty, int phonePad);

// The strings handed to LanguageEngine::GetCandidates for one layout.
struct LetterTables {
  LetterTable letters;
  LetterTable second;
};

class SurfaceView : public PanelBase,
                    public GestureListener,
                    public PressedKeyPainter,
                    public TransitionListener,
                    public PanelListener,
                    public OffscreenPainter {
 public:
  static constexpr int kCapitalOff = 0;
  static constexpr int kCapitalOnce = 1;
  static constexpr int kCapsLock = 2;

  // The view of provider `index` of the surface host's list; empty when there is none.
  SurfaceView(KeyboardHost* host, int index, SurfaceHost* surfaceHost);
  ~SurfaceView() override;

  void OnPointerMove(HWND window, int x, int y) override;
  void OnPointerUp(HWND window, int x, int y) override;
  void OnPointerDown(HWND window, int x, int y) override;
  void OnTimer(HWND window, UINT id) override;
  void Layout(int x, int y, int flag) override;
  LanguageEngine* Engine() override;

  // The controller's typed keys changed: on the Phone Pad the letter slots show the letters of
  // the first group key typed.
  void OnTypedKeysChanged(std::span<KeyObject* const> typedKeys, bool redraw);
  // Shows the key set of the layout in force.
  void SelectKeySet();
  // Redraws the Phone Pad's ENTER (code 260, cell 4).
  void RedrawPhonePadEnterKey();
  void RebuildLetterTables();
  // `direction` 0 (leftward) or 1 (rightward) moves to the previous or next layout.
  void SwitchLayoutBySwipe(int direction);
  void SetCapitalMode(int mode);
  int CapitalMode() const { return capitalMode_; }
  // Moves the space control to the middle (0), left (1) or right (2) of the bottom row.
  void ArrangeBottomRow(int variant, bool save);

  // GestureListener
  void OnGestureEnd(int result, UiElement* element) override;
  void OnSlideUp(UiElement* element) override;
  void OnGestureChange(HWND window, int result, UiElement* element) override;
  void OnHorizontalSlide(HWND window, int direction, int x, int y) override;
  void OnSlidePath(int pathClass) override;
  void OnSlideStart() override;

  // PressedKeyPainter: draws the held key for the press-effect overlay.
  void PaintPressedKey(HDC dc, const RECT& rect) override;
  // The overlay's background of the current layout and keyboard size.
  static HDC PressEffectImage();

  // PanelListener of the long-press menu.
  void OnListDismissed(const std::vector<ListItem>&) override {}
  void OnItemChosen(const ListItem& item, const std::vector<ListItem>& items) override;
  void OnItemLongPress(const ListItem& item, const std::vector<ListItem>& items) override;

  // OffscreenPainter: paints the keys of one key set into `dc` (a slide transition draws the
  // outgoing and the incoming set while only one is shown).
  void PaintOffscreen(HWND window, HDC dc, RECT clip, const ChildList& keys) override;
  // TransitionListener: when the layout slide ends the new key set is shown.
  void OnTransitionStart(Animation&) override {}
  void OnTransitionDone(std::unique_ptr<Animation> animation) override;

  SurfaceProvider* Provider() const { return provider_; }
  const ChildList& KeySet(KeyLayout layout) const;
  // The tables of the layout in force.
  LetterTables CurrentLetterTables() const;
  const std::array<std::string, 29>& FullQwertyLetters() const { return letterTables_.qwerty; }
  const std::array<std::string, 15>& VexaLetters() const { return letterTables_.vexa; }
  const std::array<std::string, 9>& PhonePadLetters() const { return letterTables_.phonePad; }
  UiElement* PressedKey() const { return pressed_; }

 private:
  // Construction
  void BuildKeySets();
  KeyObject* Keep(std::unique_ptr<KeyObject> face);
  UiElement* Keep(std::unique_ptr<UiElement> key);
  KeyObject* MakeFace(const KeyRecord& record, bool shifted);
  SurfaceKey* MakeKey(std::uint16_t code, int cell, KeyLayout layout);
  SurfaceKey* MakeHalfKey(int cell, int half, std::uint16_t left, std::uint16_t right, std::uint16_t own);
  // The letter face (unshifted or shifted) a half key shows for a Full QWERTY letter.
  KeyObject* MakeLetterFace(std::uint16_t letter, bool shifted);

  // Presses
  bool IsStrokeSurface() const;
  UINT LongPressDelay() const;
  void StartLongPressTimer(UINT delay);
  void ShowGroupOnLetterSlots(std::uint16_t groupCode, bool shifted, bool redraw);
  void RestoreLetterSlots(bool redraw);
  void RestoreKey(UiElement* key);
  void EndGesture(int result, UiElement* element);
  void SendFace(KeyObject* face);
  void OpenLongPressMenu(SurfaceKey& key, int result);
  void AddFaceItem(std::vector<ListItem>& list, SurfaceKey& key, int gesture, int& counter, bool shifted,
                   bool variants);
  void AddAlternatives(std::vector<ListItem>& list, char16_t ch, int& counter);
  // The key of a letter the surface data puts on a key besides its own, made on first use.
  KeyObject* OutputLetterKey(char16_t letter, bool upper);
  void DragSpaceControl(int x, int y);
  void ForEachOtherView(void (*action)(SurfaceView&, int), int argument);

  SurfaceHost* surfaceHost_;
  SurfaceProvider* provider_ = nullptr;
  GestureTracker tracker_;

  std::vector<std::unique_ptr<UiElement>> keys_;
  std::vector<std::unique_ptr<KeyObject>> faces_;
  std::map<char16_t, KeyObject*> outputLetters_;
  ChildList qwertySet_;
  ChildList vexaSet_;
  ChildList padSet_;
  SpaceKey* space_ = nullptr;
  SpaceKey* padSpace_ = nullptr;
  // The Vexa keys 266..269 and their Full QWERTY halves, which move with the space control.
  std::array<SurfaceKey*, 4> bottomVexa_{};
  std::array<SurfaceKey*, 8> bottomHalves_{};
  // The Phone Pad keys of cells 0, 5, 10 and 1.
  std::array<SurfaceKey*, 4> letterSlots_{};

  KeyLetterTables letterTables_;

  UiElement* pressed_ = nullptr;
  int gestureResult_ = 0;
  // The press was used up (long press, layout switch, space drag, stroke path): its release
  // sends nothing.
  bool consumed_ = false;
  bool longPressed_ = false;
  int capitalMode_ = kCapitalOff;
};
