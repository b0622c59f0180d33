/*
 * Holds one offer for each facility level and hides the sign by what the profile says. Serialize
 * ties the sign to a facility by its name and fills three arrays that share one index, the level.
 * Update then asks the profile and hides a sign with nothing to offer, while the getters answer a
 * level outside the arrays with an empty offer.
 */
#include "Game/World/TerrainSign.h"

#include "Game/Data/GameData.h"
#include "Library/Core/Data/Serializer.h"

#include <cstdio>

namespace {

GameElementFactory::Registrar<TerrainSign> registerTerrainSign("TerrainSign");

// A new sign belongs to no facility.
static_assert(GameData::FacilityCount == 9);

} // namespace

void TerrainSign::Serialize(Serializer& serializer, const char* name)
{
    if (serializer.IsReading()) {
        facility = GameData::GetFacilityIndex(name != nullptr ? name : "");
        SetVisible(true);
    }
    serializer.BeginGroup("TerrainSign", name);
    if (SerializeElementGroup(serializer, name)) {
        // Labels count from 1 and levels from 0: "Upgrade1", "Price1" and "UpdateTime1" make the
        // offer for level 0, those ending in 6 the one for level 5.
        for (int n = 1; n <= LevelCount; ++n) {
            char label[16];
            std::snprintf(label, sizeof label, "Upgrade%d", n);
            serializer.SetOptions("combobox [BUY][BUILD][UPGRADE][RENOVATE][DONT_USE][NONE]", "");
            serializer.SerializeInt(label, upgradeType[size_t(n - 1)]);
            std::snprintf(label, sizeof label, "Price%d", n);
            serializer.SerializeInt(label, price[size_t(n - 1)]);
            std::snprintf(label, sizeof label, "UpdateTime%d", n);
            serializer.SerializeFloat(label, updateTime[size_t(n - 1)]);
        }
    }
    serializer.EndGroup();
}

void TerrainSign::Update(float dt)
{
    TerrainElement::Update(dt);
    // The index is tested first because a sign without a facility holds FacilityCount, which names
    // no facility whose level could be asked.
    if (facility < GameData::FacilityCount && OffersNothingNow())
        SetVisible(false);
}

bool TerrainSign::OffersNothingNow() const
{
    const GameData* profile = GameData::Instance();
    return GetUpgradeType(profile->GetFacilityLevel(facility)) == NoUpgrade
        || profile->IsFacilityUnderConstruction(facility);
}

int TerrainSign::GetUpgradeType(int level) const
{
    return IsLevel(level) ? upgradeType[size_t(level)] : NoUpgrade;
}

int TerrainSign::GetUpgradePrice(int level) const
{
    return IsLevel(level) ? price[size_t(level)] : 0;
}

float TerrainSign::GetUpgradeDuration(int level) const
{
    return IsLevel(level) ? updateTime[size_t(level)] : 0.0f;
}

void TerrainSign::SetUpgrade(int level, int type, int cost, float seconds)
{
    if (!IsLevel(level))
        return;
    upgradeType[size_t(level)] = type;
    price[size_t(level)] = cost;
    updateTime[size_t(level)] = seconds;
}
