// FacilityData: one practice building or gate of the profile: its level
// and whether it is being built. Two spare integers ride along in the
// profile.
#pragma once

#include "Library/Core/Base/Object.h"

class SaveGameArchive;

class FacilityData : public Object
{
public:
    FacilityData() = default;
    const char* GetClassName() const override { return "FacilityData"; }
    void Serialize(Serializer& serializer, const char* name) override;

    void Clear();
    // The facility's block of the profile.
    void SerializeSave(SaveGameArchive& archive);
    int GetLevel() const { return Level; }
    void SetLevel(int level) { Level = level; }
    bool IsUnderConstruction() const { return UnderConstruction; }
    void SetUnderConstruction(bool on) { UnderConstruction = on; }

private:
    int Level = 0;
    bool UnderConstruction = false;
    int firstSpare = 0;
    int secondSpare = 0;
};
