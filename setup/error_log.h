#pragma once
// "error.log" at the device's root: the text of the failures that stopped an installer hook's work,
// one a line, replacing the log of an earlier installation.

#include <string>
#include <vector>

// False when the log could not be written.
bool WriteErrorLog(const std::vector<std::string>& failures);
