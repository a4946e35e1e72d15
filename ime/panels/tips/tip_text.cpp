/*
 * Supplies the wording of the tips and joins a tip's lines into the single string that the box
 * draws. The line breaks are placed by hand, so a changed text has to be split again to fit.
 */
#include "ime/panels/tips/tip_text.h"

TipLines TipText(int id) {
  switch (id) {
    case kTipLayoutSwitch:
      return {u"Slide across the surface to change the", u"keyboard layout!",
              u"(or go to option view to change)"};
    case kTipClearBackspace:
      return {u"Slide LEFT on BACKSPACE to clear all", u"candidates or the word before cursor!"};
    case kTipCapitalSlide:
      return {u"Slide UP the button to input capitalized", u"characters inline!"};
    case kTipSymbolSlide:
      return {u"Slide DOWN on button to input the", u"symbol on the button quickly!"};
    case kTipCandidateSlides:
      return {u"Slide DOWN on word candidates with", u"down-arrow for assoicated words!",
              u"Slide towards other directions for ", u"-s/-ed/-ing shortcuts!"};
    // The empty list is how TipWindow::ShowIfNotSeen learns that there is nothing to show.
    default:
      return {};
  }
}

std::u16string TipBoxText(const TipLines& lines, bool roomForBlankLine) {
  std::u16string text = u"One-Time Tip:\n";
  // Every line ends in its own break, so the optional extra one leaves an empty line before the
  // closing words.
  for (const std::u16string& line : lines) text += line + u"\n";
  if (roomForBlankLine) text += u"\n";
  return text + u"Press anywhere to dismiss...";
}
