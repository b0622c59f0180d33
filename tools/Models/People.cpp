/*
 * Writes the avatar, the people assembled from parts and the shopkeepers, each with textures and
 * clips. A mesh name, or a head-top slot, decides a Cover; BuildPart turns the Cover into simple
 * shapes on a biped rig and lists the materials they use; WritePart puts the result in a file of
 * its own. WritePeople makes the avatar's rig once and uses it for her own parts and for those of
 * the table's people, while clips for a table row are made on a rig with that row's root bone.
 */
#include "People.h"

#include "Coats.h"
#include "Motions.h"
#include "NamesToCome.h"
#include "SampleWriter.h"

#include "Game/Data/Records/AvatarData.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/Data/Records/ModelDescription.h"

#include <set>

namespace {

using Kit::Skin;

// What a part mesh covers, told by its name.
enum class Cover
{
    Head,
    Hair,
    Hat,
    Top,
    Legs,
    Shoes,
};

// Minds upper and lower case, unlike Says in Motions, so "Hat" is not found by "hat".
bool Has(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

Cover CoverOf(const std::string& meshName)
{
    // Headgear is tested first, so a name with both "hat" and "hair" counts as a hat. The
    // underscore belongs to the word: "cap_red" is a hat, but "capShape" matches nothing here and
    // ends as a head.
    if (Has(meshName, "hat") || Has(meshName, "helmet") || Has(meshName, "cap_"))
        return Cover::Hat;
    if (Has(meshName, "hair"))
        return Cover::Hair;
    if (Has(meshName, "body"))
        return Cover::Top;
    if (Has(meshName, "legs"))
        return Cover::Legs;
    if (Has(meshName, "shoes"))
        return Cover::Shoes;
    // A name that matches no word is taken for a head, so an unknown part still gets a shape.
    return Cover::Head;
}

// The mesh of one part on the biped; materials by the prefixes the model
// manager lays textures on: hair, head top, skin, head, body, legs, shoes.
struct PartMesh
{
    Kit::Geometry geometry;
    // The shapes in the geometry refer to these by position, so an entry may be renamed, as
    // WriteNpcRow does, but not moved or removed.
    std::vector<std::string> materials;

    // Gives the position of a material and adds it when it is new. For a top, own becomes 0 and
    // skin 1, and the second arm gets the same two numbers again. When own and skin are the same
    // text, both are 0 and the part has one material.
    int Slot(const std::string& material)
    {
        for (size_t i = 0; i < materials.size(); ++i)
            if (materials[i] == material)
                return int(i);
        materials.push_back(material);
        return int(materials.size()) - 1;
    }
};

// The rig has to hold the biped's bones named below. The order of the Slot calls sets the order of
// the materials, and WritePart keeps it.
PartMesh BuildPart(Cover cover, const Kit::Rig& rig, const std::string& skin, const std::string& own)
{
    PartMesh part;
    Kit::Geometry& g = part.geometry;
    const auto at = [&rig](const char* bone) { return rig.WorldPosition(rig[bone]); };
    const auto rigid = [&rig](const char* bone) { return Skin::Rigid(rig[bone]); };
    // The centre of the head lies 0.1 above its bone; hair and hat are placed from this point as
    // well, so a change here moves all three.
    const Vector3 head = at("bjHead") + Vector3(0, 0.1f, 0);
    switch (cover) {
    case Cover::Head:
        g.AddEllipsoid(head, Vector3(0.1f, 0.12f, 0.11f), part.Slot(own), rigid("bjHead"));
        g.AddCylinder(at("bjNeck"), at("bjHead"), 0.05f, part.Slot(skin), Skin::Between(rig["bjNeck"], rig["bjHead"]));
        break;
    case Cover::Hat:
    case Cover::Hair:
        g.AddEllipsoid(head + Vector3(0, 0.04f, -0.01f), Vector3(0.11f, 0.1f, 0.12f), part.Slot(own), rigid("bjHead"));
        // Only a hat gets the crown, from 0.18 to 0.28 above the head bone. Its material "Headtop"
        // is a fixed name that WriteNpcRow looks for and replaces; the avatar's hats keep it.
        if (cover == Cover::Hat)
            g.AddCylinder(
                head + Vector3(0, 0.08f, 0), head + Vector3(0, 0.18f, 0), 0.13f, part.Slot("Headtop"), rigid("bjHead"));
        break;
    case Cover::Top:
        g.AddCapsule(at("bjPelvis") + Vector3(0, 0.1f, 0), at("bjChest") + Vector3(0, 0.1f, 0), 0.16f, part.Slot(own),
            Skin::Between(rig["bjSpine"], rig["bjChest"]));
        for (const char* side : { "Left", "Right" }) {
            // The suffix follows the side, giving names such as "bjLeftShoulder_l" and
            // "bjRightElbow_r".
            const char* s = side[0] == 'L' ? "_l" : "_r";
            const std::string shoulder = std::string("bj") + side + "Shoulder" + s;
            const std::string elbow = std::string("bj") + side + "Elbow" + s;
            const std::string hand = std::string("bj") + side + "FingerBase" + s;
            g.AddCapsule(rig.WorldPosition(rig[shoulder]), rig.WorldPosition(rig[elbow]), 0.05f, part.Slot(own),
                Skin::Between(rig[shoulder], rig[elbow]));
            // The forearm takes the skin material while the upper arm takes the part's own, which
            // makes the sleeves short.
            g.AddCapsule(rig.WorldPosition(rig[elbow]), rig.WorldPosition(rig[hand]), 0.04f, part.Slot(skin),
                Skin::Between(rig[elbow], rig[hand]));
        }
        break;
    case Cover::Legs:
        for (const char* side : { "Left", "Right" }) {
            const char* s = side[0] == 'L' ? "_l" : "_r";
            const std::string hip = std::string("bj") + side + "Hip" + s;
            const std::string knee = std::string("bj") + side + "Knee" + s;
            // The ball bone ends in "_r" on both sides, "bjLeftBall_r" too, so the side's suffix
            // must not be used here.
            const std::string foot = std::string("bj") + side + "Ball_r";
            g.AddCapsule(rig.WorldPosition(rig[hip]), rig.WorldPosition(rig[knee]), 0.07f, part.Slot(own),
                Skin::Between(rig[hip], rig[knee]));
            // The shin stops 0.08 above the ball of the foot and 0.08 behind it, about where an
            // ankle is, and leaves the front to the shoe.
            g.AddCapsule(rig.WorldPosition(rig[knee]), rig.WorldPosition(rig[foot]) + Vector3(0, 0.08f, -0.08f), 0.055f,
                part.Slot(own), Skin::Between(rig[knee], rig[foot]));
        }
        break;
    case Cover::Shoes:
        for (const char* foot : { "bjLeftBall_r", "bjRightBall_r" })
            g.AddBox(at(foot) + Vector3(0, 0.04f, -0.02f), Vector3(0.05f, 0.04f, 0.11f), part.Slot(own), rigid(foot));
        break;
    }
    return part;
}

// The prefix of the texture a part wears (the avatar's part rules).
std::string OwnPrefix(Cover cover)
{
    switch (cover) {
    case Cover::Head:
        return "Head";
    case Cover::Hat:
    case Cover::Hair:
        return "Hair";
    case Cover::Top:
        return "Body";
    case Cover::Legs:
        return "Legs";
    case Cover::Shoes:
        return "Shoes";
    }
    // Reached only by a value outside the enum, as every Cover returns above.
    return "";
}

// A texture named on the materials gives them the stage that the model
// manager lays the part's own textures in; none leaves them without one.
void WritePart(SampleWriter& sample, const Kit::Rig& rig, const std::string& file, const std::string& mesh,
    const PartMesh& part, const char* kind, const std::string& texture = "")
{
    Kit::ModelFile model(mesh + ".scene");
    std::vector<int> materials;
    // One id for each material, in the part's order, so that the slot numbers in the geometry stay
    // right.
    for (const std::string& material : part.materials)
        materials.push_back(texture.empty() ? model.Material(material) : model.Material(material, texture));
    model.AddMesh(mesh, part.geometry, materials, rig);
    sample.Model(file, model, kind);
}

void WriteAvatar(SampleWriter& sample, const Kit::Rig& rig)
{
    Kit::ModelFile skeleton("avatar.scene");
    skeleton.AddModel(skeleton.AddRig(rig), {});
    sample.Model(AvatarData::GetModelFileName(), skeleton, "people models");

    // Bases can name the same part file. The first base to name it writes it, under that base's
    // mesh name, and later ones skip it.
    std::set<std::string> written;
    for (int base = 0; base < AvatarData::BaseCount; ++base) {
        // The table gives no count: part numbers run up from 0 until a file name comes back empty,
        // so a gap would end the list early. The textures below are walked in the same way.
        for (int part = 0;; ++part) {
            const std::string file = AvatarData::BuildModelFile(base, part).CStr();
            if (file.empty())
                break;
            if (!written.insert(file).second)
                continue;
            const std::string mesh = AvatarData::BuildMeshName(base, part).CStr();
            const Cover cover = CoverOf(mesh);
            const std::string own = OwnPrefix(cover) + "_" + mesh;
            // The picture at index 3 lends its file name to all the part's materials. Should the
            // table give no name, the cut text is empty too and WritePart adds the materials
            // without a texture.
            const std::string skin = AvatarData::BuildTextureFile(base, 3).CStr();
            WritePart(sample, rig, file, mesh, BuildPart(cover, rig, "Skin_" + mesh, own), "avatar parts",
                skin.substr(skin.rfind('/') + 1));
        }
        for (int texture = 0;; ++texture) {
            const std::string file = AvatarData::BuildTextureFile(base, texture).CStr();
            if (file.empty())
                break;
            // Heads and skins are one flat colour; the rest get a second tone hashed from the path
            // plus "trim", so both tones hold from run to run.
            const bool twoTone = !AvatarData::IsHeadTexture(texture) && !AvatarData::IsSkinTexture(texture);
            const Kit::Rgba colour = Coats::ColourOf(file);
            sample.Texture(file, twoTone ? Coats::TwoTone(colour, Coats::ColourOf(file + "trim")) : Coats::Flat(colour),
                "avatar textures");
        }
    }
}

void WriteNpcRow(SampleWriter& sample, const ModelDescription& row, const Kit::Rig& rig)
{
    const auto join
        = [](const char* prefix, const char* name, const char* suffix) { return std::string(prefix) + name + suffix; };
    // The row's skins lie on every mesh that shows skin: the head and the
    // arms below a top.
    std::string skin = "Skin";
    // Each pass overwrites the last, so with several skins the last one names the material, and
    // with none it stays "Skin".
    for (const ModelDescription::Skin& s : row.skins)
        skin = join(row.shaderPrefix, s.name, row.shaderSuffix);
    // The parts' materials name the row's first skin picture, which the
    // sample holds, for the stage the model manager lays textures in.
    const std::string firstSkin = row.skins.empty() || row.skins[0].variants.empty()
        ? std::string()
        : join(row.texturePrefix, row.skins[0].variants[0], row.textureSuffix);
    // With no first skin this is empty as well, since npos + 1 is 0, and WritePart then leaves the
    // materials without a stage.
    const std::string stage = firstSkin.substr(firstSkin.rfind('/') + 1);
    for (const ModelDescription::MeshGroup& group : row.groups) {
        for (const ModelDescription::MeshOption& option : group.options) {
            const std::string mesh = join(row.meshNamePrefix, option.name, row.meshNameSuffix);
            Cover cover = CoverOf(option.name);
            // An option without a slot of its own shows bare skin: own and skin are then equal,
            // and BuildPart folds them into one material.
            std::string own = skin;
            for (const ModelDescription::TextureSlot& slot : option.slots) {
                const std::string shader = join(row.shaderPrefix, slot.name, row.shaderSuffix);
                // A head-top slot makes the part a hat whatever its name says. Among the other
                // slots the last one names the part's own material.
                if (slot.kind == ModelDescription::HeadTop)
                    cover = Cover::Hat;
                else
                    own = shader;
            }
            PartMesh part = BuildPart(cover, rig, skin, own);
            // A hat's own slot names the material its head-top texture goes on.
            for (const ModelDescription::TextureSlot& slot : option.slots)
                if (slot.kind == ModelDescription::HeadTop)
                    for (std::string& material : part.materials)
                        if (material == "Headtop")
                            material = join(row.shaderPrefix, slot.name, row.shaderSuffix);
            WritePart(sample, rig, join(row.meshFilePrefix, option.filePart, row.meshFileSuffix), mesh, part,
                "NPC parts", stage);
            // Every variant's picture is written, though the model names only the stage, so that
            // any of them can be laid on later.
            for (const ModelDescription::TextureSlot& slot : option.slots)
                for (const char* variant : slot.variants) {
                    const std::string file = join(row.texturePrefix, variant, row.textureSuffix);
                    sample.Texture(
                        file, Coats::TwoTone(Coats::ColourOf(file), Coats::ColourOf(file + "trim")), "NPC textures");
                }
        }
    }
    for (const ModelDescription::Skin& s : row.skins)
        for (const char* variant : s.variants) {
            const std::string file = join(row.texturePrefix, variant, row.textureSuffix);
            sample.Texture(file, Coats::Flat(Coats::ColourOf(file)), "NPC textures");
        }
}

// A shopkeeper is one model of its own: a whole person in one mesh, its
// clothes' picture inside the file.
void WriteShopkeeper(SampleWriter& sample, const ModelDescription& row)
{
    const Kit::Rig rig = Kit::Rig::Biped(row.rootBone);
    Kit::ModelFile file(std::string(row.rootBone) + ".scene");
    const Kit::Rig& kept = file.AddRig(rig);
    // The picture is handed over with the name, so it travels inside the model file and needs no
    // texture file of its own.
    const int clothes = file.Material(std::string(row.rootBone) + "_clothes", std::string(row.rootBone) + ".tga",
        Coats::TwoTone(Coats::ColourOf(row.rootBone), Coats::ColourOf(std::string(row.rootBone) + "trim"), 32));
    std::vector<SinewMesh*> meshes;
    for (const Cover cover : { Cover::Head, Cover::Hair, Cover::Top, Cover::Legs, Cover::Shoes }) {
        const PartMesh part = BuildPart(cover, kept, "Skin", OwnPrefix(cover));
        // All slots point to the one clothes material: a top lists "Body" and "Skin", so it gets
        // that id twice. The list must be as long as the part's materials, or a slot would have no
        // entry.
        meshes.push_back(file.AddMesh(std::string(row.rootBone) + "_" + OwnPrefix(cover) + "Shape", part.geometry,
            std::vector<int>(part.materials.size(), clothes), kept));
    }
    // The meshes are joined to the rig as one model here, unlike the loose parts that WritePart
    // writes.
    file.AddModel(kept, meshes);
    sample.Model(row.modelFile, file, "people models");
}

// The garden walks the avatar by the motion of her walks with the water can
// and the seed bag (the yard moves her itself): they carry her forward a
// metre a second.
Kit::Clip AvatarMotion(const std::string& name, const Kit::Rig& avatar)
{
    Kit::Clip clip = MotionFor(name, avatar);
    // MotionFor leaves these walks in place, as their names have neither "NR" nor "walk_loop", so
    // the root gets its keys only here. At 1.4 seconds she goes 1.4 metres.
    if (name.rfind("Avatar_WalkWith", 0) == 0 && name != "Avatar_WalkWithBroom_Loop") {
        const float seconds = clip.Seconds();
        clip.Key(avatar.RootName(), 0.0f, {}).Key(avatar.RootName(), seconds, { {}, Vector3(0.0f, 0.0f, seconds) });
    }
    return clip;
}

} // namespace

void WritePeople(SampleWriter& sample)
{
    const Kit::Rig avatar = Kit::Rig::Biped(AvatarData::GetRootBoneName());
    WriteAvatar(sample, avatar);
    for (int type = 0; type < ModelDescription::RowCount; ++type) {
        const ModelDescription& row = *ModelDescription::Get(type);
        // A row without mesh groups has no parts to choose from and is written as one whole model.
        // Parts of the other rows are skinned to the avatar's rig, not to the row's.
        if (row.groups.empty())
            WriteShopkeeper(sample, row);
        else
            WriteNpcRow(sample, row, avatar);
        const Kit::Rig rig = Kit::Rig::Biped(row.rootBone);
        for (int i = 0; i < ModelData::GetAnimationCount(type); ++i) {
            // The name also decides the travel: one that starts with "NPC_" or "PED_" counts as on
            // foot, so its walk moves the root forward.
            const std::string name = ModelData::GetAnimationFile(type, i, true).CStr();
            sample.Animation(MotionFor(name, rig), rig, row.rootBone, "people animations");
        }
    }
    // These go through AvatarMotion and not straight to MotionFor, or the walks with the water can
    // and the seed bag would stay on the spot.
    for (const char* name : NamesToCome::AvatarAnimations)
        sample.Animation(AvatarMotion(name, avatar), avatar, AvatarData::GetRootBoneName(), "people animations");
}
