/*
 * Lets a test script the answers a panel gets and check the calls it makes. No mock is tied to
 * another: ShowPanel leaves the answer of TopPanelKind as it was, and InputText does not reach
 * InputWord, so a test sets up each side itself. A call without a configured action does nothing
 * and returns the default value of its type.
 */
#pragma once
// A KeyboardHost for tests of the panels and the typing logic: every operation is a mock.

#include <gmock/gmock.h>

#include "ime/core/host/keyboard_host.h"
#include "ime/core/words/list_item.h"

// The base destructor is protected and not virtual, so a test owns this type itself and cannot
// delete it through a KeyboardHost pointer.
class MockKeyboardHost : public KeyboardHost {
 public:
  MOCK_METHOD(void, Init, (const HostConnection& connection), (override));
  MOCK_METHOD(void, Shutdown, (), (override));
  MOCK_METHOD(void, Refresh, (), (override));
  MOCK_METHOD(void, ResetComposition, (), (override));
  MOCK_METHOD(bool, IsStrokeSurfaceName, (std::u16string_view name), (override));
  MOCK_METHOD(bool, IsStrokeSurface, (), (override));
  MOCK_METHOD(void, ReplaceFirstLetterKey, (KeyObject * key), (override));
  MOCK_METHOD(void, OnKey, (KeyObject * key, int reserved, int strokeFilterKey), (override));
  MOCK_METHOD(void, InputText,
              (std::u16string_view word, int consumed, int noLearn, int listFlag, std::u16string reading,
               int spaced),
              (override));
  // `word` is a view, so an action that keeps it must copy the characters.
  MOCK_METHOD(void, InputWord,
              (std::u16string_view word, int consumed, int noLearn, int listFlag, std::u16string reading,
               int fixReading, int spaced),
              (override));
  MOCK_METHOD(HWND, Window, (), (override));
  MOCK_METHOD(LanguageEngine*, ActiveEngine, (), (override));
  MOCK_METHOD(void, SetPrediction, (int on), (override));
  MOCK_METHOD(void, InvalidateKeyboard, (), (override));
  MOCK_METHOD(void, ShowListPopup,
              (const std::vector<ListItem>& items, PanelListener* listener, int hideOnChoice, int sizeToCount,
               int twoColumns),
              (override));
  MOCK_METHOD(void, HideListPopup, (), (override));
  MOCK_METHOD(bool, ListPopupKind, (int* kind), (override));
  MOCK_METHOD(int, CurrentSurfaceIndex, (), (override));
  MOCK_METHOD(void, SelectSurface, (int index), (override));
  // Unconfigured, this answers kSurfaceHost, whose value is 0, and not kNone, which is 255.
  MOCK_METHOD(PanelKind, TopPanelKind, (), (override));
  MOCK_METHOD(void, ShowPanel, (PanelKind kind), (override));
  MOCK_METHOD(PanelKind, PopPanel, (), (override));
  MOCK_METHOD(UiElement*, PressEffect, (), (override));
  MOCK_METHOD(void, CycleChineseMode, (int mode), (override));
  MOCK_METHOD(void, ToggleEnglish, (), (override));
  // IsComposingWord ignores the result and reads only `associated`; to imitate next-word
  // candidates, write 1 through the pointer and let IsComposing return true.
  MOCK_METHOD(bool, GetCompositionState, (int* associated), (override));
  MOCK_METHOD(bool, IsComposing, (), (override));
  MOCK_METHOD(bool, IsCapsLock, (), (override));
  MOCK_METHOD(void, Relayout, (), (override));
  // Null unless the test supplies an int that outlives the calls.
  MOCK_METHOD(int*, OneShotFlags, (), (override));
  MOCK_METHOD(bool, HasCandidates, (), (override));
  MOCK_METHOD(int, ShowCandidateList, (int reserved, int firstPage, int forward, int keepOnce), (override));
  MOCK_METHOD(bool, IsCandidateListShown, (), (override));
  MOCK_METHOD(void, Undo, (), (override));
  MOCK_METHOD(void, ShowTip, (int id), (override));
  MOCK_METHOD(void, DismissTip, (), (override));
  MOCK_METHOD(bool, HasActiveEngine, (), (override));
  // The default answer is false with `maxKeys` untouched; a test that relies on the 0 promised off
  // the wubi surface must write it.
  MOCK_METHOD(bool, IsWubiSurface, (int* maxKeys), (override));
  MOCK_METHOD(void, PageCommand, (int result, int id), (override));
  MOCK_METHOD(std::u16string, PageText, (int id), (override));
  MOCK_METHOD(void, RedrawToolbarButtons, (int id), (override));
  MOCK_METHOD(void, ShowLanguageMenu, (), (override));
  MOCK_METHOD(bool, CurrentLanguageId, (int* out), (override));
  MOCK_METHOD(void, ReselectKeySets, (), (override));
  MOCK_METHOD(int, ChineseMode, (), (override));
};
