/*
 * Builds the town's two settings texts from temporary game objects and writes each under its own
 * file name. One text holds the state's parameters, the follow controllers and the shopkeepers;
 * the other holds a camera trigger and a visibility trigger for each sample shop. Shopkeepers,
 * cameras and roofs come from the same shop table, so they stay in step.
 */
#include "tools/Settings/CitySettings.h"

#include "Game/Characters/Population/ShopkeeperManager.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Horses/AvatarController.h"
#include "Game/World/CameraTriggerElement.h"
#include "Game/World/VisibilityTriggerElement.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SampleTown.h"
#include "tools/Kit/SettingsText.h"

#include <string>
#include <vector>

namespace {

constexpr float RoofFadeSeconds = 0.5f;
constexpr float CameraBlendSeconds = 1.0f;

// The follow controllers the town makes, the avatar's first; each shop's
// looks a little steeper, as into a narrow lane.
constexpr const char* ControllerNames[] = { "Avatar controller", "Pharmacy controller", "Bank controller",
    "FoodStore controller", "Agency controller", "ClothingStore controller", "Academy controller",
    "MedicalCenter controller" };

// Each shop's shopkeeper at its place.
std::vector<ShopkeeperManager::ShopkeeperSlot> ShopkeeperSlots()
{
    std::vector<ShopkeeperManager::ShopkeeperSlot> slots;
    for (const Kit::SampleShop& shop : Kit::SampleShops)
        slots.push_back({ shop.keeperType, shop.keeperPosition });
    return slots;
}

std::string StateCast()
{
    Kit::SettingsText cast;
    // The shared instance goes in as it stands: nothing here resets it, so values set earlier in
    // the same run are written too.
    cast.Add("GameStateParameter", *GameStateParameter::Instance());
    for (const char* name : ControllerNames) {
        AvatarController controller;
        controller.minimumDistance = AvatarController::YardMinimumDistance;
        controller.maximumDistance = AvatarController::YardMaximumDistance;
        // Each pass starts from a fresh controller, so neither setting carries over to the next
        // name. A shop's two angles are equal, -0.3 pi or about -54 degrees, so its view is as
        // steep near as far.
        if (std::string(name) == "Avatar controller")
            controller.zoomTargetPositionMultiplier = Vector3(0.006f, 0.0f, -0.005f);
        else
            controller.phi0 = controller.phi1 = -0.3f * 3.14159265f;
        cast.Add(name, controller);
    }
    ShopkeeperManager shopkeepers;
    shopkeepers.SetSlots(ShopkeeperSlots());
    cast.Add("ShopkeeperManager", shopkeepers);
    return cast.Text();
}

// Before each door the camera turns to the shop's controller and the roof
// fades.
std::string ObjectsCast()
{
    Kit::SettingsText cast;
    for (const Kit::SampleShop& shop : Kit::SampleShops) {
        CameraTriggerElement camera;
        camera.SetTriggerNames({ shop.roofTrigger });
        camera.SetBlend("AvatarCamera", shop.controller, CameraBlendSeconds);
        cast.Add((std::string("CameraTrigger") + shop.house).c_str(), camera, true);
    }
    for (const Kit::SampleShop& shop : Kit::SampleShops) {
        VisibilityTriggerElement roof;
        // The same trigger name as in the shop's camera element, so one doorway sets off both the
        // blend and the fade.
        roof.SetTriggerNames({ shop.roofTrigger });
        roof.SetFade(shop.roof, RoofFadeSeconds);
        cast.Add((std::string("VisibilityTrigger") + shop.house).c_str(), roof, true);
    }
    return cast.Text();
}

} // namespace

void WriteCitySettings(Kit::OutputFolder& settings)
{
    settings.Write("CityState.txt", StateCast());
    settings.Write("CityState_Objects.txt", ObjectsCast());
}
