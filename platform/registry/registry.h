#pragma once
// The device's registry: a tree of keys under three roots, each key holding named values of a
// type and exact bytes. It lives in one database file in the device root ("registry.db"), shared
// by every process of the device: each change is committed and durable when the call returns,
// and each read sees what other processes committed before it. Key and value names are
// case-insensitive and keep the spelling they were created with. Failures return an error code
// (below or in win_types.h); nothing throws.

#include "platform/base/win_types.h"

using REGSAM = DWORD;

// The roots. Like the device, they are always open and closing them does nothing.
inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

// Value types. Data is stored as the bytes given, whatever the type says.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

// Access rights are accepted and not checked: every key may be read and written, as on the device.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Dispositions of RegCreateKeyExW.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Error codes of the registry beyond the common ones.
inline constexpr LONG ERROR_BUSY = 170;                 // another process held the database too long
inline constexpr LONG ERROR_BADDB = 1009;               // the database file is damaged or not a registry
inline constexpr LONG ERROR_CANTOPEN = 1011;            // the database file cannot be opened or created
inline constexpr LONG ERROR_REGISTRY_IO_FAILED = 1016;  // reading or writing the file failed
inline constexpr LONG ERROR_KEY_DELETED = 1018;         // the open key was deleted meanwhile

// Longest key name component and value name, in UTF-16 units.
inline constexpr DWORD kMaxRegistryKeyNameLength = 255;
inline constexpr DWORD kMaxRegistryValueNameLength = 16383;

// A null or empty subKey names the key itself (a new handle to it). Components are separated by
// "\"; an empty component is refused (ERROR_BAD_PATHNAME).
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, HKEY* result);
// Opens the key, creating it and every missing key above it; disposition (may be null) says which.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM desired,
                     void* securityAttributes, HKEY* result, DWORD* disposition);
LONG RegCloseKey(HKEY key);
// Makes the key's committed changes part of the database file itself (they are already durable).
LONG RegFlushKey(HKEY key);

// A null or empty value name is the key's default (unnamed) value.
// type and size may be null. With data null, size receives the value's size. With a buffer
// smaller than the value, nothing is copied, size receives the value's size and the result is
// ERROR_MORE_DATA; otherwise the exact bytes are copied and size receives their count.
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Stores exactly size bytes of data (no terminator is added to strings).
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes the subkey with every key and value under it. A null or empty subKey deletes the key
// itself; the roots cannot be deleted (ERROR_ACCESS_DENIED).
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// Enumeration in creation order; ERROR_NO_MORE_ITEMS past the end. nameLength holds the name
// buffer's size in units (terminator included) and receives the name's length (without it); a
// name that does not fit gives ERROR_MORE_DATA. Value data is returned as by RegQueryValueExW.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, DWORD* nameLength, DWORD* reserved, DWORD* type,
                   BYTE* data, DWORD* size);
// keyClass receives an empty text (classLength 0); lastWriteTime (a FILETIME) is left as it is,
// as no write times are kept.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved, LPWSTR keyClass,
                   DWORD* classLength, void* lastWriteTime);

// The same at two calls only if no process of the device changed the registry in between, so what
// was read before still holds. It may also move on when nothing changed: after the device root
// changed, or when the registry cannot be read.
std::uint64_t RegistryChangeStamp();
