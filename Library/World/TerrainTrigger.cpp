/*
 * Takes the trigger out of the terrain manager when it dies and measures how far the tracked
 * object stands from it.
 */
#include "Library/World/TerrainTrigger.h"

#include "Library/Core/Objects/IPositionable.h"
#include "Library/World/TerrainManager.h"

namespace {

GameElementFactory::Registrar<TerrainTrigger> registerTerrainTrigger("TerrainTrigger");

} // namespace

TerrainTrigger::~TerrainTrigger()
{
    // This cannot wait for the base destructor: by then virtual calls such as IsTrigger resolve to
    // the base class.
    TerrainManager::Instance()->Unregister(this);
}

float TerrainTrigger::GetDistanceSquared() const
{
    if (trackedObject == nullptr)
        return 0.0f;
    // Left squared, so a caller that needs the real distance takes the root itself.
    return (trackedObject->GetTransform()->GetTranslation() - transform.GetTranslation()).LengthSquared();
}
