// The name and value pairs given with a state switch or an overlay, such as
// level=forest or canCancel=true. A name may occur more than once; states
// read the names they know, compare them without case, and let a later
// occurrence override an earlier one (Find does exactly that). Booleans are
// "true" or "false" without case; anything else is false.
#pragma once

#include "Library/Core/Base/String.h"

#include <vector>

struct StateParameter
{
    String name;
    String value;
};

class StateParameters
{
public:
    void Add(const String& name, const String& value) { entries.push_back({ name, value }); }
    void Clear() { entries.clear(); }
    bool IsEmpty() const { return entries.empty(); }
    int GetCount() const { return static_cast<int>(entries.size()); }
    const StateParameter& At(int index) const { return entries[index]; }

    // The value of the last entry of that name (without case), or null.
    const String* Find(const char* name) const;
    bool GetBool(const char* name, bool fallback) const;

private:
    std::vector<StateParameter> entries;
};
