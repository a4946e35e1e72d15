/*
 * Parses the whole command line into one Request and then runs the single registry operation it
 * names. Mistakes in the arguments are thrown as UsageError and caught in RunRegCommand, which
 * prints the usage; registry errors go through Fail, which prints the reason and gives the failure
 * status. Parsing also sets the device root, so this happens before the first registry call. A
 * function that opens a key closes it again.
 */
#include "tools/reg/reg_command.h"

#include <cctype>
#include <optional>
#include <string_view>

#include "platform/paths/device_path.h"
#include "platform/registry/registry.h"
#include "platform/text/utf16.h"
#include "tools/reg/reg_data.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongUsage = 2;

// The defaults stand for options not given: a bare "set KEY" writes the default value as REG_SZ
// from an empty text.
struct Request {
  std::string verb;
  HKEY root = nullptr;
  // For output only; the registry is reached through root and subKey.
  std::string keyPath;  // as printed: the root's long name and the path below it
  std::u16string subKey;
  // Unset differs from an empty name. Unset makes query print the whole key and delete remove the
  // key itself, while u"" picks the default value. For set the two are the same.
  std::optional<std::u16string> valueName;  // empty: the default value
  DWORD type = REG_SZ;
  std::string data;
  bool recursive = false;
};

struct UsageError {
  std::string message;
};

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values, which UTF-8 bytes above 127 would be where char is
  // signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Options and roots are named in any case.
bool IsOption(std::string_view argument, std::string_view lowerOption) {
  // Only the argument is lowered, so the second parameter must already be lower case.
  return LowerAscii(argument) == lowerOption;
}

// Fills the request's root, subkey and printed path from "HKCR\Path\Below".
void ParseKey(std::string_view key, Request& request) {
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  // With no separator, substr takes the whole key as the root and subKey stays empty, which means
  // the root key itself. "HKCR\A\B" splits at 4 into the root "HKCR" and the subkey "A\B", printed
  // as "HKEY_CLASSES_ROOT\A\B".
  const std::size_t separator = key.find('\\');
  const std::string_view root = key.substr(0, separator);
  const struct {
    std::string_view shortName, longName;
    HKEY key;
  } roots[] = {{"hkcr", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
               {"hkcu", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
               {"hklm", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}};
  for (const auto& known : roots) {
    if (!IsOption(root, known.shortName) && !IsOption(root, LowerAscii(known.longName))) continue;
    request.root = known.key;
    request.keyPath = std::string(known.longName);
    if (separator != std::string_view::npos) {
      request.subKey = Utf8ToUtf16(key.substr(separator + 1));
      request.keyPath += "\\" + std::string(key.substr(separator + 1));
    }
    return;
  }
  throw UsageError{"unknown root in \"" + std::string(key) + "\" (HKCR, HKCU or HKLM)"};
}

// Takes the arguments strictly in order: an optional --root, the command, the key, then options in
// any order. The command and --root must be in lower case; roots and options may be in any case.
Request ParseRequest(const std::vector<std::string>& arguments) {
  std::size_t at = 0;
  // Takes the next argument whatever it looks like, so "/d -2" or "/v /s" gives a value and not an
  // option. The reference points into `arguments`.
  auto next = [&](const char* what) -> const std::string& {
    if (at >= arguments.size()) throw UsageError{std::string("missing ") + what};
    return arguments[at++];
  };
  Request request;
  if (!arguments.empty() && arguments[0] == "--root") {
    ++at;
    SetDeviceRoot(next("device root folder"));
  }
  request.verb = next("command (query, set or delete)");
  if (request.verb != "query" && request.verb != "set" && request.verb != "delete")
    throw UsageError{"unknown command \"" + request.verb + "\""};
  ParseKey(next("key"), request);
  // A repeated option overrides the earlier one; /v and /ve set the same field, so the later of
  // the two counts.
  while (at < arguments.size()) {
    const std::string& option = arguments[at++];
    if (IsOption(option, "/v")) {
      request.valueName = Utf8ToUtf16(next("value name"));
    } else if (IsOption(option, "/ve")) {
      request.valueName = u"";
    } else if (IsOption(option, "/t") && request.verb == "set") {
      const std::string& name = next("type");
      const std::optional<DWORD> type = ParseRegType(name);
      if (!type) throw UsageError{"unknown type \"" + name + "\""};
      request.type = *type;
    } else if (IsOption(option, "/d") && request.verb == "set") {
      // Kept as text because /t may still follow; Set converts it once the type is settled.
      request.data = next("data");
    } else if (IsOption(option, "/s") && request.verb == "query") {
      request.recursive = true;
    } else {
      // Options of another command end up here too, such as /d with query, because the branches
      // above check the verb as well.
      throw UsageError{"unknown option \"" + option + "\" for " + request.verb};
    }
  }
  return request;
}

std::string Describe(LONG error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return "the key or value does not exist";
    case ERROR_ACCESS_DENIED:
      return "a root key cannot be deleted";
    case ERROR_BAD_PATHNAME:
      return "the key path has an empty name in it";
    case ERROR_BADDB:
      return "the registry database is damaged or is no registry";
    case ERROR_CANTOPEN:
      return "the registry database cannot be opened";
    case ERROR_BUSY:
      return "the registry database is busy";
    // Fail prints the number beside this text, so codes without words of their own can still be
    // told apart.
    default:
      return "the registry failed";
  }
}

int Fail(std::ostream& err, LONG error) {
  err << "ERROR: " << Describe(error) << " (error " << error << ")\n";
  return kFailed;
}

struct Value {
  std::u16string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// Reads the value at a position in the key. Past the last value, or when a read fails, the result
// is empty, and either ends the loop in PrintKey.
std::optional<Value> ValueAt(HKEY key, DWORD index) {
  std::u16string name(kMaxRegistryValueNameLength + 1, u'\0');
  // Goes in as the room in the buffer, terminator included, and comes back as the name's length
  // without it, hence the substr below.
  auto length = static_cast<DWORD>(name.size());
  DWORD size = 0;
  Value value;
  // Asks for the name, type and data size only; the bytes are fetched by name once the buffer has
  // that size.
  if (RegEnumValueW(key, index, name.data(), &length, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  value.name = name.substr(0, length);
  value.data.resize(size);
  if (RegQueryValueExW(key, value.name.c_str(), nullptr, &value.type, value.data.data(), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // The second read reports how many bytes it stored, and the buffer is trimmed to that.
  value.data.resize(size);
  return value;
}

void PrintValue(const Value& value, std::ostream& out) {
  out << "    " << (value.name.empty() ? "(Default)" : Utf16ToUtf8(value.name)) << "    "
      << RegTypeName(value.type) << "    " << FormatRegData(value.type, value.data) << "\n";
}

// Prints the path, the values and then the subkeys. Without `recursive` a subkey is a single line;
// with it, a blank line and the subkey's own full listing. The key stays open for the caller to
// close.
void PrintKey(HKEY key, const std::string& path, bool recursive, std::ostream& out) {
  out << path << "\n";
  for (DWORD index = 0;; ++index) {
    const std::optional<Value> value = ValueAt(key, index);
    if (!value) break;
    PrintValue(*value, out);
  }
  for (DWORD index = 0;; ++index) {
    char16_t name[kMaxRegistryKeyNameLength + 1];
    DWORD length = kMaxRegistryKeyNameLength + 1;
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::string childPath = path + "\\" + Utf16ToUtf8(std::u16string_view(name, length));
    HKEY child = nullptr;
    // The child is opened only for a recursive listing. One that cannot be opened still gets its
    // line, and the listing goes on.
    if (!recursive || RegOpenKeyExW(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) {
      out << childPath << "\n";
      continue;
    }
    out << "\n";
    PrintKey(child, childPath, true, out);
    // Closed after its whole subtree is printed, so one handle per level is open at a time.
    RegCloseKey(child);
  }
}

int Query(const Request& request, std::ostream& out, std::ostream& err) {
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExW(request.root, request.subKey.c_str(), 0, KEY_READ, &key);
  if (opened != ERROR_SUCCESS) return Fail(err, opened);
  int status = kDone;
  if (request.valueName) {
    Value value{*request.valueName, REG_NONE, {}};
    DWORD size = 0;
    // The first read, without a buffer, gives the type and size; the second fetches the data. An
    // error in either ends in the same Fail.
    LONG read = RegQueryValueExW(key, value.name.c_str(), nullptr, &value.type, nullptr, &size);
    value.data.resize(size);
    if (read == ERROR_SUCCESS)
      read = RegQueryValueExW(key, value.name.c_str(), nullptr, &value.type, value.data.data(), &size);
    if (read == ERROR_SUCCESS) {
      // Printed only after both reads succeeded, so a missing value leaves `out` empty. The
      // value's name appears as the user typed it.
      out << request.keyPath << "\n";
      PrintValue(value, out);
    } else {
      status = Fail(err, read);
    }
  } else {
    PrintKey(key, request.keyPath, request.recursive, out);
  }
  RegCloseKey(key);
  return status;
}

int Set(const Request& request, std::ostream& err) {
  // Converted before the key is created, so bad data leaves the registry unchanged. It counts as
  // wrong usage, though the usage text is not printed.
  const std::optional<std::vector<BYTE>> data = ParseRegData(request.type, request.data);
  if (!data) {
    err << "ERROR: \"" << request.data << "\" is no " << RegTypeName(request.type) << " data\n";
    return kWrongUsage;
  }
  HKEY key = nullptr;
  // Opens the key, or creates it if it does not exist yet.
  const LONG created =
      RegCreateKeyExW(request.root, request.subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (created != ERROR_SUCCESS) return Fail(err, created);
  const std::u16string name = request.valueName.value_or(u"");
  const LONG written =
      RegSetValueExW(key, name.c_str(), 0, request.type, data->data(), static_cast<DWORD>(data->size()));
  // The result is already in `written`, so the key is closed whether or not the write succeeded.
  RegCloseKey(key);
  return written == ERROR_SUCCESS ? kDone : Fail(err, written);
}

int Delete(const Request& request, std::ostream& err) {
  // Without a value name the key itself goes. It is named by root and subkey, so nothing has to be
  // opened first.
  if (!request.valueName) {
    const LONG deleted = RegDeleteKeyW(request.root, request.subKey.c_str());
    return deleted == ERROR_SUCCESS ? kDone : Fail(err, deleted);
  }
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExW(request.root, request.subKey.c_str(), 0, KEY_WRITE, &key);
  if (opened != ERROR_SUCCESS) return Fail(err, opened);
  const LONG deleted = RegDeleteValueW(key, request.valueName->c_str());
  RegCloseKey(key);
  return deleted == ERROR_SUCCESS ? kDone : Fail(err, deleted);
}

}  // namespace

int RunRegCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // Declared outside the try block because the commands below use it after parsing.
  Request request;
  try {
    request = ParseRequest(arguments);
  } catch (const UsageError& error) {
    err << "ERROR: " << error.message << "\n"
        << "usage: skarlund-reg [--root FOLDER] query KEY [/v NAME | /ve] [/s]\n"
        << "       skarlund-reg [--root FOLDER] set KEY [/v NAME | /ve] [/t REG_SZ|REG_DWORD|REG_BINARY] [/d "
           "DATA]\n"
        << "       skarlund-reg [--root FOLDER] delete KEY [/v NAME | /ve]\n";
    return kWrongUsage;
  }
  if (request.verb == "query") return Query(request, out, err);
  if (request.verb == "set") return Set(request, err);
  // ParseRequest lets only three verbs through, so this one is "delete".
  return Delete(request, err);
}
