#pragma once
// What the panels, lists and pop-up windows of the keyboard may ask of the controller that owns
// them. Each of them keeps a pointer to this interface and never sees the controller itself.

#include <string>
#include <string_view>
#include <vector>

#include "ime/core/host/panel_kind.h"
#include "platform/base/win_types.h"

class IIMCallback;
class IIMCallback2;
class KeyObject;
class LanguageEngine;
class PanelListener;
class UiElement;
struct ListItem;

// The input panel's window and callbacks the controller starts with; none of them is owned.
struct HostConnection {
  HWND window = nullptr;
  IIMCallback* callback = nullptr;
  // Kept, never called.
  IIMCallback2* callback2 = nullptr;
};

class KeyboardHost {
 public:
  // Builds every panel and keeps the window and the callbacks.
  virtual void Init(const HostConnection& connection) = 0;
  virtual void Shutdown() = 0;
  // Queries the engine again for the typed keys, keeping the candidate bar's default word.
  virtual void Refresh() = 0;
  // Forgets the typed keys, the strokes, the undo entries and the candidates.
  virtual void ResetComposition() = 0;
  virtual bool IsStrokeSurfaceName(std::u16string_view name) = 0;
  virtual bool IsStrokeSurface() = 0;
  // Puts `key` in place of the first typed letter-group key and queries again.
  virtual void ReplaceFirstLetterKey(KeyObject* key) = 0;
  // Every key a panel produces ends here. `reserved` is not read; `strokeFilterKey` lets a stroke
  // key act as a stroke. A null key is ignored.
  virtual void OnKey(KeyObject* key, int reserved, int strokeFilterKey) = 0;
  // InputWord without a chosen reading.
  virtual void InputText(std::u16string_view word, int consumed, int noLearn, int listFlag,
                         std::u16string reading, int spaced) = 0;
  // A chosen word covering the first `consumed` typed keys: committed when it covers them all,
  // else appended to the composed text.
  virtual void InputWord(std::u16string_view word, int consumed, int noLearn, int listFlag,
                         std::u16string reading, int fixReading, int spaced) = 0;
  virtual HWND Window() = 0;
  // The current surface's engine while its candidates are offered, else null.
  virtual LanguageEngine* ActiveEngine() = 0;
  // Switches predictive input (and forgets the recent words).
  virtual void SetPrediction(int on) = 0;
  virtual void InvalidateKeyboard() = 0;
  virtual void ShowListPopup(const std::vector<ListItem>& items, PanelListener* listener, int hideOnChoice,
                             int sizeToCount, int twoColumns) = 0;
  // Closes the list without telling its listener.
  virtual void HideListPopup() = 0;
  // The kind of the list pop-up's first item; false, with `kind` untouched, when it is empty.
  virtual bool ListPopupKind(int* kind) = 0;
  virtual int CurrentSurfaceIndex() = 0;
  virtual void SelectSurface(int index) = 0;
  virtual PanelKind TopPanelKind() = 0;
  // Brings the panel on top, or opens its function key's menu when it is on top already.
  virtual void ShowPanel(PanelKind kind) = 0;
  // The kind of the panel taken off the top; kNone for an empty stack.
  virtual PanelKind PopPanel() = 0;
  // The overlay that shows a pressed key enlarged.
  virtual UiElement* PressEffect() = 0;
  // Selects the surface of the Chinese mode after `mode`.
  virtual void CycleChineseMode(int mode) = 0;
  // Between the English surface and the last other one.
  virtual void ToggleEnglish() = 0;
  // IsComposing; `associated` tells whether next-word candidates are shown.
  virtual bool GetCompositionState(int* associated) = 0;
  virtual bool IsComposing() = 0;
  virtual bool IsCapsLock() = 0;
  // Lays every panel out again for a new screen size or new options.
  virtual void Relayout() = 0;
  // The no-trailing-space flag, which the next commit reads and clears.
  virtual int* OneShotFlags() = 0;
  virtual bool HasCandidates() = 0;
  // Shows every candidate in the list pop-up; 1 when shown, 0 when there was nothing to show.
  // `reserved` is not read.
  virtual int ShowCandidateList(int reserved, int firstPage, int forward, int keepOnce) = 0;
  virtual bool IsCandidateListShown() = 0;
  // Takes the last partial conversion back.
  virtual void Undo() = 0;
  // Shows the tip unless the user has seen it.
  virtual void ShowTip(int id) = 0;
  virtual void DismissTip() = 0;
  virtual bool HasActiveEngine() = 0;
  // True on the wubi surface, where `maxKeys` becomes its code length; else `maxKeys` is 0.
  virtual bool IsWubiSurface(int* maxKeys) = 0;
  // A page command for the list pop-up when it shows, else for the panel on top.
  virtual void PageCommand(int result, int id) = 0;
  // The page label (id 9) or pinned state (id 14) of what is shown; "" for any other id.
  virtual std::u16string PageText(int id) = 0;
  virtual void RedrawToolbarButtons(int id) = 0;
  virtual void ShowLanguageMenu() = 0;
  // The current surface's language; false without a current surface.
  virtual bool CurrentLanguageId(int* out) = 0;
  // Every surface view picks its key set again after the key layout changed.
  virtual void ReselectKeySets() = 0;
  // 1 wubi, 2 strokes, 3 pinyin, 0 no Chinese surface.
  virtual int ChineseMode() = 0;

 protected:
  ~KeyboardHost() = default;
};

// A word is being typed. The next-word candidates a commit leaves in the bar count as composing
// for IsComposing, yet they must not hold back the controls that only wait for a word to end.
inline bool IsComposingWord(KeyboardHost& host) {
  int associated = 0;
  host.GetCompositionState(&associated);
  return host.IsComposing() && associated == 0;
}
