/*
 * Builds the models, textures and clips of one sample horse and its tack: HorseData and
 * RidingAnimations give the file and mesh names, and the SampleWriter takes each result.
 * WriteHorses fills the catalogue first, since the records and the texture list that follow draw
 * on it, and makes the horse and tack rigs once, so meshes and clips are built on the same bones.
 * WritePieces gathers meshes by file before it writes, with PieceGeometry shaping the small ones,
 * and WriteAnimations gets its motions from MotionFor.
 */
#include "Horses.h"

#include "Bodies.h"
#include "Coats.h"
#include "Motions.h"
#include "NamesToCome.h"
#include "SampleWriter.h"

#include "Game/Data/HorseCatalog.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/Records/AvatarData.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "tools/Kit/SampleHorses.h"

#include <iterator>
#include <map>
#include <utility>

namespace {

using Kit::Skin;

// The meshes the horse's pieces are made of, by the mesh's name.
Kit::Geometry PieceGeometry(const std::string& mesh, const Kit::Rig& rig, std::vector<std::string>& materials)
{
    Kit::Geometry g;
    const auto at = [&rig](const char* bone) { return rig.WorldPosition(rig[bone]); };
    // The search minds upper and lower case and the first match wins: "teeth" is small, "Mane" and
    // "Tail" are not. A name that holds none of the words falls through to the saddle. Every
    // branch sets one material, so slot 0 in its geometry is that one.
    const auto has = [&mesh](const char* word) { return mesh.find(word) != std::string::npos; };
    if (has("teeth")) {
        materials = { "Hann_Mouth_teeth" };
        g.AddBox(at("bjLip") + Vector3(0, 0.03f, -0.05f), Vector3(0.06f, 0.02f, 0.08f), 0, Skin::Rigid(rig["bjLip"]));
    } else if (has("Mane")) {
        materials = { "Neck_mane" };
        // The mane sits halfway between neck and head and is skinned to both bones, so it bends
        // with the neck instead of staying stiff on one of them.
        g.AddBox((at("bjNeck") + at("bjHead")) * 0.5f + Vector3(0, 0.2f, -0.05f), Vector3(0.04f, 0.25f, 0.3f), 0,
            Skin::Between(rig["bjNeck"], rig["bjHead"]));
    } else if (has("Tail")) {
        materials = { "Tail_hair" };
        g.AddCone(at("bjTail1"), at("bjTail2") - Vector3(0, 0.6f, 0), 0.12f, 0,
            Skin::Between(rig["bjTail1"], rig["bjTail2"]));
    } else if (has("Blanket")) {
        materials = { "Blanket" };
        g.AddBox(at("bjSpine") + Vector3(0, 0.32f, 0), Vector3(0.36f, 0.2f, 0.7f), 0, Skin::Rigid(rig["bjSpine"]));
    } else if (has("Reins")) {
        materials = { "Reins" };
        g.AddBox(at("bjReins"), Vector3(0.2f, 0.02f, 0.4f), 0, Skin::Rigid(rig["bjReins"]));
    } else {
        materials = { "Saddle" };
        g.AddBox(at("bjSpine") + Vector3(0, 0.4f, 0.2f), Vector3(0.25f, 0.06f, 0.3f), 0, Skin::Rigid(rig["bjSpine"]));
    }
    return g;
}

struct Piece
{
    std::string mesh;
    // True sends the mesh to QuadrupedBody, which brings several materials; false sends it to
    // PieceGeometry, which brings one.
    bool body;
};

void WritePieces(SampleWriter& sample, const Kit::Rig& horse, const Kit::Rig& tack)
{
    HorseData record(String("Sample"), HorseCatalogItemProxy::FixedCount);
    // Keyed by path, so pieces that name the same file end up together in one ModelFile. Writing
    // piece by piece would give one path several files.
    std::map<std::string, std::vector<Piece>> files;
    files[record.GetBodyModelFile()].push_back({ record.GetBodyMeshName(), true });
    files[record.GetTeethModelFile()].push_back({ record.GetTeethMeshName(), false });
    for (const bool braided : { false, true }) {
        // The mane and tail getters answer for the record's present state, so the flag is set
        // before they are asked.
        record.SetBraided(braided);
        files[record.GetManeModelFile()].push_back({ record.GetManeMeshName(), false });
        files[record.GetTailModelFile()].push_back({ record.GetTailMeshName(), false });
    }
    files[HorseData::GetSaddleModelFile()].push_back({ HorseData::GetSaddleMeshName(), false });
    files[record.GetBlanketModelFile()].push_back({ record.GetBlanketMeshName(), false });

    const QuadrupedLook look { 0.13f, 0.07f, false, false, true };
    const std::string coatPath = record.GetCoatTexture(false);
    // Keeps the file name alone: "a/b/coat.tga" gives "coat.tga". Without a slash, npos + 1 wraps
    // round to 0 and the whole text stays.
    const std::string coat = coatPath.substr(coatPath.rfind('/') + 1);
    for (const auto& [path, pieces] : files) {
        Kit::ModelFile file(path);
        const Kit::Rig& kept = file.AddRig(horse);
        for (const Piece& piece : pieces) {
            std::vector<std::string> names;
            Kit::Geometry geometry;
            if (piece.body) {
                Body body = QuadrupedBody(kept, Kit::Rig::HorseShape, look);
                geometry = body.geometry;
                for (const std::string& part : body.parts)
                    names.push_back("Hann_" + part);
            } else {
                geometry = PieceGeometry(piece.mesh, kept, names);
            }
            // The materials name a texture so that they have a stage for
            // the model manager to lay the horse's own textures in.
            std::vector<int> materials;
            // The ids are added in the order of the names, because a slot number in the geometry
            // is a position in this list.
            for (const std::string& name : names)
                materials.push_back(file.Material(name, coat));
            file.AddMesh(piece.mesh, geometry, materials, kept);
        }
        sample.Model(path, file, "horse pieces");
    }

    // The tack rides with its own skeleton; its saddle mesh is the one a
    // saddled horse wears, its reins the ridden horse's.
    Kit::ModelFile file(HorseData::GetTackModelFile());
    const Kit::Rig& kept = file.AddRig(tack);
    const std::string saddlePath = HorseData::GetSaddleTextureFile(1);
    const std::string saddleTexture = saddlePath.substr(saddlePath.rfind('/') + 1);
    std::vector<SinewMesh*> meshes;
    for (const std::string& mesh : { std::string(HorseData::GetSaddleMeshName()), std::string("ReinsShape") }) {
        std::vector<std::string> names;
        Kit::Geometry geometry;
        if (mesh == "ReinsShape")
            geometry = PieceGeometry(mesh, kept, names);
        else {
            // The saddle is built here and not by PieceGeometry, which would hang it on bjSpine;
            // on the tack's rig it follows bjSaddle.
            names = { "Saddle" };
            geometry.AddBox(
                kept.WorldPosition(kept["bjSaddle"]), Vector3(0.25f, 0.06f, 0.3f), 0, Skin::Rigid(kept["bjSaddle"]));
        }
        meshes.push_back(file.AddMesh(mesh, geometry, { file.Material(names[0], saddleTexture) }, kept));
    }
    file.AddModel(kept, meshes);
    sample.Model(HorseData::GetTackModelFile(), file, "horse pieces");
}

void WriteTextures(SampleWriter& sample)
{
    for (const String& file : HorseData::GetCatalogTextureFiles()) {
        const std::string path = file.CStr();
        const bool mane = path.find("mane") != std::string::npos;
        // The || is settled before the ?:, so a path with "_low" or "mane" gets 16 pixels and any
        // other gets 32.
        const int size = path.find("_low") != std::string::npos || mane ? 16 : 32;
        // Mane paths that differ only from "_braid" onwards are cut to the same text and so share
        // a colour. A path without "_braid" is hashed whole, as find gives npos.
        sample.Texture(path,
            Coats::Coat(Coats::ColourOf(mane ? path.substr(0, path.find("_braid")) : path), mane ? 2 : 3, size),
            "horse textures");
    }
    HorseData blanketed(String("Sample"), HorseCatalogItemProxy::FixedCount);
    for (int blanket = 1; blanket < HorseData::BlanketCount; ++blanket) {
        blanketed.SetBlanket(blanket);
        // Two fixed words are hashed, not the path, so the blankets all come out in the same two
        // tones.
        sample.Texture(blanketed.GetBlanketTexture(),
            Coats::TwoTone(Coats::ColourOf("blanket"), Coats::ColourOf("trim")), "horse textures");
    }
    for (const char* trough : NamesToCome::TroughTextures)
        sample.Texture(trough, Coats::Coat(Coats::ColourOf(trough), 1), "horse textures");
}

// Each riding clip's length in seconds, by slot: long enough for the gait
// machine's exit clock out of its state and its start offset into it.
constexpr float RidingClipSeconds[]
    = { 0.0f, 2.0f, 1.2f, 1.2f, 2.0f, 1.2f, 1.0f, 1.0f, 1.0f, 0.8f, 0.8f, 0.8f, 1.0f, 1.0f, 1.0f, 1.4f, 1.4f, 1.4f,
          1.0f, 1.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 2.0f, 1.2f, 1.2f, 1.2f, 1.2f, 2.0f,
          2.0f, 1.6f, 2.0f, 1.2f, 1.2f, 2.0f, 1.2f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 1.0f, 1.0f };
// A new riding slot stops the build until it has a length here. Entry 0 is not read, as the slots
// start at 1; a zero elsewhere would make MotionFor take its usual length.
static_assert(std::size(RidingClipSeconds) == RidingAnimations::SlotCount);

void WriteAnimations(SampleWriter& sample, const Kit::Rig& horse, const Kit::Rig& tack, const Kit::Rig& rider)
{
    const std::pair<RidingAnimations::ModelKind, const Kit::Rig&> models[] = { { RidingAnimations::HorseModel, horse },
        { RidingAnimations::RiderModel, rider }, { RidingAnimations::TackModel, tack } };
    // Horse, rider and tack get the same length for a slot, so their three clips end together. An
    // empty name means that the model has no clip there, and it is skipped.
    for (int slot = 1; slot < RidingAnimations::SlotCount; ++slot) {
        for (const auto& [kind, rig] : models) {
            const String name = RidingAnimations::GetAnimationName(kind, slot);
            if (name.Length() > 0)
                sample.Animation(
                    MotionFor(name.CStr(), rig, RidingClipSeconds[slot]), rig, rig.RootName(), "riding animations");
        }
    }
    // No length is passed, so MotionFor picks one by the name: "GenericHorse_TurnLeftLoop" and
    // "GenericTack_TurnLeftLoop" both run 1.4 seconds and stay in step.
    for (const char* name : NamesToCome::HorseYardAnimations)
        sample.Animation(MotionFor(name, horse), horse, horse.RootName(), "horse animations");
    for (const char* name : NamesToCome::TackYardAnimations)
        sample.Animation(MotionFor(name, tack), tack, tack.RootName(), "horse animations");
}

} // namespace

void WriteHorses(SampleWriter& sample)
{
    Kit::FillSampleHorses(HorseCatalog::Instance()->GetProxy());
    const Kit::Rig horse = Kit::Rig::Horse(HorseData::GetSkeletonName());
    const Kit::Rig tack = Kit::Rig::Tack(HorseData::GetTackName());
    for (const bool collision : { false, true }) {
        Kit::ModelFile file(HorseData::GetSkeletonModelFile(collision));
        // The flag changes only the file's name: both files hold the same bare rig, with no
        // meshes.
        file.AddModel(file.AddRig(horse), {});
        sample.Model(HorseData::GetSkeletonModelFile(collision), file, "horse pieces");
    }
    WritePieces(sample, horse, tack);
    WriteTextures(sample);
    // The rider's rig is made by the same call as the avatar's in WritePeople, so the riding clips
    // fit the avatar's bones.
    WriteAnimations(sample, horse, tack, Kit::Rig::Biped(AvatarData::GetRootBoneName()));
}
