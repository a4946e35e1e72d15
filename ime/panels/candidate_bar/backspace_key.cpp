/*
 * Turns gestures on the backspace control into keys for the caller to send, and places and draws
 * the control. OnAction either returns one of the shared static keys or acts through the host
 * itself and returns null, so a null result means there is nothing to send. Settings are read
 * afresh at each call, so a changed side shows only after the next Layout, and a changed
 * prediction setting at the next Paint.
 */
#include "ime/panels/candidate_bar/backspace_key.h"

#include "ime/core/config/config_store.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/skin/key_feedback.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/panels/function_keys/bar_button.h"

namespace {

// The tip that explains the backspace control's slides.
constexpr int kBackspaceTip = 102;

// Cells of "elements.png".
constexpr int kPredictionOnIcon = 3;
constexpr int kPredictionOffIcon = 4;
constexpr int kCandidatesIcon = 5;

}  // namespace

void BackspaceKey::Layout(int /*x*/, int /*y*/, int /*flag*/) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int width = config.NarrowColumnWidth() + 4 * config.Unit();
  // On the right the width is subtracted from the edge of the fifth column, so the extra four
  // units reach inwards and not past the columns.
  int left = config.Settings.BackspaceAtLeft ? 0 : 5 * config.ColumnWidth() - width;
  if (ConfigStore::IsLandscape()) left += config.LandscapeOffset();
  SetRect(left, 0, left + width, config.KeyHeight(), false);
}

KeyObject* BackspaceKey::OnAction(int result, int /*argument*/) {
  StaticKeySet& keys = StaticKeys();
  switch (result) {
    case gesture::kTap:
      host_->ShowTip(kBackspaceTip);
      return &keys.backspace;
    case gesture::kLeft:
    case gesture::kRight:
      return &keys.longBackspace;
    case gesture::kUp:
    case gesture::kUpLeft:
    case gesture::kUpRight:
      if (!IsComposingWord(*host_)) {
        PlayFeedbackSound(kOptionSound);
        host_->SetPrediction(ConfigStore::Instance()->Settings.PredictiveInput ? 0 : 1);
        host_->InvalidateKeyboard();
      }
      return nullptr;
    case gesture::kDown:
      // With the list already shown this test fails and the slide sends ENTER, so two slides down
      // in a row open the list and then enter.
      if (host_->IsComposing() && !host_->IsCandidateListShown() && host_->HasCandidates()) {
        host_->ShowCandidateList(0, 0, 0, 0);
        return nullptr;
      }
      return &keys.enter;
    default:
      return nullptr;
  }
}

void BackspaceKey::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  const SkinCache& skin = *SkinCache::Instance();
  int icon = ConfigStore::Instance()->Settings.PredictiveInput ? kPredictionOnIcon : kPredictionOffIcon;
  // Candidates take precedence over the prediction icon, whichever setting is active.
  if (host_->IsCandidateListShown() || host_->HasCandidates()) icon = kCandidatesIcon;
  if (IsPressed()) {
    FillRect(dc, &rect_, skin.ButtonBrush());
    DrawBarIcon(dc, rect_, skin.Elements(), icon);
    return;
  }
  const int unit = ConfigStore::Instance()->Unit();
  DrawBarButton(dc, rect_, skin.Background(), RECT{0, 0, 38 * unit, 32 * unit}, skin.Elements(), icon);
}
