// Opens a web address in the user's browser through xdg-open, started with
// an argument vector (never a shell). Only http and https addresses are
// opened; anything else is refused. A started opener is reaped later,
// without waiting for it.
#pragma once

namespace LinkOpener {

// What Open answers for an address that is no web address.
constexpr int Refused = -1;

// True when the address is http or https (any letter case).
bool IsWebAddress(const char* address);
// 0 when xdg-open was started with the address as its one argument;
// Refused, or the system's error number when xdg-open cannot be started.
int Open(const char* address);

} // namespace LinkOpener
