/*
 * Passes the arguments after the program's name to RunProbeCommand.
 */
#include <iostream>

#include "tools/probe/probe_command.h"

int main(int argc, char** argv) {
  return RunProbeCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
