// The export mark of libsinew2.so.
//
// SINEW_API gives a declaration C linkage and, while the library itself is
// being built, default visibility: a name declared with it is part of the
// library's interface and listed in ModelFile/Api/exports.txt. Everything
// else the library holds stays hidden.
#pragma once

#if defined(SINEW2_BUILDING)
#define SINEW_API extern "C" __attribute__((visibility("default")))
#else
#define SINEW_API extern "C"
#endif
