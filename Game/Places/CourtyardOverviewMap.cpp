/*
 * Sets up the yard's overview map from two tables: one decides whether a hotspot is hidden, locked
 * or active and which texts it gets, the other which roofs are taken off. Holds judges a hotspot's
 * condition against the facility levels and locked features in GameData at the moment
 * SetHotspotTexts runs. The hotspots themselves live in the shared parameters object and are
 * matched to table rows by index, so both must keep the same order.
 */
#include "Game/Places/CourtyardOverviewMap.h"

#include "Game/Data/GameData.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Places/CourtyardOverviewMapParameters.h"
#include "Game/Services/MessageBoxState.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainElement.h"

namespace {

const GameStateFactory::Registrar<CourtyardOverviewMap> registerCourtyardOverviewMap("CourtyardOverviewMap");

using Condition = CourtyardOverviewMap::Condition;

// An empty condition has the test Never, which Holds answers with false: not hidden, or not
// locked.
constexpr Condition Never {};
constexpr Condition Always { Condition::Always };
constexpr Condition LevelIs(int facility, int level)
{
    return { Condition::LevelIs, facility, level };
}
constexpr Condition LevelBelow(int facility, int level)
{
    return { Condition::LevelBelow, facility, level };
}
// For this test the index is a feature and not a facility, and the level is not read.
constexpr Condition Locked(int feature)
{
    return { Condition::FeatureLocked, feature, 0 };
}

void SetRoofVisible(const char* name, bool visible)
{
    if (TerrainElement* roof = FindTerrainElement(name))
        roof->SetVisible(visible);
}

} // namespace

// The columns are the hidden condition, the locked condition, the title, the body and the body
// while locked. With the Stable at level 1, row 0 is locked and shows text 72011; at level 2 it is
// active with title 72010 and body 72013.
const CourtyardOverviewMap::YardHotspot CourtyardOverviewMap::YardHotspots[26] = {
    { Never, LevelIs(GameData::Stable, 1), 72010, 72013, 72011 },
    { LevelBelow(GameData::Stable, 2), Never, 72120, 72121, 72121 },
    { Never, Never, 72130, 72131, 72131 },
    { LevelBelow(GameData::Stable, 2), Never, 72140, 72141, 72141 },
    { LevelBelow(GameData::DogHouse, 2), Never, 72140, 72141, 72141 },
    { LevelBelow(GameData::SmallAnimalHouse, 2), Never, 72140, 72141, 72141 },
    { LevelBelow(GameData::CatHouse, 2), Never, 72140, 72141, 72141 },
    { LevelBelow(GameData::SmallAnimalHouse, 3), Never, 72140, 72141, 72141 },
    { LevelBelow(GameData::Stable, 2), Never, 72150, 72151, 72151 },
    { Never, LevelBelow(GameData::Stable, 3), 72200, 72201, 72201 },
    { Never, Never, 72310, 400003, 400003 },
    { Never, Never, 72312, 72313, 72313 },
    { Never, Never, 72340, 72341, 72341 },
    { Never, Locked(GameData::FeatureFields), 72350, 72351, 72351 },
    { Never, Locked(GameData::FeatureForest), 72360, 72361, 72361 },
    { Never, Locked(GameData::FeatureBeach), 72370, 72371, 72371 },
    { Never, LevelIs(GameData::TherapyHouse, 1), 72380, 72381, 72381 },
    { Never, LevelIs(GameData::DogHouse, 1), 72390, 72391, 72391 },
    { Never, LevelIs(GameData::CatHouse, 1), 72400, 72401, 72401 },
    { Never, LevelBelow(GameData::SmallAnimalHouse, 2), 72410, 72411, 72411 },
    { Never, LevelBelow(GameData::SmallAnimalHouse, 3), 72420, 72421, 72421 },
    { Never, Never, 72430, 72431, 72431 },
    { Never, Never, 72440, 72441, 72441 },
    { Never, LevelBelow(GameData::CatHouse, 3), 400011, 400012, 400012 },
    // The practice's own hotspot has no title: it is always locked.
    { { Condition::LevelAtLeast, GameData::Praxis, 2 }, Always, 0, 400014, 400014 },
    { Never, LevelBelow(GameData::DogHouse, 3), 400015, 400016, 400016 },
};

const CourtyardOverviewMap::Roof CourtyardOverviewMap::Roofs[6] = {
    { "praxis_roof", -1 },
    { "stable_roof", GameData::Stable },
    { "therapy_roof", GameData::TherapyHouse },
    { "doghouse_roof", GameData::DogHouse },
    { "cathouse_roof", GameData::CatHouse },
    { "smallanimalhouse_roof", GameData::SmallAnimalHouse },
};

HotspotMapParameters& CourtyardOverviewMap::GetParameters() const
{
    return *CourtyardOverviewMapParameters::Instance();
}

// Shared by both columns of a row; what a true answer means depends on the column. LevelIs(Stable,
// 1) stops holding at level 2, while LevelBelow(Stable, 3) still holds there.
bool CourtyardOverviewMap::Holds(const Condition& condition)
{
    const GameData* data = GameData::Instance();
    switch (condition.test) {
    case Condition::Always:
        return true;
    case Condition::LevelIs:
        return data->GetFacilityLevel(condition.index) == condition.level;
    case Condition::LevelBelow:
        return data->GetFacilityLevel(condition.index) < condition.level;
    case Condition::LevelAtLeast:
        return data->GetFacilityLevel(condition.index) >= condition.level;
    case Condition::FeatureLocked:
        return data->IsFeatureLocked(condition.index);
    default:
        return false;
    }
}

void CourtyardOverviewMap::HideRoofs()
{
    // The practice is always opened up; a building only once it is built
    // past its first level (before that its roof hides nothing).
    for (const Roof& roof : Roofs) {
        // The negative facility is tested first, so the practice's -1 is never used to look up a
        // level.
        if (roof.facility < 0 || GameData::Instance()->GetFacilityLevel(roof.facility) > 1)
            SetRoofVisible(roof.name, false);
    }
}

// Shows the roofs of the whole table, including those HideRoofs left alone, so nobody has to
// remember which were hidden or whether a level has changed since.
void CourtyardOverviewMap::ShowRoofs()
{
    for (const Roof& roof : Roofs)
        SetRoofVisible(roof.name, true);
}

void CourtyardOverviewMap::SetHotspotTexts()
{
    std::vector<OverviewMapHotspot>& hotspots = GetParameters().hotspots;
    constexpr size_t RowCount = sizeof(YardHotspots) / sizeof(YardHotspots[0]);
    for (size_t i = 0; i < hotspots.size(); ++i) {
        OverviewMapHotspot& hotspot = hotspots[i];
        // Set first as the fallback: a hotspot that is hidden, locked or beyond the end of the
        // table leaves the loop early and keeps it.
        hotspot.kind = OverviewMapHotspot::Locked;
        if (i >= RowCount)
            continue;
        const YardHotspot& row = YardHotspots[i];
        // Hidden is judged before locked, so a hidden hotspot gets no texts. The last but one row
        // goes from locked to hidden when Praxis reaches level 2.
        if (Holds(row.hidden)) {
            hotspot.enabled = false;
            continue;
        }
        const bool locked = Holds(row.locked);
        hotspot.bodyTextId = locked ? row.lockedBodyText : row.bodyText;
        // A locked hotspot gets its body text but no title, which is why a row that is always
        // locked can have 0 as its title.
        if (locked)
            continue;
        hotspot.kind = OverviewMapHotspot::Active;
        hotspot.title = TextManager::Instance()->GetText(row.titleText);
    }
}

void CourtyardOverviewMap::OnHotspotBoxOpened()
{
    MessageBoxState::SendInitSlider();
}

bool CourtyardOverviewMap::Render()
{
    // The horses as the map's camera sees them.
    HorseManager::Instance()->UpdateVisibility();
    return true;
}
