// Opens a web address in the user's browser through xdg-open, started with
// an argument vector (never a shell). Only http and https addresses are
// opened; anything else is refused. A started opener is reaped later,
// without waiting for it.
#pragma once

namespace LinkOpener {

// True when the address is http or https (any letter case).
bool IsWebAddress(const char* address);
// False when refused or when xdg-open cannot be started.
bool Open(const char* address);

} // namespace LinkOpener
