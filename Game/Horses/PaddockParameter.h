// PaddockParameter: the paddock's tuning, read from the level's
// "paddock.txt" (cast "Paddock", object "Constants"): how many horse
// scripts may run at once, how many of them may walk, and the names of the
// paths (in the cast "Paths") the horses walk, each marked while a horse
// has it.
//
// Contract:
// - After reading, "Max horse scripts" is at least 1 and "Max horse walk
//   scripts" between 1 and "Max horse scripts".
// - "Path Count" is brought into 1..MaxPathCount with a warning, so a
//   damaged file never asks for more entries than that.
// - Every entry's taken mark is cleared whenever the object is serialised.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

#include <vector>

class PaddockParameter : public Object
{
public:
    static constexpr int MaxPathCount = 64;

    struct PathEntry
    {
        String name;
        bool taken = false;
    };

    PaddockParameter();

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "PaddockParameter"; }

    int maxScripts = 3;
    int maxWalkScripts = 1;
    std::vector<PathEntry> paths;
};
