#include "tools/Settings/AvatarSettings.h"

#include "Game/Data/GameStateParameter.h"
#include "Game/Data/Records/AvatarData.h"
#include "Game/Data/Records/AvatarShopData.h"
#include "Game/Screens/Avatar/AvatarMenuState.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/FirstPersonController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"

#include <memory>
#include <string>

namespace {

// In the yard the avatar stands where the day starts, before the practice's
// door; in the shop at the room's origin. The avatar faces north (heading
// 0), the way the camera stands: a little above its middle, in front of it,
// turned half round to look south at it, with the practice or the shop's
// rack and wall behind. A camera left unturned looks north, away from the
// avatar, at an empty sky.
const Vector3 YardSpot(-2.0f, 0.0f, 12.15f);
const Vector3 ShopSpot(0.0f, 0.0f, 0.0f);
const Vector3 CameraOffset(0.0f, 1.1f, 3.4f);
constexpr float FacingTheCamera = 0.0f;

// The article names follow the pictures' names: the type, then the colour
// variant's letter.
const char* const TypeNames[AvatarShopData::KindCount][5] = {
    { "doctorscoat", "tshirt", "pullover", "jacket", "blouse" },
    { "jeans", "ridingtrousers", "workingtrousers", "sportstrousers", "seventiestrousers" },
    { "sportshoes", "loafers", "boots", "ridingboots", "rainboots" },
    { "", "cowboyhat", "strawhat", "helmet", "cap" },
};
const int BasePrices[AvatarShopData::KindCount] = { 45, 35, 30, 20 };

struct ModeCamera
{
    Camera camera;
    FirstPersonController view;
    std::unique_ptr<PerspectiveController> projection { PerspectiveController::Create() };

    explicit ModeCamera(const Vector3& avatar)
    {
        view.SetPosition(avatar + CameraOffset);
        view.SetRotation(Matrix3::RotationY(Pi));
        camera.SetController(&view);
        camera.SetProjectionController(projection.get());
    }
};

std::string StateCast()
{
    AvatarMenuState::AvatarMenuParameter parameter;
    parameter.newModeStartPosition = parameter.wardrobeModeStartPosition = YardSpot;
    parameter.shopModeStartPosition = ShopSpot;
    parameter.newModeStartRotation = parameter.wardrobeModeStartRotation = parameter.shopModeStartRotation
        = FacingTheCamera;
    parameter.lookTimeMin = 4.0f;
    parameter.lookTimeMax = 9.0f;
    ModeCamera newMode(YardSpot);
    ModeCamera wardrobeMode(YardSpot);
    ModeCamera shopMode(ShopSpot);
    AvatarData look;
    GameStateParameter::Instance()->Reset();
    Kit::SettingsText cast;
    cast.Add("GameStateParameter", *GameStateParameter::Instance());
    cast.Add("Parameter", parameter);
    cast.Add("New Mode Camera", newMode.camera);
    cast.Add("Wardrobe Mode Camera", wardrobeMode.camera);
    cast.Add("Shop Mode Camera", shopMode.camera);
    cast.Add("AvatarData", look);
    return cast.Text();
}

// Every article on sale all season; the three colours of a type cost the
// same, dearer types cost more.
std::string ShopData()
{
    AvatarShopData shop;
    for (int kind = 0; kind < AvatarShopData::KindCount; ++kind) {
        for (int type = kind == AvatarShopData::Hats ? 1 : 0; type < 5; ++type) {
            for (int variant = 0; variant < AvatarShopData::VariantCount; ++variant) {
                AvatarShopItemInfo& item = shop.GetItem(kind, type, variant);
                item.SetItemName((std::string(TypeNames[kind][type]) + "_" + char('A' + variant)).c_str());
                item.SetPrice(BasePrices[kind] + 5 * type);
                item.SetAvailableFrom(0);
                item.SetAvailableUntil(1000);
            }
        }
    }
    Kit::SettingsText cast;
    cast.Add("AvatarShopData", shop);
    return cast.Text();
}

} // namespace

void WriteAvatarSettings(Kit::OutputFolder& settings)
{
    settings.Write("AvatarMenuState.txt", StateCast());
    settings.Write("AvatarShopData.txt", ShopData());
}
