#include "Game/Data/Records/TableIndex.h"

#include "Library/Core/Base/Debug.h"

bool CheckTableIndex(const char* owner, const char* operation, int index, int count)
{
    if (index >= 0 && index < count)
        return true;
    Debug::Warning("%s::%s: index %d is outside 0..%d, ignored\n", owner, operation, index, count - 1);
    return false;
}
