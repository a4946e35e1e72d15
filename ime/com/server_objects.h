#pragma once
// skarlund.dll stays loaded while any of its class factories or input-method objects lives or
// the server is locked; DllCanUnloadNow answers from this count.

namespace server_objects {

void Add();
void Remove();
// No object and no lock.
bool None();

}  // namespace server_objects
