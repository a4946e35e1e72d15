#pragma once
// Element codes: what a panel element answers to `UiElement::KeyCode`, to tell its controls apart
// during a press. A space of its own, never compared with key codes (65534 is both a function
// key's element code and the command-slot key's key code).

namespace elementcode {

inline constexpr int kNone = -1;
inline constexpr int kPairKey = 767;
inline constexpr int kWebTextKey = 1023;
inline constexpr int kSpaceKey = 65523;
inline constexpr int kCandidateItem = 65531;
inline constexpr int kFunctionKey = 65534;

}  // namespace elementcode
