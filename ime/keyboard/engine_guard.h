#pragma once
// Calls into a language engine that may fail: a failure of any kind is swallowed, so a query
// without an answer leaves the composition without candidates and typing goes on.

// True when `call` ran to its end.
template <typename Call>
bool RunGuarded(Call&& call) {
  try {
    call();
    return true;
  } catch (...) {
    return false;
  }
}
