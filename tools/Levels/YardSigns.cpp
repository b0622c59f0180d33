#include "tools/Levels/YardSigns.h"

#include "Game/World/TerrainSign.h"
#include "tools/Kit/LevelText.h"
#include "tools/Levels/YardLayout.h"

namespace {

using namespace YardLayout;

// A day of building or upgrading, in game seconds.
constexpr float BuildingTime = 24.0f * 3600.0f;

struct Offer
{
    int type;
    int price;
};
// By the facility's level.
constexpr Offer Offers[FacilitySign::LevelCount] = {
    { FacilitySign::Build, 1500 },
    { FacilitySign::Upgrade, 2500 },
    { FacilitySign::Upgrade, 4000 },
    { FacilitySign::Renovate, 1000 },
    { FacilitySign::NoUpgrade, 0 },
    { FacilitySign::NoUpgrade, 0 },
};

} // namespace

std::string YardSigns()
{
    Kit::LevelText signs;
    for (const FacilityPlace& place : FacilitySigns) {
        // A board on a post: the wardrobe's box flattened, facing the
        // sign's trigger.
        const float turnY = place.trigger.z < place.sign.z ? Pi : 0.0f;
        auto& sign = dynamic_cast<TerrainSign&>(
            signs.Add("TerrainSign", place.facility, "Wardrobe", place.sign, turnY, Vector3(1.0f, 0.6f, 0.12f)));
        for (int level = 0; level < FacilitySign::LevelCount; ++level) {
            const Offer& offer = Offers[level];
            sign.SetUpgrade(
                level, offer.type, offer.price, offer.type == FacilitySign::NoUpgrade ? 0.0f : BuildingTime);
        }
    }
    return signs.Text();
}
