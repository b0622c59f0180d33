// NPCPath: a way-point path that customers and pedestrians walk, named by
// the place it starts at and the place it leads to ("City" to "PraxisHub",
// "PraxisHub" to "Chair3", "FreeRoamingCity" both ends). An NPC holds its
// path for the whole walk, so two NPCs never share one; whether a path is
// held is run-time state only, and every path is free when its level loads.
#pragma once

#include "Game/World/Path.h"
#include "Library/Core/Base/String.h"

class NPCPath : public Path
{
public:
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "NPCPath"; }

    const String& GetStartName() const { return startName; }
    const String& GetEndName() const { return endName; }
    void SetStartName(const char* name) { startName = name; }
    void SetEndName(const char* name) { endName = name; }
    bool IsFree() const { return isFree; }
    void SetFree(bool free) { isFree = free; }

private:
    String startName;
    String endName;
    bool isFree = true;
};
