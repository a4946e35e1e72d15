#pragma once
// The modules loaded in this process, as the dynamic linker lists them.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/win_types.h"

struct LoadedModule {
  HMODULE handle;        // the address the module is loaded at
  std::string hostPath;  // as the linker knows it; the program's own file for the program
  bool isProgram;
};

std::vector<LoadedModule> LoadedModules();
// The loaded module of a handle (null: the program); nullopt when none is loaded there.
std::optional<LoadedModule> FindLoadedModule(HMODULE handle);
// The handle of the module a dlopen() handle stands for.
std::optional<HMODULE> HandleOfLinkerObject(void* dlHandle);
