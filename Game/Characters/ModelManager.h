// The one place that turns model and animation files into game objects: it
// loads a file the first time one of its models is needed (the Sinew
// scene's registry is the cache, and loaded files stay for the run),
// assembles the characters made of parts, lays textures on their materials
// and creates the game elements that carry the models. Textures come from
// the texture manager's cache; every operation releases the reference it
// took once the materials hold their own. A file that does not load gives
// null; a texture that does not load leaves the materials as they were.
//
// The animals' operations live in ModelManagerAnimals.cpp and the people's
// in ModelManagerPeople.cpp, beside the classes they create.
#pragma once

#include "Library/Core/Base/Singleton.h"

class Animal;
class AnimalData;
class AvatarData;
class GameModel;
class Horse;
class HorseData;
class ModelData;
class NPC;
class Shopkeeper;
class SkyDome;
class Texture;
class WaypointArrow;

namespace Anim {
class SinewMesh;
class SinewModel;
}

class ModelManager : public Singleton<ModelManager>
{
public:
    static constexpr int DefaultSky = 0;
    static constexpr int BeachSky = 1;
    static constexpr int FieldsSky = 2;
    static constexpr int ForestSky = 3;

    // Sets the texture in stage 0 of every material whose name begins with
    // the prefix (the empty prefix matches all); answers the template's
    // material count.
    static int SetMaterialTexture(Anim::SinewMesh* mesh, const char* prefix, Texture* texture);
    Texture* LoadPartTexture(const char* file, bool lowDetail);

    Animal* CreateAnimal(int slot);
    void ApplyAnimalTexture(Anim::SinewModel* model, AnimalData* data);

    Horse* CreateHorse(HorseData* data, bool withCollision);
    void BuildHorseModel(Anim::SinewModel* model, HorseData* data);
    Anim::SinewModel* CreateTackModel();
    Anim::SinewModel* CreateSaddleModel(int saddle);

    GameModel* CreateAvatar();
    void BuildAvatarModel(GameModel* avatar, AvatarData* data, bool lowDetail);

    NPC* CreateNPC(ModelData* description);
    Shopkeeper* CreateShopkeeper(ModelData* description);
    Anim::SinewModel* CreateModelFromDescription(ModelData* description);

    Anim::SinewModel* CreateBirdModel();
    Anim::SinewModel* CreateBallModel();
    WaypointArrow* CreateWaypointArrow();
    SkyDome* CreateSkyDome(int variant);
};
