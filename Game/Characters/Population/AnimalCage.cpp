/*
 * Keeps one cage's level settings and passes the per-frame calls on to the animal inside, doing
 * nothing while the cage is empty. The settings hold names only; paths and triggers are looked up
 * in the cast or the terrain at the moment they are asked for. Cull stores the visibility that the
 * tinted draw tests, so it has to run before that draw.
 */
#include "Game/Characters/Population/AnimalCage.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/World/CastLookup.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Frustum.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>

AnimalCage::AnimalCage()
{
    paths.reserve(ReservedPaths);
}

AnimalCage::~AnimalCage()
{
    delete animal;
}

void AnimalCage::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Cage Parameters", name);
    serializer.SerializeInt("Required level", requiredLevel);
    serializer.SerializeString("Trigger name", triggerName);
    serializer.SerializeString("Idle position name", idlePositionName);
    serializer.SerializeString("Eat position name", eatPositionName);
    serializer.SerializeString("Drink position name", drinkPositionName);
    SerializePaths(serializer);
    serializer.EndGroup();
}

void AnimalCage::SerializePaths(Serializer& serializer)
{
    // A local count goes through the serializer, so when reading, the list is resized only after
    // the number has been checked.
    int count = GetPathCount();
    serializer.SetOptions("changed", "");
    serializer.SerializeInt("Number of paths", count);
    // A negative count cast to size_t would ask for a huge list, so -3 becomes 0, and 100 becomes
    // 64.
    if (count < 0 || count > MaxPaths) {
        Debug::Warning("AnimalCage %s: %d paths, keeping %d\n", NameOf(*this), count, std::clamp(count, 0, MaxPaths));
        count = std::clamp(count, 0, MaxPaths);
    }
    paths.resize(size_t(count));
    serializer.BeginGroup("Path names", "");
    for (CagePath& path : paths) {
        serializer.SerializeString("Path name", path.name);
        serializer.SerializeInt("Path required level", path.requiredLevel);
    }
    serializer.EndGroup();
}

void AnimalCage::SetPositionNames(const char* idle, const char* eat, const char* drink)
{
    idlePositionName = idle;
    eatPositionName = eat;
    drinkPositionName = drink;
}

Path* AnimalCage::PickPath(int level) const
{
    // Collects the indices of the open paths so the draw is made among these alone: with required
    // levels 0, 2 and 5 at level 2, it holds 0 and 1.
    int open[MaxPaths];
    int count = 0;
    for (int i = 0; i < GetPathCount(); ++i) {
        if (paths[size_t(i)].requiredLevel <= level)
            open[count++] = i;
    }
    if (count == 0)
        return nullptr;
    return FindPathInCast(Animal::HousesCast, paths[size_t(open[RandomInt(count)])].name.CStr());
}

void AnimalCage::Cull(const Frustum& frustum)
{
    if (animal != nullptr)
        animal->SetVisible(frustum.Classify(animal->GetWorldBounds()) != Frustum::Outside);
}

void AnimalCage::UpdateAnimal(float dt)
{
    if (animal != nullptr)
        animal->Update(dt);
}

void AnimalCage::RenderAnimal()
{
    if (animal != nullptr)
        animal->Render();
}

// The colour moves towards white by the unfaded share: a channel of 0.2 at fade 0.25 becomes 0.2 +
// 0.8 * 0.75 = 0.8, and at fade 1 it stays 0.2.
void AnimalCage::RenderAnimalTinted(const Color& color)
{
    if (animal == nullptr || !animal->IsVisible())
        return;
    // A fading animal drifts from the tint towards white.
    Color tint = color + (Color::White - color) * (1.0f - animal->GetFade());
    // Opaque whatever alpha the caller's colour carries.
    tint.a = 1.0f;
    GraphicsManager::Instance()->SetRenderState(RenderState(RenderStateId::StageConstant, tint, 0));
    animal->RenderPlain();
}

Animal* AnimalCage::GetAnimalAtActiveTrigger() const
{
    // A cage without a trigger name never reports its animal.
    if (animal == nullptr || triggerName.Length() == 0)
        return nullptr;
    return TerrainManager::Instance()->IsTriggerActive(triggerName.CStr()) ? animal : nullptr;
}
