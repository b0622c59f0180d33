// ShopkeeperManager ("ShopkeeperManager"): which shopkeeper stands where in
// the town, read from the town's settings, and the shopkeepers made from
// that list for one visit.
//
// Settings: group "ShopkeeperManager" with "Number of Shopkeepers" and the
// group "Shopkeepers", per record "Shopkeeper Type" (-1 none, 0 to 6) and
// "Position Element Name" (a position element of the cast "Positions").
// Reading a count other than the one held sets the serializer option
// "changed" (the editor rebuilds its dialog) and resizes the records:
// those below the smaller count stay, new ones are type -1 with no name.
//
// Contract:
// - Per visit: CreateShopkeepers (after the town's casts are read), then
//   per frame Cull, Update and the drawing, then DestroyShopkeepers.
// - A count outside 0..MaxShopkeepers is kept within it, with a log line; a
//   type outside 0..6 or a place the cast lacks makes no shopkeeper, and
//   no error.
// - The light is the town's, attached around the drawing; not owned.
// - A member of the town state; main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"

#include <vector>

class Light;
class Shopkeeper;

class ShopkeeperManager : public Object
{
public:
    static constexpr int MaxShopkeepers = 32;
    static constexpr const char* PositionsCast = "Positions";

    struct ShopkeeperSlot
    {
        int type = -1; // -1 none
        String positionElementName;
    };

    ShopkeeperManager() = default;
    ~ShopkeeperManager() override;
    ShopkeeperManager(const ShopkeeperManager&) = delete;
    ShopkeeperManager& operator=(const ShopkeeperManager&) = delete;

    const char* GetClassName() const override { return "ShopkeeperManager"; }
    void Serialize(Serializer& serializer, const char* name) override;

    void CreateShopkeepers();
    void Update(float dt);
    void Cull();
    void Render();
    void RenderTinted(const Color& color);
    void DestroyShopkeepers();

    void SetLight(Light* attached) { light = attached; }
    int GetShopkeeperCount() const { return shopkeeperCount; }
    const std::vector<ShopkeeperSlot>& GetSlots() const { return shopkeeperSlots; }
    // The records as a level's settings would give them; the count follows.
    void SetSlots(const std::vector<ShopkeeperSlot>& slots);
    const std::vector<Shopkeeper*>& GetShopkeepers() const { return shopkeepers; }

private:
    void SerializeCount(Serializer& serializer);
    static void LoadModelRows();
    static void ReleaseModelRows();

    int shopkeeperCount = 0;
    std::vector<ShopkeeperSlot> shopkeeperSlots;
    std::vector<Shopkeeper*> shopkeepers; // owned
    Light* light = nullptr; // not owned
};
