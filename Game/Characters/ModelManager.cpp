#include "Game/Characters/ModelManager.h"

#include "Game/World/SkyDome.h"

SkyDome* ModelManager::CreateSkyDome(int variant)
{
    return new SkyDome(variant);
}
