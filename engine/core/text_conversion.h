#pragma once
// The Western dictionaries and the user word list store one byte a letter: a wide word narrows to
// the low bytes of its units, and a stored word widens back unit for byte.

#include <string>
#include <string_view>

std::string NarrowText(std::u16string_view text);
std::u16string WidenText(std::string_view bytes);
