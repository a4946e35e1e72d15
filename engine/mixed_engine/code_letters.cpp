#include "engine/mixed_engine/code_letters.h"

std::vector<std::string> OwnLettersOnly(LetterTable table) {
  std::vector<std::string> own;
  own.reserve(table.size());
  for (const std::string& letters : table) own.push_back(letters.substr(0, 1));
  return own;
}
