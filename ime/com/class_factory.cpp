/*
 * Makes input-method objects for one class id and holds the server's live-object count up from
 * constructor to destructor. The creator owns the first reference, and the Release that brings the
 * count to 0 deletes the factory.
 */
#include "ime/com/class_factory.h"

#include <new>

#include "ime/com/input_method_object.h"
#include "ime/com/server_objects.h"
#include "ime/com/skarlund_class.h"

ClassFactory::ClassFactory(REFCLSID clsid) : clsid_(clsid) { server_objects::Add(); }

ClassFactory::~ClassFactory() { server_objects::Remove(); }

HRESULT ClassFactory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) return E_NOINTERFACE;
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG ClassFactory::AddRef() { return ++references_; }

ULONG ClassFactory::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (object) *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  if (!IsEqualCLSID(clsid_, CLSID_Skarlund)) return E_FAIL;
  auto* made = new (std::nothrow) InputMethod();
  if (!made) return E_OUTOFMEMORY;
  // Held for the query, so an interface the object does not have ends it at once.
  made->AddRef();
  // On success the count goes from 1 to 2 and back to the caller's 1; a failed query leaves 1, and
  // the Release below deletes the object.
  const HRESULT result = made->QueryInterface(iid, object);
  made->Release();
  return result;
}

// Locks share the live objects' counter, so each TRUE needs its own FALSE.
HRESULT ClassFactory::LockServer(BOOL lock) {
  if (lock) {
    server_objects::Add();
  } else {
    server_objects::Remove();
  }
  return S_OK;
}
