// The one place that turns model and animation files into game objects: it
// loads a file the first time one of its models is needed (the Sinew
// scene's registry is the cache, and loaded files stay for the run),
// assembles the characters made of parts, lays textures on their materials
// and creates the game elements that carry the models. Textures come from
// the texture manager's cache; every operation releases the reference it
// took once the materials hold their own. A file that does not load gives
// null; a texture that does not load leaves the materials as they were.
//
// The operations that make animals and people are defined in
// Characters/Population (ModelManagerAnimals.cpp, ModelManagerPeople.cpp),
// beside the classes they create, which sit above this folder.
//
// The avatar and the horses are classes of the horses' folder, above this
// one: it registers their makers (SetAvatarMaker, SetHorseMaker) from static
// initialisers. Without a maker the model is deleted and the operation
// answers null.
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
class SinewAnimation;
class SinewMesh;
class SinewMeshTemplate;
class SinewModel;
class SinewModelTemplate;
} // namespace Anim

class ModelManager : public Singleton<ModelManager>
{
public:
    using AvatarMaker = GameModel* (*)(Anim::SinewModel* owned);
    using HorseMaker = Horse* (*)(Anim::SinewModel* owned);

    static constexpr int DefaultSky = 0;
    static constexpr int BeachSky = 1;
    static constexpr int FieldsSky = 2;
    static constexpr int ForestSky = 3;
    static constexpr int SkyCount = 4;

    // One model of a sky variant: its model, file and texture.
    struct SkyPart
    {
        const char* model;
        const char* file;
        const char* texture;
    };
    struct SkyVariant
    {
        SkyPart sky;
        SkyPart land;
    };
    // Variants outside 0 to SkyCount - 1 give the default sky.
    static const SkyVariant& GetSkyVariant(int variant);

    // The fixed models: the bird and its flight, the ball, the way-point
    // arrow's mesh.
    static constexpr const char* BirdModelName = "Bird";
    static constexpr const char* BirdModelFile = "<CP>/models/bird.sn2";
    static constexpr const char* BirdAnimationName = "bird_fly";
    static constexpr const char* BirdAnimationFile = "<CP>/animations/bird_fly.sn2";
    static constexpr const char* BallModelName = "Ball_bjMain";
    static constexpr const char* BallModelFile = "<CP>/models/Ball.sn2";
    static constexpr const char* ArrowMeshName = "ArrowShape";
    static constexpr const char* ArrowMeshFile = "<CP>/models/arrow.sn2";
    static constexpr const char* SaddleModelName = "Saddle_RootBone";
    static constexpr const char* SaddleModelFile = "<CP>/models/Saddle.sn2";

    static void SetAvatarMaker(AvatarMaker maker) { avatarMaker = maker; }
    static void SetHorseMaker(HorseMaker maker) { horseMaker = maker; }

    // The loading rule of every operation: when the scene has no template
    // (or animation) of the name, the file is loaded with the flags; then
    // the scene is asked again. Null when the file did not give it.
    static Anim::SinewModelTemplate* EnsureModelTemplate(const char* name, const char* file, int flags);
    static Anim::SinewMeshTemplate* EnsureMeshTemplate(const char* name, const char* file, int flags);
    static Anim::SinewAnimation* EnsureAnimation(const char* name, const char* file, int flags);
    // A new model of the ensured template, or null.
    static Anim::SinewModel* InstantiateModel(const char* name, const char* file, int flags);
    // A new mesh of the ensured template, or null.
    static Anim::SinewMesh* CreatePartMesh(const char* name, const char* file, int flags);
    // The texture of the file with one mip level and a reference for the
    // caller, or null when the file does not load (the texture manager's
    // stand-in is not handed on).
    static Texture* LoadTextureFile(const char* file);
    // Loads the texture and sets it on the materials of the mesh that begin
    // with the prefix, then lets go of the reference; nothing when it does
    // not load or the mesh is null.
    static void ApplyTextureFile(Anim::SinewMesh* mesh, const char* prefix, const char* file);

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

private:
    static inline AvatarMaker avatarMaker = nullptr;
    static inline HorseMaker horseMaker = nullptr;
};
