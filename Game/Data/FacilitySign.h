// What the profile asks of a facility's sign: the upgrade it offers at each
// of the facility's levels.
//
// The signs are terrain elements of the world above the profile; each one
// stands in the level's cast "Signs" under its facility's name and
// implements this interface, so the profile finds it there without knowing
// the world. Main thread only.
#pragma once

class FacilitySign
{
public:
    // What a sign offers at a level; NoUpgrade leaves the facility as it is.
    enum UpgradeType
    {
        Buy = 0,
        Build = 1,
        Upgrade = 2,
        Renovate = 3,
        DontUse = 4,
        NoUpgrade = 5,
    };
    static constexpr int LevelCount = 6;
    // The cast the signs stand in.
    static constexpr const char* CastName = "Signs";

    virtual ~FacilitySign() = default;
    // level 0..LevelCount - 1; NoUpgrade for any other.
    virtual int GetUpgradeType(int level) const = 0;
};
