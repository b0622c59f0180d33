/*
 * Range checks that log a problem and go on: one tells whether an index may be used, the other
 * replaces a bad value in place.
 */
#include "Game/Data/Records/TableIndex.h"

#include "Library/Core/Base/Debug.h"

bool CheckTableIndex(const char* owner, const char* operation, int index, int count)
{
    // A count of 0 rejects every index; the warning then reads "0..-1".
    if (index >= 0 && index < count)
        return true;
    Debug::Warning("%s::%s: index %d is outside 0..%d, ignored\n", owner, operation, index, count - 1);
    return false;
}

bool RepairLoadedValue(int& value, int min, int max, int fallback, const char* what)
{
    // Both min and max belong to the range.
    if (value >= min && value <= max)
        return false;
    Debug::Warning("GameData: damaged profile: %s %d is outside %d..%d, using %d\n", what, value, min, max, fallback);
    value = fallback;
    return true;
}
