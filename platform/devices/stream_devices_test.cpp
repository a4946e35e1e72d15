/*
 * Exercises stream devices the way a program uses them: register a device, open its name through
 * CreateFileW, send control codes and close the handle. RecordingDevice keeps the codes that reach
 * it, so the tests can compare what was sent with what arrived. The second test goes through the
 * refusals and the error code each one leaves.
 */
#include "platform/devices/stream_devices.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/kernel_objects.h"
#include "platform/base/last_error.h"
#include "platform/files/files.h"

namespace {

// Records the control codes it is sent; answers code 7 with one byte, refuses 99.
class RecordingDevice : public StreamDevice {
 public:
  BOOL IoControl(DWORD code, const void*, DWORD, void* out, DWORD outSize, DWORD* bytesReturned) override {
    // Recorded before the code is judged, so refused requests appear in the list too.
    codes.push_back(code);
    if (code == 99) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // DeviceIoControl refuses a null buffer with a nonzero size, so a size of at least 1 means
    // there is a buffer to write to.
    if (code == 7 && outSize >= 1) {
      *static_cast<char*>(out) = 'k';
      *bytesReturned = 1;
    }
    return TRUE;
  }
  std::vector<DWORD> codes;
};

HANDLE OpenDevice(LPCWSTR name) { return CreateFileW(name, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr); }

class StreamDevicesTest : public ::testing::Test {
 protected:
  // The device table outlives each test, so a name left registered would leak into the next one.
  // The result is ignored, as a test may have removed the name itself.
  void TearDown() override { UnregisterStreamDevice(u"ZEQ1:"); }
};

TEST_F(StreamDevicesTest, ARegisteredDeviceOpensByNameAndTakesControlCodes) {
  auto device = std::make_shared<RecordingDevice>();
  ASSERT_TRUE(RegisterStreamDevice(u"ZEQ1:", device));
  // Opened in lower case although registered in upper case, to cover the case-insensitive lookup.
  HANDLE handle = OpenDevice(u"zeq1:");
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  // Starts at 5 so that the 0 expected below must come from the call: the device does not touch
  // the count for this code.
  DWORD returned = 5;
  EXPECT_TRUE(DeviceIoControl(handle, 0x220C54, nullptr, 0, nullptr, 0, &returned, nullptr));
  EXPECT_EQ(returned, 0u);
  char out = 0;
  EXPECT_TRUE(DeviceIoControl(handle, 7, nullptr, 0, &out, 1, &returned, nullptr));
  EXPECT_EQ(returned, 1u);
  EXPECT_EQ(out, 'k');
  // The null count pointer is deliberate: the device must still receive a valid one.
  EXPECT_FALSE(DeviceIoControl(handle, 99, nullptr, 0, nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(device->codes, (std::vector<DWORD>{0x220C54, 7, 99}));

  // An open handle keeps its device after the name is unregistered; new opens fail.
  EXPECT_TRUE(UnregisterStreamDevice(u"ZEQ1:"));
  EXPECT_EQ(OpenDevice(u"ZEQ1:"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(DeviceIoControl(handle, 0x220C58, nullptr, 0, nullptr, 0, nullptr, nullptr));
  EXPECT_TRUE(CloseHandle(handle));
  EXPECT_EQ(device->codes.back(), 0x220C58u);
}

TEST_F(StreamDevicesTest, MissingDevicesBadNamesAndBadHandlesFail) {
  EXPECT_EQ(OpenDevice(u"ZEQ1:"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // "ZEQ1" lacks the colon and "ZEQ:" the digit, while "ZEQ12:" and the name with a leading
  // backslash are one unit too long.
  for (const char16_t* bad : {u"ZEQ1", u"ZEQ:", u"ZEQ12:", u"\\ZEQ1:", u""}) {
    EXPECT_FALSE(RegisterStreamDevice(bad, std::make_shared<RecordingDevice>()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_FALSE(RegisterStreamDevice(u"ZEQ1:", nullptr));
  // Also shows that the refused registrations above left nothing in the table.
  EXPECT_FALSE(UnregisterStreamDevice(u"ZEQ1:"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  EXPECT_FALSE(DeviceIoControl(INVALID_HANDLE_VALUE, 1, nullptr, 0, nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // From here on the handle is valid, so the errors that follow come from the arguments or the
  // kind of handle.
  ASSERT_TRUE(RegisterStreamDevice(u"ZEQ1:", std::make_shared<RecordingDevice>()));
  HANDLE handle = OpenDevice(u"ZEQ1:");
  EXPECT_FALSE(DeviceIoControl(handle, 1, nullptr, 4, nullptr, 0, nullptr, nullptr));  // size without buffer
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  char byte;
  DWORD moved;
  EXPECT_FALSE(ReadFile(handle, &byte, 1, &moved, nullptr));  // a device handle is no file
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  CloseHandle(handle);
}

}  // namespace
