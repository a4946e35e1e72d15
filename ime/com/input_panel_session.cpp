/*
 * Keeps one session record for the whole module, made at first use.
 */
#include "ime/com/input_panel_session.h"

InputPanelSession& CurrentSession() {
  static InputPanelSession session;
  return session;
}
