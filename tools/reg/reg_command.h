#pragma once
// The registry command: prints and edits the device's registry for people and tests.
//
//   skarlund-reg [--root FOLDER] query  KEY [/v NAME | /ve] [/s]
//   skarlund-reg [--root FOLDER] set    KEY [/v NAME | /ve] [/t TYPE] [/d DATA]
//   skarlund-reg [--root FOLDER] delete KEY [/v NAME | /ve]
//
// KEY is a root (HKCR, HKCU, HKLM or their long names) and a path below it, separated by "\".
// /ve names the key's default value. TYPE is REG_SZ (the default), REG_DWORD or REG_BINARY; see
// reg_data.h for DATA. "delete" without a value deletes the key with everything under it.

#include <ostream>
#include <string>
#include <vector>

// Runs the command (arguments without the program's name); the exit status: 0 done, 1 failed,
// 2 wrong usage.
int RunRegCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
