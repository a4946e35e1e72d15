#pragma once
// For tests of the input-method object: the input panel's callback, recording the sizes it is
// told and, when asked, doing something of its own while it is being told one.

#include <functional>
#include <vector>

#include "platform/com/input_method.h"

class RecordingCallback final : public IIMCallback2 {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IIMCallback) &&
        !IsEqualIID(iid, IID_IIMCallback2)) {
      return E_NOINTERFACE;
    }
    *object = static_cast<IIMCallback2*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT SetImInfo(IMINFO* info) override {
    sizes.push_back(info->rcSipRect);
    cbSizes.push_back(info->cbSize);
    if (onSetImInfo) onSetImInfo();
    return S_OK;
  }
  HRESULT SendVirtualKey(BYTE, DWORD) override { return S_OK; }
  HRESULT SendCharEvents(UINT, UINT, UINT, UINT*, UINT*) override { return S_OK; }
  HRESULT SendString(BSTR, DWORD) override { return S_OK; }

  ULONG references = 1;
  std::vector<RECT> sizes;
  std::vector<DWORD> cbSizes;
  std::function<void()> onSetImInfo;
};
