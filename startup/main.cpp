// Kickwell.exe takes no arguments and always ends with 0.

#include "startup/kickwell.h"

int main() { return KickwellMain(); }
