#include "tools/Levels/ExaminationViews.h"

#include "Game/Characters/Population/AnimalController.h"
#include "Game/Data/AnimalData.h"
#include "Game/ExaminationController/ExaminationController.h"
#include "Library/Core/Math/MathHelpers.h"
#include "tools/Kit/SettingsText.h"

#include <array>
#include <string>

namespace {

// How a patient stands: the height of its body's middle above its feet,
// and how far the zoomed camera keeps from it (metres).
struct Build
{
    float middle;
    float distance;
};

// Budgie, Cat, Cockatoo, DogBig, DogSmall, GuineaPig, Hamster, the two
// rabbits, in species order; then the horse.
constexpr std::array<Build, AnimalData::SpeciesCount + 1> Builds = { {
    { 0.09f, 0.5f },
    { 0.25f, 0.9f },
    { 0.17f, 0.7f },
    { 0.5f, 1.6f },
    { 0.25f, 0.9f },
    { 0.1f, 0.5f },
    { 0.07f, 0.4f },
    { 0.15f, 0.7f },
    { 0.15f, 0.7f },
    { 1.3f, 4.5f },
} };

// A view: the turn about the patient and the tilt (degrees), how much
// farther than the zoom the camera keeps, and how far the target moves
// towards the head (in body middles).
struct View
{
    float theta;
    float phi;
    float farther;
    float towardsHead;
};

// In the room's order: Overview, Zoom, Head, Left, Torso, Right.
constexpr std::array<View, ExaminationController::ViewCount> Views = { {
    { -90.0f, -35.0f, 1.6f, 0.0f },
    { -90.0f, -25.0f, 1.0f, 0.0f },
    { 0.0f, -15.0f, 0.7f, 1.0f },
    { -90.0f, -10.0f, 1.0f, 0.0f },
    { -90.0f, -70.0f, 1.0f, 0.0f },
    { 90.0f, -10.0f, 1.0f, 0.0f },
} };

constexpr float MinimumDistance = 0.2f;
constexpr float MaximumDistance = 8.0f;

// facing: +1 for the small animals, which face +x, -1 for the horse, which
// faces -x: its views turn half round.
AnimalController Controller(const Vector3& stand, const Build& build, const View& view, float facing)
{
    AnimalController controller;
    controller.targetPosition = stand + Vector3(facing * build.middle * view.towardsHead, build.middle, 0.0f);
    controller.theta = (view.theta + (facing < 0.0f ? 180.0f : 0.0f)) * Pi / 180.0f;
    controller.phi = view.phi * Pi / 180.0f;
    controller.minimumDistance = MinimumDistance;
    controller.maximumDistance = MaximumDistance;
    controller.zoomFactor = (build.distance * view.farther - MinimumDistance) / (MaximumDistance - MinimumDistance);
    return controller;
}

} // namespace

void AddExaminationViews(Kit::SettingsText& cast)
{
    for (int species = 0; species <= AnimalData::SpeciesCount; ++species) {
        const bool horse = species == AnimalData::SpeciesCount;
        // The room adds the horse's place to its views' targets.
        const Vector3 stand = horse ? Vector3() : ExaminationController::AnimalPlace;
        const std::string key = horse ? "Horse" : AnimalData::GetSpeciesKey(species);
        for (int view = 0; view < ExaminationController::ViewCount; ++view) {
            AnimalController controller = Controller(stand, Builds[size_t(species)], Views[size_t(view)], horse ? -1.0f : 1.0f);
            const std::string name = "View_controller_" + key + ExaminationController::ViewNames[view];
            cast.Add(name.c_str(), controller);
        }
    }
}
