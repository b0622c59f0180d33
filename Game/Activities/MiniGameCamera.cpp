/*
 * Builds one camera with one perspective and a controller per species, and aims it by switching
 * controllers. Create has to run before Follow has any effect. Follow fetches the animal's
 * position once per call, so an animal that moves has to be followed again. The unique_ptrs here
 * own the objects; Release takes them out of the cast and then deletes them.
 */
#include "Game/Activities/MiniGameCamera.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalController.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/ProjectionController.h"

#include <algorithm>

namespace {
// Angles are kept in radians: -90 degrees is about -1.571 and -25 degrees about -0.436.
constexpr float ControllerTheta = -90.0f * Pi / 180.0f;
constexpr float ControllerPhi = -25.0f * Pi / 180.0f;
constexpr float ControllerMinimumDistance = 0.5f;
constexpr float ControllerMaximumDistance = 2.0f;
constexpr float FieldOfView = Pi / 4.0f;
constexpr float DefaultAspect = 4.0f / 3.0f;

String ControllerName(int species)
{
    return String("AnimalController_") + AnimalData::GetSpeciesKey(species);
}
} // namespace

MiniGameCamera::MiniGameCamera() = default;

MiniGameCamera::~MiniGameCamera() = default;

void MiniGameCamera::Create(Cast* cast, const char* cameraName)
{
    perspective = std::make_unique<PerspectiveController>(FieldOfView, DefaultAspect, NearClip, FarClip);
    perspective->SetFixedAspect(false);
    camera = std::make_unique<Camera>();
    camera->SetProjectionController(perspective.get());
    for (auto& controller : controllers) {
        controller = std::make_unique<AnimalController>();
        controller->theta = ControllerTheta;
        controller->phi = ControllerPhi;
        controller->minimumDistance = ControllerMinimumDistance;
        controller->maximumDistance = ControllerMaximumDistance;
        controller->offset = Vector3(0.0f, 0.05f, 0.0f);
    }
    // Species 0 gives the starting view until Follow picks the animal's own controller.
    camera->SetController(controllers[0].get());
    if (cast == nullptr)
        return;
    cast->Add(camera.get(), cameraName, false);
    // The index gives both the slot and the name, so the settings tuned under a species' name
    // reach the controller that Follow later picks for it.
    for (int species = 0; species < SpeciesCount; ++species)
        cast->Add(controllers[size_t(species)].get(), ControllerName(species).CStr(), false);
}

void MiniGameCamera::Release(Cast* cast)
{
    // The cast is handled first, while the pointers passed to it still point at living objects.
    if (cast != nullptr) {
        cast->Remove(camera.get());
        for (const auto& controller : controllers)
            cast->Remove(controller.get());
    }
    // The camera was given plain pointers to the perspective and to a controller, so it goes
    // before them.
    camera.reset();
    perspective.reset();
    for (auto& controller : controllers)
        controller.reset();
}

AnimalController* MiniGameCamera::GetController(int species) const
{
    // The range is tested before the cast to size_t, where -1 would become a huge index.
    return species >= 0 && species < SpeciesCount ? controllers[size_t(species)].get() : nullptr;
}

void MiniGameCamera::Follow(const Animal& animal)
{
    // A species outside the table (none should come) takes the first view.
    AnimalController* controller = GetController(std::clamp(animal.GetSpecies(), 0, SpeciesCount - 1));
    if (camera == nullptr || controller == nullptr)
        return;
    camera->SetController(controller);
    animal.GetPosition(&controller->targetPosition);
}
