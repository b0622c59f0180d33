/*
 * Builds the sample's animals, one species at a time, from the game's own species table. Each
 * species gets a rig, a body mesh fitted to that rig, a model file that joins the two, a texture
 * per coat variant and a motion per row of its animation table. The table's animation roles choose
 * between the bird's and the four-legged plan, while Builds supplies only the proportions.
 * Everything is handed to the SampleWriter.
 */
#include "Animals.h"

#include "Bodies.h"
#include "Coats.h"
#include "Motions.h"
#include "SampleWriter.h"

#include "Game/Data/AnimalData.h"
#include "Game/Data/Records/ModelData.h"

#include <cstring>
#include <map>

namespace {

// How each species is built: its size, its ears and what it lacks. The
// keys are the game's; a species not listed here gets the middle size.
struct Build
{
    Kit::QuadrupedShape shape;
    QuadrupedLook look;
    // Zero means that no height was given, and WriteAnimals then uses 0.2.
    float birdHeight = 0.0f;
    const char* tongue = ""; // the bone that carries the ball in a dog's mouth
};

// Members left out keep their defaults: the cat gives only girth and ears, so it has upright ears,
// whiskers and a tail. The birds leave shape and look empty because their branch reads only the
// height.
const std::map<std::string, Build> Builds = {
    { "Budgie", { {}, {}, 0.18f } },
    { "Cockatoo", { {}, {}, 0.35f } },
    { "Cat", { { 0.5f, 0.3f, 0.3f, 0.6f }, { 0.12f, 0.12f } } },
    { "DogBig", { { 0.9f, 0.6f, 0.35f, 0.35f }, { 0.13f, 0.12f, true }, 0.0f, "bjTongue1" } },
    { "DogSmall", { { 0.45f, 0.3f, 0.3f, 0.35f }, { 0.13f, 0.14f }, 0.0f, "bjTongue" } },
    { "GuineaPig", { { 0.25f, 0.12f, 0.1f, 0.0f }, { 0.25f, 0.08f, false, true, false } } },
    { "Hamster", { { 0.15f, 0.08f, 0.1f, 0.0f }, { 0.25f, 0.12f, false, true, false } } },
    { "RabbitEarsDown", { { 0.35f, 0.18f, 0.12f, 0.1f }, { 0.2f, 0.35f, true } } },
    { "RabbitEarsUp", { { 0.35f, 0.18f, 0.12f, 0.1f }, { 0.2f, 0.4f, false } } },
};

// Goes by the animation roles and not by the key, so a bird that Builds doesn't list still gets a
// bird's body.
bool IsBird(const AnimalData& record)
{
    for (int row = 0; row < record.GetAnimationCount(); ++row)
        if (std::strcmp(record.GetAnimationRole(row), "Flutter") == 0)
            return true;
    return false;
}

} // namespace

void WriteAnimals(SampleWriter& sample)
{
    for (int species = 0; species < AnimalData::SpeciesCount; ++species) {
        AnimalData record;
        record.StoreSpecies(species);
        const std::string key = AnimalData::GetSpeciesKey(species);
        const std::string root = record.GetRootBoneName().CStr();
        const auto found = Builds.find(key);
        const Build build = found != Builds.end() ? found->second : Build {};
        const bool bird = IsBird(record);

        Kit::QuadrupedNames names;
        names.tongue = build.tongue;
        // The rig and the body below must be given the same height or shape, or the mesh won't sit
        // on its bones. That includes the fallback 0.2, which stands in both places.
        const Kit::Rig rig = bird ? Kit::Rig::Bird(root, build.birdHeight > 0 ? build.birdHeight : 0.2f)
                                  : Kit::Rig::Quadruped(root, build.shape, names);
        const Body body = bird ? BirdBody(rig, build.birdHeight > 0 ? build.birdHeight : 0.2f)
                               : QuadrupedBody(rig, build.shape, build.look);

        // The model wears variant 0, and all its materials share that one picture.
        const std::string coat = SampleWriter::Relative(AnimalData::GetTextureFileName(species, 0).CStr());
        Kit::ModelFile file(key + ".scene");
        // Mesh, model and motions all use the rig the file hands back, so they agree on the bones.
        const Kit::Rig& kept = file.AddRig(rig);
        std::vector<int> materials;
        // A primitive's slot number is an index into this list, so it must keep the order of
        // body.parts. The texture is named without its folder: "a/b.tga" becomes "b.tga", and a
        // name with no slash stays whole because npos + 1 is 0.
        for (const std::string& part : body.parts)
            materials.push_back(file.Material(key + "_" + part, coat.substr(coat.rfind('/') + 1)));
        file.AddModel(kept, { file.AddMesh(key + "_bodyShape", body.geometry, materials, kept) });
        sample.Model(AnimalData::GetModelFileName(species).CStr(), file, "animal models");

        // The colour depends on the key alone, so a species looks the same on every run.
        const Kit::Rgba colour = Coats::ColourOf(key);
        for (int variant = 0; variant < AnimalData::GetTextureVariantCount(species); ++variant)
            sample.Texture(
                AnimalData::GetTextureFileName(species, variant).CStr(), Coats::Coat(colour, variant), "animal coats");

        for (int row = 0; row < record.GetAnimationCount(); ++row) {
            const std::string name = ModelData::GetRegisteredName(record.GetAnimationFileName(row)).CStr();
            sample.Animation(MotionFor(name, kept), kept, root, "animal animations");
        }
    }
}
