#pragma once
// Before the input method is removed, the input panel goes to another one.

// When this input method is the current one, the first other input method of the panel becomes
// current and the panel hides. Nothing changes while another input method is current (the
// person's choice stays) or when there is no other one.
void HandInputPanelToAnotherMethod();
