#pragma once
// The number pad (panel kind 1): the ten digits and punctuation, most keys with a second symbol
// on a slide down, and the pad's space control.

#include "ime/core/elements/panel.h"

class NumberPad : public Panel {
 public:
  explicit NumberPad(KeyboardHost* host);
};
