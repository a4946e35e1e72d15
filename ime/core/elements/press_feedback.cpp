/*
 * Forwards each press to the player installed last, doing nothing while there is none.
 */
#include "ime/core/elements/press_feedback.h"

namespace {

PressFeedbackPlayer installedPlayer = nullptr;

}  // namespace

void InstallPressFeedback(PressFeedbackPlayer player) { installedPlayer = player; }

void PlayPressFeedback(int kind) {
  if (installedPlayer) installedPlayer(kind);
}
