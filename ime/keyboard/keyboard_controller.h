#pragma once
// The keyboard's core object: it owns every panel, receives the main window's pointer, timer and
// paint events and hands each to the panel that should have it, composes the panels into one
// off-screen picture per paint, keeps the stack of full-size panels, and is the host through
// which every panel acts. One controller serves the process: each new main window reaches the
// same controller and panels, which pick up its handle from its first event.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ime/core/host/keyboard_host.h"
#include "ime/core/host/panel_listener.h"
#include "ime/core/host/window_event_sink.h"
#include "ime/core/providers/surface_provider_manager.h"
#include "ime/core/words/recent_words_queue.h"
#include "ime/keyboard/composition_state.h"
#include "ime/keyboard/key_press.h"
#include "ime/keyboard/panel_stack.h"
#include "ime/keyboard/press_routing.h"
#include "ime/panels/surface/surface_provider_list.h"

class CandidateBar;
class ListPopup;
class PressEffect;
class SurfaceHost;
class SurfaceProvider;
class TipWindow;
class Toolbar;
class NumberPad;
class SymbolPad;
class EditPad;
class OptionsView;

// The input-method object of the current selection: after a relayout it tells the input panel
// the keyboard's new size at the next paint.
class PendingSizeTarget {
 public:
  virtual void SetPendingSipSize(int width, int height) = 0;

 protected:
  ~PendingSizeTarget() = default;
};

// Recent words are forgotten this long after the last pointer-down.
inline constexpr UINT kIdleTimerId = 62194;
inline constexpr UINT kIdleTimerPeriod = 30000;

class KeyboardController final : public WindowEventSink, public KeyboardHost, public PanelListener {
 public:
  // The process's controller, made (and initialised with the three values) on the first call;
  // every later call returns it whatever the arguments.
  static KeyboardController* Instance(HWND window, IIMCallback* callback, IIMCallback2* callback2);

  // Over the process's provider manager unless given another.
  explicit KeyboardController(SurfaceProviderManager& providers = *SurfaceProviderManager::Instance());
  ~KeyboardController();
  KeyboardController(const KeyboardController&) = delete;
  KeyboardController& operator=(const KeyboardController&) = delete;

  // The main window hands over the input method's current callbacks after every event.
  void SetCallbacks(IIMCallback* callback, IIMCallback2* callback2);
  IIMCallback* Callback() const { return callback_; }
  // Null when no input-method object is selected.
  void SetPendingSizeTarget(PendingSizeTarget* target);

  // WindowEventSink.
  void OnPointerMove(HWND window, int x, int y) override;
  void OnPointerUp(HWND window, int x, int y) override;
  void OnPointerDown(HWND window, int x, int y) override;
  void OnTimer(HWND window, UINT id) override;
  void OnPaint(HWND window, HDC dc, const RECT* rect) override;
  void OnLayout(HWND window) override;

  // KeyboardHost: construction (keyboard_controller.cpp), the panel stack
  // (panel_stack_operations.cpp), layout and reset (keyboard_layout.cpp).
  void Init(const HostConnection& connection) override;
  void Shutdown() override;
  void Refresh() override;
  void ResetComposition() override;
  HWND Window() override;
  void InvalidateKeyboard() override;
  void ShowListPopup(const std::vector<ListItem>& items, PanelListener* listener, int hideOnChoice,
                     int sizeToCount, int twoColumns) override;
  void HideListPopup() override;
  PanelKind TopPanelKind() override;
  void ShowPanel(PanelKind kind) override;
  PanelKind PopPanel() override;
  UiElement* PressEffect() override;
  void Relayout() override;
  int* OneShotFlags() override;

  // KeyboardHost: surfaces, languages and queries (surface_switching.cpp, host_queries.cpp).
  bool IsStrokeSurfaceName(std::u16string_view name) override;
  bool IsStrokeSurface() override;
  LanguageEngine* ActiveEngine() override;
  void SetPrediction(int on) override;
  bool ListPopupKind(int* kind) override;
  int CurrentSurfaceIndex() override;
  void SelectSurface(int index) override;
  void CycleChineseMode(int mode) override;
  void ToggleEnglish() override;
  bool GetCompositionState(int* associated) override;
  bool IsComposing() override;
  bool IsCapsLock() override;
  bool HasCandidates() override;
  bool IsCandidateListShown() override;
  void ShowTip(int id) override;
  void DismissTip() override;
  bool HasActiveEngine() override;
  bool IsWubiSurface(int* maxKeys) override;
  void PageCommand(int result, int id) override;
  std::u16string PageText(int id) override;
  void RedrawToolbarButtons(int id) override;
  void ShowLanguageMenu() override;
  bool CurrentLanguageId(int* out) override;
  void ReselectKeySets() override;
  int ChineseMode() override;

  // KeyboardHost: typing, commit and word input (composition.cpp, on_key.cpp, word_input.cpp).
  void ReplaceFirstLetterKey(KeyObject* key) override;
  void OnKey(KeyObject* key, int reserved, int strokeFilterKey) override;
  void InputText(std::u16string_view word, int consumed, int noLearn, int listFlag, std::u16string reading,
                 int spaced) override;
  void InputWord(std::u16string_view word, int consumed, int noLearn, int listFlag, std::u16string reading,
                 int fixReading, int spaced) override;
  int ShowCandidateList(int reserved, int firstPage, int forward, int keepOnce) override;
  void Undo() override;

  // PanelListener: the answers of the lists the controller opens.
  void OnListDismissed(const std::vector<ListItem>& items) override;
  void OnItemChosen(const ListItem& item, const std::vector<ListItem>& items) override;
  // A long press chooses the item like a tap.
  void OnItemLongPress(const ListItem& item, const std::vector<ListItem>& items) override;

  // The provider at `index` of the surface list names an English surface.
  bool IsEnglishSurface(int index);
  // The names of the surfaces that have a view, the only ones a user can reach.
  std::vector<std::u16string> ReachableSurfaceNames() const;
  // Tells the keyboard surface, when it is on top, that the typed keys changed.
  void NotifyTypedKeysChanged();
  // Empties the undo stack and hides the undo button.
  void ClearUndo();
  // Shows or hides the More button for the candidates there are.
  void UpdateMoreButton();

  // Typing (composition.cpp, on_key.cpp, special_keys.cpp, commit.cpp, word_input.cpp).
  // Queries the engine for the typed keys and spreads the answer over the candidate bar, the
  // letter window and the application's inline text.
  void RefreshComposition(int keepPrevious, int fixedKeys, int labelsAsText, int updateBar);
  // -1 off the Phone Pad; else the typed keys that already stand for one character.
  int PhonePadFixedCount() const;
  // Sends a committed word with the spacing rules and a Shift event, then learns it.
  void CommitTypedWord(std::u16string_view text, std::u16string_view word, int addSpace, int learn);
  // The next-word candidates of the recent words (settings 37 and 39).
  void ShowNextWordCandidates();
  // With inline composition (setting 3): the first `length` units of `text` written selected into
  // the application; an empty text deletes what stands selected.
  void SendText(std::u16string_view text, std::size_t length, int shiftFirst);
  void SendShiftDown();

  // Tests type against an engine of their own in place of the current surface's.
  void SetEngineForTesting(LanguageEngine* engine) { testEngine_ = engine; }

  RecentWordsQueue& RecentWordsOf() { return recentWords_; }
  CandidateBar* Bar() const { return candidateBar_.get(); }
  SurfaceHost* Surfaces() const { return surfaceHost_.get(); }
  CompositionState& Composition() { return composition_; }
  PanelStack& Panels() { return panelStack_; }

 private:
  // OnKey for one press: its steps, then the Phone Pad's ENTER redrawn.
  void Press(const KeyPress& press, int strokeFilterKey);
  void RunPressSteps(const KeyPress& press, int strokeFilterKey);
  bool PressStroke(const KeyPress& press, int strokeFilterKey);
  void PressWithoutEngine(const KeyPress& press);
  void PressComposingKey(const KeyPress& press);
  // True when the press ended with its word key's next-word candidates.
  bool PressReadyText(const KeyPress& press);
  void PressWordEndingCharacter(const KeyPress& press);
  void PressSpecialKey(const KeyPress& press);
  void SendSpecialKeyEvents(const KeyPress& press);
  void TypeMacroPlaceholder(const KeyPress& press);
  // Commits the candidate bar's default word; `wholeComposition` takes the text chosen before
  // along, as a key that ends the composition must.
  void CommitDefaultWord(bool wholeComposition, bool noTrailingSpace);
  // The composed part ends: chosen text, reading, undo steps and recent words are dropped.
  void DropComposedPart();
  void RefreshAfterStrokeChange();
  // The shown list closes and its listener is told.
  void CloseListWithNotice();
  void CloseCandidateList();
  void Learn(std::u16string_view word, const std::u16string& reading);
  // What the application receives; without a callback the text goes to the debug output.
  void SendToApplication(std::u16string_view text);
  void SendKeyEvent(UINT virtualKey, UINT keyState, UINT shiftState, UINT character);
  std::vector<Candidate>& Candidates();

  // The elements that take part in routing and painting at this moment.
  PressTargets CurrentTargets();
  bool TransitionRuns();
  // While a tip shows, presses only dismiss it and every timer goes to it (tip_operations.cpp).
  bool TipShows() const;
  // Every event first adopts the window it comes from.
  void AdoptWindow(HWND window);
  // The list pop-up while it holds items, else null.
  ListPopup* OpenList() const;
  // The provider at the surface host's current index, or null.
  SurfaceProvider* CurrentProvider();
  // The function keys show which panel is on top; the keyboard is repainted.
  void AfterStackChange();

  // The provider manager as the surface host reads it.
  class ManagerProviderList final : public SurfaceProviderList {
   public:
    explicit ManagerProviderList(SurfaceProviderManager& manager) : manager_(manager) {}
    int ProviderCount() override;
    SurfaceProvider* ProviderAt(int index) override;
    int FindProviderByName(const char16_t* name) override;

   private:
    SurfaceProviderManager& manager_;
  };

  HWND window_ = nullptr;
  IIMCallback* callback_ = nullptr;
  // Kept, never called.
  IIMCallback2* callback2_ = nullptr;
  PendingSizeTarget* pendingSizeTarget_ = nullptr;
  LanguageEngine* testEngine_ = nullptr;
  Capture capture_ = Capture::kNothing;
  // Read and cleared by the next commit.
  int noTrailingSpace_ = 0;
  SurfaceProviderManager& providers_;
  ManagerProviderList providerList_{providers_};
  // The panels, each made once by Init.
  std::unique_ptr<::PressEffect> pressEffect_;
  std::unique_ptr<SurfaceHost> surfaceHost_;
  std::unique_ptr<NumberPad> numberPad_;
  std::unique_ptr<SymbolPad> symbolPad_;
  std::unique_ptr<EditPad> editPad_;
  std::unique_ptr<OptionsView> optionsView_;
  std::unique_ptr<CandidateBar> candidateBar_;
  std::unique_ptr<ListPopup> listPopup_;
  // Kept by Shutdown: the tip flags it writes outlive the panels.
  std::unique_ptr<TipWindow> tipWindow_;
  // Only when the toolbar was shown at Init.
  std::unique_ptr<Toolbar> toolbar_;
  RecentWordsQueue recentWords_{this};
  CompositionState composition_;
  PanelStack panelStack_;
  // The full-size panels in layout order; not owning.
  std::vector<PanelBase*> panelList_;
};
