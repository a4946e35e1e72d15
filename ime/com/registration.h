#pragma once
// The input method's entries under its class key, by which the input panel finds and loads
// skarlund.dll. The settings live under the same key.

// Writes the class's name, the module's path, the input-method mark, the icon and "SetDefault".
// Single steps that fail are not reported.
void RegisterSkarlundClass();
// Deletes the class key with everything under it, the settings too.
void UnregisterSkarlundClass();
