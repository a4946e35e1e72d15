/*
 * Hands the arguments after the program's name to RunRegCommand and exits with its status.
 */
#include <iostream>

#include "tools/reg/reg_command.h"

int main(int argc, char** argv) {
  return RunRegCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
