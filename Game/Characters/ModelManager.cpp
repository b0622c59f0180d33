#include "Game/Characters/ModelManager.h"

#include "Game/Places/SkyDome.h"

SkyDome* ModelManager::CreateSkyDome(int variant)
{
    return new SkyDome(variant);
}
