// skarlund.dll's exports: the in-process server's four and the entry a host uses to drive the
// keyboard in a window of its own.

#include <new>

#include "ime/com/class_factory.h"
#include "ime/com/registration.h"
#include "ime/com/server_objects.h"
#include "ime/core/providers/surface_provider_manager.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/keyboard/keyboard_controller.h"

#define SKARLUND_EXPORT extern "C" __attribute__((visibility("default")))

SKARLUND_EXPORT HRESULT DllCanUnloadNow() { return server_objects::None() ? S_OK : S_FALSE; }

SKARLUND_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  // The nothrow form turns a failed allocation into an HRESULT, so no exception crosses the C
  // interface.
  auto* factory = new (std::nothrow) ClassFactory(clsid);
  if (!factory) return E_OUTOFMEMORY;
  const HRESULT result = factory->QueryInterface(iid, object);
  // Gives up the creator's reference. After a successful query the caller's own reference keeps
  // the factory alive; after a refused one nothing else holds it.
  factory->Release();
  return result;
}

SKARLUND_EXPORT HRESULT DllRegisterServer() {
  RegisterSkarlundClass();
  // S_OK says only that the steps were run, as RegisterSkarlundClass returns no result.
  return S_OK;
}

SKARLUND_EXPORT HRESULT DllUnregisterServer() {
  UnregisterSkarlundClass();
  return S_OK;
}

SKARLUND_EXPORT HRESULT DllAttachDebugger(KeyboardController** controller, HWND window) {
  // Checked first, so that a null pointer leaves the surface providers and the skin cache
  // untouched.
  if (!controller) return E_POINTER;
  SurfaceProviderManager::Instance()->Purge();
  SkinCache::Instance()->Load();
  *controller = KeyboardController::Instance(window, nullptr, nullptr);
  return S_OK;
}
