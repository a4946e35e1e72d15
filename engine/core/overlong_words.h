#pragma once
// A user word longer than the longest word the dictionaries hold is refused whole, never stored cut
// short as a word the user did not write.

// True, with a trace, when the zero-terminated word runs past kMaxWordUnits units.
bool RefuseOverlongWord(const char16_t* word);
