// Name comparisons of the library: exact, ASCII without regard to case, or
// the application's own comparison where it installed one.
//
// Only 'A' to 'Z' fold; the user's locale never takes part. Comparisons
// return 0 for equal names; a null name equals only another null name.
#pragma once

#include "ModelFile/Api/SinewSetup.h"

#include <cstdint>

namespace sinew {

int32_t CompareIgnoringAsciiCase(const char* a, const char* b);
// Byte-wise order of signed characters up to the first difference: a prefix
// sorts first, null before every other name.
int32_t CompareExactly(const char* a, const char* b);
// The installed comparison, or CompareIgnoringAsciiCase without one.
int32_t CompareNames(const char* a, const char* b);
// The installed comparison, or CompareExactly without one.
int32_t CompareNamesExactly(const char* a, const char* b);

} // namespace sinew
