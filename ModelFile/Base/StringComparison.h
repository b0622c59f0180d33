// Name comparisons of the library: exact, ASCII without regard to case, or
// the application's own comparison where it installed one.
//
// Only 'A' to 'Z' fold; the user's locale never takes part. Comparisons
// return 0 for equal names; a null name equals only another null name.
#pragma once

#include "ModelFile/Api/SinewSetup.h"

#include <cstdint>

int32_t SinewCompareIgnoringAsciiCase(const char* a, const char* b);
// Byte-wise order of signed characters up to the first difference: a prefix
// sorts first, null before every other name.
int32_t SinewCompareExactly(const char* a, const char* b);
// The installed comparison, or SinewCompareIgnoringAsciiCase without one.
int32_t SinewCompareNames(const char* a, const char* b);
// The installed comparison, or SinewCompareExactly without one.
int32_t SinewCompareNamesExactly(const char* a, const char* b);
