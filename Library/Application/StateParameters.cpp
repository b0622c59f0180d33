/*
 * Looks parameters up by name, newest entry first.
 */
#include "Library/Application/StateParameters.h"

// The result points into entries, so a later Add or Clear may leave it dangling.
const String* StateParameters::Find(const char* name) const
{
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->name.CompareNoCase(name) == 0)
            return &entry->value;
    }
    return nullptr;
}

bool StateParameters::GetBool(const char* name, bool fallback) const
{
    const String* value = Find(name);
    return value != nullptr ? value->CompareNoCase("true") == 0 : fallback;
}
