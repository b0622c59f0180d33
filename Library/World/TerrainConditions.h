// What the terrain asks of the game above it: whether an element limited to
// some facility levels (its "Upgrades" mask) exists at the profile's present
// level, and whether the player's settings and the graphics device allow the
// projected shadow on the ground.
//
// The profile and the player's settings stand above the world engine, so
// the game sets the two queries from static initialisers, before any level
// is read. Without a presence query every element exists; without a shadow
// query shadows are allowed. Main thread only.
#pragma once

class TerrainConditions
{
public:
    using PresenceQuery = bool (*)(const char* elementName, int upgradeMask);
    using ShadowQuery = bool (*)();

    static void SetPresenceQuery(PresenceQuery query) { presence = query; }
    static void SetShadowQuery(ShadowQuery query) { shadows = query; }

    // A mask of 0 means every level, and needs no question.
    static bool IsElementPresent(const char* elementName, int upgradeMask)
    {
        return upgradeMask == 0 || presence == nullptr
            || presence(elementName != nullptr ? elementName : "", upgradeMask);
    }
    static bool ShadowsAvailable() { return shadows == nullptr || shadows(); }

private:
    static inline PresenceQuery presence = nullptr;
    static inline ShadowQuery shadows = nullptr;
};
