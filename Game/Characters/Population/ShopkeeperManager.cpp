/*
 * Turns a list of slots into live shopkeepers for one visit and drives them as a group. Serialize
 * or SetSlots fills the slots, CreateShopkeepers loads the model rows and makes a person for each
 * usable slot, and updating, culling and drawing then run over those people. DestroyShopkeepers
 * also empties the slots, so they must be filled again before another visit.
 */
#include "Game/Characters/Population/ShopkeeperManager.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/PeopleDrawing.h"
#include "Game/Characters/Population/Shopkeeper.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/World/CastLookup.h"
#include "Game/World/PositionElement.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Frustum.h"

#include <algorithm>

ShopkeeperManager::~ShopkeeperManager()
{
    for (Shopkeeper* shopkeeper : shopkeepers)
        delete shopkeeper;
}

void ShopkeeperManager::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("ShopkeeperManager", name);
    // The count goes first: reading it sizes the list that the loop below fills.
    SerializeCount(serializer);
    serializer.BeginGroup("Shopkeepers", "");
    for (ShopkeeperSlot& slot : shopkeeperSlots) {
        serializer.SerializeInt("Shopkeeper Type", slot.type);
        serializer.SerializeString("Position Element Name", slot.positionElementName);
    }
    serializer.EndGroup();
    serializer.EndGroup();
}

// A damaged file must not make the list grow without bound.
void ShopkeeperManager::SerializeCount(Serializer& serializer)
{
    int count = shopkeeperCount;
    serializer.SerializeInt("Number of Shopkeepers", count);
    if (!serializer.IsReading() || count == shopkeeperCount)
        return;
    if (count < 0 || count > MaxShopkeepers) {
        // A count of 40 becomes 32, and -3 becomes 0.
        const int kept = std::clamp(count, 0, MaxShopkeepers);
        Debug::Print("ShopkeeperManager: \"Number of Shopkeepers\" %d is outside 0..%d, using %d\n", count,
            MaxShopkeepers, kept);
        count = kept;
    }
    serializer.SetOptions("changed", "");
    shopkeeperCount = count;
    shopkeeperSlots.resize(size_t(count));
}

void ShopkeeperManager::SetSlots(const std::vector<ShopkeeperSlot>& slots)
{
    shopkeeperSlots = slots;
    // Of 40 slots given, the first 32 stay, and the count is taken from what is left.
    shopkeeperSlots.resize(std::min(slots.size(), size_t(MaxShopkeepers)));
    shopkeeperCount = int(shopkeeperSlots.size());
}

void ShopkeeperManager::LoadModelRows()
{
    for (int row = Shopkeeper::FirstModelRow; row <= Shopkeeper::LastModelRow; ++row) {
        ModelData::LoadModel(row);
        ModelData::LoadMeshes(row);
        ModelData::LoadTextures(row);
        ModelData::LoadAnimations(row);
    }
}

void ShopkeeperManager::ReleaseModelRows()
{
    for (int row = Shopkeeper::LastModelRow; row >= Shopkeeper::FirstModelRow; --row)
        ModelData::ReleaseTextures(row);
}

void ShopkeeperManager::CreateShopkeepers()
{
    // Loads all seven rows, whichever types the slots name, before a model is made from them.
    LoadModelRows();
    for (const ShopkeeperSlot& slot : shopkeeperSlots) {
        // Types past the last row would reach into rows that are no
        // shopkeepers' (or none at all): they stand nowhere, like -1.
        const int row = Shopkeeper::ModelRowOfType(slot.type);
        if (row < 0)
            continue;
        PositionElement* place = FindPositionElementInCast(PositionsCast, slot.positionElementName.CStr());
        if (place == nullptr)
            continue;
        ModelData description(row);
        Shopkeeper* shopkeeper = ModelManager::Instance()->CreateShopkeeper(&description);
        if (shopkeeper == nullptr)
            continue;
        // The place is used only here; later updates do not look it up again.
        shopkeeper->SetTransform(*place->GetTransform());
        shopkeepers.push_back(shopkeeper);
    }
}

void ShopkeeperManager::Update(float dt)
{
    for (Shopkeeper* shopkeeper : shopkeepers)
        shopkeeper->Update(dt);
}

void ShopkeeperManager::Cull()
{
    // One frustum serves the whole pass. Visibility starts out false, so nobody is drawn before
    // the first Cull.
    const Frustum frustum = GraphicsManager::Instance()->GetViewFrustum();
    for (Shopkeeper* shopkeeper : shopkeepers)
        shopkeeper->Cull(frustum);
}

void ShopkeeperManager::Render()
{
    PeopleDrawing::DrawLit(shopkeepers, light, [](const Shopkeeper& person) { return person.GetLightColor(); });
}

void ShopkeeperManager::RenderTinted(const Color& color)
{
    PeopleDrawing::DrawTinted(shopkeepers, color);
}

void ShopkeeperManager::DestroyShopkeepers()
{
    for (Shopkeeper* shopkeeper : shopkeepers)
        delete shopkeeper;
    shopkeepers.clear();
    shopkeeperSlots.clear();
    // The count must drop together with the list. If it stayed at 5, reading a 5 for the next
    // visit would return early from SerializeCount and leave no slots to fill.
    shopkeeperCount = 0;
    // Textures go last, after the people drawn with them are deleted.
    ReleaseModelRows();
}
