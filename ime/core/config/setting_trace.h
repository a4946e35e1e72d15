#pragma once
// The debug trace of the settings: a line for a developer reading the device's debug output.

#include <string_view>

void TraceSetting(std::u16string_view message);
