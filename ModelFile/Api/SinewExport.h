// The C interface of libsinew2.so.
//
// Everything the game may call is declared with SINEW_API, which exports it
// from the shared library; everything else stays hidden. The library calls
// nothing of the game except the allocator, log and file-reader callbacks the
// game installs.
#pragma once

#if defined(SINEW2_BUILDING)
#define SINEW_API extern "C" __attribute__((visibility("default")))
#else
#define SINEW_API extern "C"
#endif
