#pragma once
// What the module knows of the input panel's current use of it: the callbacks last registered,
// the input-method object last selected, and the guard that keeps the main window from handling
// the size and paint messages the input panel may send back while it is told a new size.

class IIMCallback;
class IIMCallback2;
class InputMethod;

struct InputPanelSession {
  IIMCallback* callback = nullptr;
  IIMCallback2* callback2 = nullptr;
  InputMethod* inputMethod = nullptr;
  bool sizeGuard = false;
};

InputPanelSession& CurrentSession();
