// TerrainSign: the sign in front of a facility that offers its next step
// (buy, build, upgrade, renovate) with a price and a building time, one
// offer for each of the facility's levels. The sign is named as its
// facility ("Praxis", "Stable", ...); the practice yard reads the offer for
// the facility's present level, and the profile finds the sign in the cast
// "Signs" to learn whether the facility can be upgraded.
//
// Contract:
// - Levels 0 to 5 each have an offer ("Upgrade1" .. "Upgrade6"); asked of
//   any other level, the sign offers nothing (NoUpgrade, price 0, time 0).
// - A sign of a facility hides itself when its facility offers nothing at
//   the present level, when the level lies outside 0 to 5 (a damaged
//   profile), or while the facility is under construction. Only reading its
//   settings again shows it again.
// - A sign not named after a facility is never hidden.
// - Main thread only.
#pragma once

#include "Game/Data/FacilitySign.h"
#include "Library/World/TerrainElement.h"

#include <array>

class TerrainSign : public TerrainElement, public FacilitySign
{
public:
    TerrainSign() = default;

    const char* GetClassName() const override { return "TerrainSign"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;

    int GetUpgradeType(int level) const override;
    int GetUpgradePrice(int level) const;
    // Seconds; the "UpdateTime" setting.
    float GetUpgradeDuration(int level) const;
    // The offer at a level 0..LevelCount - 1 (others are ignored).
    void SetUpgrade(int level, int type, int price, float seconds);
    // The facility's index, GameData::FacilityCount for none.
    int GetFacility() const { return facility; }

private:
    static bool IsLevel(int level) { return level >= 0 && level < LevelCount; }
    bool OffersNothingNow() const;

    std::array<int, LevelCount> upgradeType {};
    std::array<int, LevelCount> price {};
    std::array<float, LevelCount> updateTime {};
    int facility = 9; // none
};
