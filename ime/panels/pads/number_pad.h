#pragma once
// The number pad (panel kind 1): the ten digits and punctuation, most keys with a second symbol
// on a slide down, and the pad's space control.

#include "ime/panels/pads/fixed_pad.h"

class NumberPad : public FixedPad {
 public:
  explicit NumberPad(KeyboardHost* host);
};
