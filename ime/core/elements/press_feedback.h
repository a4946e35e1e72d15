#pragma once
// The sound and vibration a press gives. The skin cache makes them; it installs its player here
// when it starts, and until then presses are silent (as they are in tests that install none).

namespace feedback {

inline constexpr int kKey = 0;
inline constexpr int kSlide = 1;
inline constexpr int kOption = 2;

}  // namespace feedback

using PressFeedbackPlayer = void (*)(int kind);

// Null silences the presses again.
void InstallPressFeedback(PressFeedbackPlayer player);
// `kind` is a feedback value.
void PlayPressFeedback(int kind);
