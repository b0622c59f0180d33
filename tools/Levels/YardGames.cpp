/*
 * Builds the settings text of the sweeping and stroking games and the walks of the sweeping game.
 * Both casts fill their objects first, place their bar through PlaceBar and then add them to a
 * fresh text. AddCleaningPaths instead appends to a text its caller owns.
 */
#include "tools/Levels/YardGames.h"

#include "Game/Activities/Cleaning.h"
#include "Game/Activities/StrokingParameter.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/World/Path.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/YardLayout.h"

namespace {

// The bar in the upper middle of the 800 x 600 screen.
void PlaceBar(ProgressBar& bar)
{
    bar.SetPosition(300.0f, 40.0f);
}

} // namespace

std::string CleaningCast()
{
    ProgressBar bar;
    PlaceBar(bar);
    CleaningParameter parameter;
    for (const Cleaning::Trigger& trigger : Cleaning::Triggers) {
        // Close behind the sweeping avatar, a little from above.
        FollowController& view = parameter.walkCameras[trigger.trigger];
        view.SetFollowDistance(5.0f);
        view.SetVerticalAngle(0.35f);
    }
    // Counted after the loop, so it follows the views the loop has set up.
    parameter.locationCount = int(parameter.walkCameras.size());
    Kit::SettingsText cast;
    cast.Add("Progress bar", bar);
    cast.Add("CleaningParameter", parameter);
    return cast.Text();
}

void AddCleaningPaths(Kit::SettingsText& paths)
{
    using namespace YardLayout;
    struct Walk
    {
        const char* name;
        Vector3 from;
        Vector3 door;
    };
    // From the trigger to the building's door: a house's between its
    // cages, the stable's before the middle of its boxes.
    const auto door = [](int house) { return AnimalHouses[house] + Vector3(0.0f, 0.0f, -3.4f); };
    // A house's walk starts 4.2 east of its middle; the bird house's runs from (-7.8, 21) to (-12,
    // 22.6) in x and z.
    const Walk walks[] = {
        { "PathCleaningModeStable", StableCleaningSpot, Vector3(Stable.x, 0.0f, BoxZ + 3.0f) },
        { "PathCleaningModeDogHouse", HouseCleaningSpot(AnimalHouse::DogHouse), door(AnimalHouse::DogHouse) },
        { "PathCleaningModeBirdHouse", HouseCleaningSpot(AnimalHouse::BirdHouse), door(AnimalHouse::BirdHouse) },
        { "PathCleaningModeSmallAnimalHouse", HouseCleaningSpot(AnimalHouse::SmallAnimalHouse),
            door(AnimalHouse::SmallAnimalHouse) },
        { "PathCleaningModeCatHouse", HouseCleaningSpot(AnimalHouse::CatHouse), door(AnimalHouse::CatHouse) },
    };
    for (const Walk& walk : walks) {
        Path path;
        path.Clear();
        path.AddPoint(walk.from);
        // The middle point is pushed 0.5 north of halfway, which bends the walk; for the bird
        // house it is (-9.9, 22.3) instead of (-9.9, 21.8).
        path.AddPoint((walk.from + walk.door) * 0.5f + Vector3(0.0f, 0.0f, 0.5f));
        path.AddPoint(walk.door);
        paths.Add(walk.name, path, true);
    }
}

std::string StrokingCast()
{
    // Nothing is set here, so the text carries the values the parameter is constructed with.
    StrokingParameter parameter;
    ProgressBar bar;
    PlaceBar(bar);
    Kit::SettingsText cast;
    cast.Add("StrokingParameter", parameter);
    cast.Add("Progress bar", bar);
    return cast.Text();
}
