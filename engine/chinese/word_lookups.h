#pragma once
// The single-word questions and changes the engine asks of its dictionaries, each one search of a
// store along the readings of the word's characters (the stores of the search state).

#include <string_view>

// In the user dictionary, else in chs.img.
bool IsKnownChineseWord(std::u16string_view word);
bool IsChineseUserWord(std::u16string_view word);
// The word's level in chs.img, 0 when it is not there.
int ChineseWordPriority(std::u16string_view word);
// True when the word is in chs.img and its priority was written.
bool SetChineseWordPriority(std::u16string_view word, int level);
bool RaiseChineseWordPriority(std::u16string_view word);
// True when a copy of the word was deleted from the user dictionary.
bool DeleteChineseUserWord(std::u16string_view word);
