#include "platform/services/debug_output.h"

#include "platform/services/host_services.h"

void OutputDebugStringW(LPCWSTR text) {
  if (text) CurrentHostServices().WriteDebugOutput(text);
}
