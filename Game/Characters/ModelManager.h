// The keeper of the shared models of animals, people and the sky, in the
// least form the intro needs: it hands out new sky domes of a variant (0
// default, 1 beach, 2 fields, 3 forest), owned by the caller. The sky and
// land models come with the places.
#pragma once

#include "Library/Core/Base/Singleton.h"

class SkyDome;

class ModelManager : public Singleton<ModelManager>
{
public:
    static constexpr int DefaultSky = 0;
    static constexpr int BeachSky = 1;
    static constexpr int FieldsSky = 2;
    static constexpr int ForestSky = 3;

    SkyDome* CreateSkyDome(int variant);
};
