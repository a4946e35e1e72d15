/*
 * Runs searches over a small prepared folder and checks which entries come back, in what order and
 * with what data, and which error a failed search leaves. The fixture's Find drives the complete
 * cycle of first, next and close, and turns the result into a list that can be compared at once.
 * Tests that need the raw find data or the handle call the functions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/testing/device_root_test.h"
#include "platform/text/utf16.h"

namespace {

class FindFilesTest : public DeviceRootTest {
 protected:
  void SetUp() override {
    // Capitals are mixed on purpose: sorted by plain character code, "Delta" would come before
    // "beta.TXT", so the expected lists also prove that order ignores case.
    WriteHostFile("Surfaces/beta.TXT", "12345");
    WriteHostFile("Surfaces/Alpha.txt", "1");
    WriteHostFile("Surfaces/gamma.png", "");
    WriteHostFile("Surfaces/noext", "");
    std::filesystem::create_directories(Host("Surfaces/Delta"));
  }

  // Names found, in the order found; directories marked with a trailing "/".
  std::vector<std::string> Find(LPCWSTR pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern, &data);
    // A failed search looks like an empty list here; the reason stays in GetLastError.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      names.push_back(Utf16ToUtf8(data.cFileName) +
                      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? "/" : ""));
    } while (FindNextFileW(search, &data));
    // Shows that the loop ended because the entries ran out and not through another error. It is
    // read before FindClose, which could change the last error.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(FindFilesTest, PatternsMatchInNameOrderRegardlessOfCase) {
  struct Case {
    LPCWSTR pattern;
    Names expected;
  };
  // "*.*" must also return "noext" and "Delta", which have no dot, while "*.txt" needs the
  // extension. "*a*" drops only "noext", the one name without an "a".
  const Case cases[] = {
      {u"\\Surfaces\\*", {"Alpha.txt", "beta.TXT", "Delta/", "gamma.png", "noext"}},
      {u"\\surfaces\\*.*", {"Alpha.txt", "beta.TXT", "Delta/", "gamma.png", "noext"}},
      {u"/SURFACES/*.txt", {"Alpha.txt", "beta.TXT"}},
      {u"\\Surfaces\\BETA.txt", {"beta.TXT"}},
      {u"\\Surfaces\\?amma.*", {"gamma.png"}},
      {u"\\Surfaces\\*a*", {"Alpha.txt", "beta.TXT", "Delta/", "gamma.png"}},
      {u"\\*", {"Surfaces/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.pattern));
    EXPECT_EQ(Find(c.pattern), c.expected);
  }
}

TEST_F(FindFilesTest, EntriesCarrySizesAndAttributes) {
  WIN32_FIND_DATAW data;
  // A name without wildcards is searched like a pattern. The 5 bytes expected below are the
  // "12345" written by SetUp.
  HANDLE search = FindFirstFileW(u"\\Surfaces\\beta.txt", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  FindClose(search);

  search = FindFirstFileW(u"\\Surfaces\\delta", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);  // exactly: a plain folder
  // The entry comes back in the host's spelling, not in that of the request.
  EXPECT_EQ(std::u16string(data.cFileName), u"Delta");
  FindClose(search);
}

TEST_F(FindFilesTest, FailedSearchesSayWhy) {
  struct Case {
    LPCWSTR pattern;
    DWORD error;
  };
  // "noext" is a file, so using it as a folder fails like a missing folder. The path through ".."
  // is refused before a folder is read.
  const Case cases[] = {
      {u"\\Surfaces\\*.wav", ERROR_FILE_NOT_FOUND},
      {u"\\Missing\\*", ERROR_PATH_NOT_FOUND},
      {u"\\Surfaces\\noext\\*", ERROR_PATH_NOT_FOUND},
      {u"\\..\\*", ERROR_ACCESS_DENIED},
      {nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(c.pattern, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  WIN32_FIND_DATAW data;
  EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &data));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FindClose(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FindFilesTest, FindCloseRefusesOtherKindsOfHandle) {
  // A valid handle, but to a file, so the refusal below must come from the kind of object and not
  // from an unknown handle.
  HANDLE file = CreateFileW(u"\\Surfaces\\noext", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(FindClose(file));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(file));  // still open: FindClose did not close it
}

}  // namespace
