// A tiny loadable module for the module tests: one export of its own.

extern "C" int TestModuleAnswer() { return 42; }
