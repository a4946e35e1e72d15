#pragma once
// The class factory DllGetClassObject hands out: it makes input-method objects for the class id
// it was asked for, and counts as a live object of the server while it lives.

#include <atomic>

#include "platform/com/com.h"

class ClassFactory final : public IClassFactory {
 public:
  // Reference count 1.
  explicit ClassFactory(REFCLSID clsid);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT LockServer(BOOL lock) override;

 private:
  ~ClassFactory();

  std::atomic<ULONG> references_{1};
  CLSID clsid_;
};
