#pragma once
// The loaded surface providers as the surface host sees them: the controller's provider manager
// answers these, in its list order.

class SurfaceProvider;

class SurfaceProviderList {
 public:
  virtual int ProviderCount() = 0;
  // Null outside 0..count-1.
  virtual SurfaceProvider* ProviderAt(int index) = 0;
  // The index of the provider of that name, or -1.
  virtual int FindProviderByName(const char16_t* name) = 0;

 protected:
  ~SurfaceProviderList() = default;
};
