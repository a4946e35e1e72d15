#pragma once
// The address of the maker's update page: the service's page followed by a query of the DWORD
// values the device keeps under HKEY_LOCAL_MACHINE\Software\Halvex, as name=value; pairs joined
// by "&".

#include <string>
#include <string_view>

// `serviceHost` is the service's address without a path ("https://host"); anything but an http or
// https address gives "", which opens nothing.
std::u16string BuildUpdateServiceUrl(std::u16string_view serviceHost);
// The same for the service the keyboard was built with.
std::u16string BuildUpdateServiceUrl();

// The text with every character outside A-Z a-z 0-9 - . _ ~ written as %XX of its UTF-8 bytes.
std::u16string PercentEncode(std::u16string_view text);
