#pragma once
// skarlund-probe: opens the device tree's surfaces through the engine DLL as the input method
// does, types words key by key on a layout and prints the candidates after each key, or types a
// whole text and reports the key presses the candidates save.
//
//   skarlund-probe [--root DIR] [--surface FOLDER] [--layout qwerty|vexa|phone] [--mixed]
//                  type WORD...
//   skarlund-probe [options] [--visible N] savings TEXT-FILE
//   skarlund-probe --surface chinese|cht [--visible N] convert PINYIN...  (see chinese_conversion.h)
//   skarlund-probe --surface chinese|cht pinyin-test FILE

#include <ostream>
#include <string>
#include <vector>

// Returns the process's exit code: 0, 1 when the surfaces cannot be opened, 2 for bad usage.
int RunProbeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
