// The model kit: its body plans, skinning, clips, bone attributes and
// embedded pictures, read back from the bytes it writes with the model
// library's reader.
#include "tools/Kit/Models/ModelFile.h"
#include "tools/Kit/Picture.h"

#include "ModelFile/Api/Sinew.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Lets unique_ptr release a file through the library's own SinewFreeFile, also when a failed
// ASSERT leaves the test early. unique_ptr does not call a deleter for a null pointer, so a failed
// read needs no extra check here.
struct FileDeleter
{
    void operator()(SinewLoadedFile* file) const { SinewFreeFile(file); }
};
using LoadedFile = std::unique_ptr<SinewLoadedFile, FileDeleter>;

// Gives null when the library cannot read the bytes, so tests assert the result before asking for
// its contents.
LoadedFile Read(const std::string& bytes)
{
    return LoadedFile(SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data()));
}

// The count covers the whole skeleton, while named lists only some bones that must be present.
struct RigCase
{
    const char* plan;
    Kit::Rig rig;
    int bones;
    std::vector<const char*> named;
};

TEST(ModelKit, BodyPlansHaveTheirBonesEachAfterItsParent)
{
    // The dog is the quadruped plan with a tongue named, which adds one bone: 20 against the cat's
    // 19.
    const RigCase cases[] = {
        { "biped", Kit::Rig::Biped("Avatar_SinewRootBone"), 18,
            { "bjRightFingerBase_r", "bjRightBall_r", "bjLeftBall_r", "bjHead" } },
        { "quadruped", Kit::Rig::Quadruped("Cat_SinewRootBone", {}), 19, { "bjHead", "bjTail2", "bjRearFoot_L" } },
        { "dog", Kit::Rig::Quadruped("DogBig_SinewRootBone", {}, Kit::QuadrupedNames { .tongue = "bjTongue1" }), 20,
            { "bjTongue1" } },
        { "horse", Kit::Rig::Horse("GenericHorse_RootBone"), 19,
            { "bjBall_R", "bjBall_L", "bjToe1_R", "bjToe1_L", "bjLip" } },
        { "bird", Kit::Rig::Bird("Bird"), 10, { "bjWing_L", "bjWing_R", "bjBeak" } },
        { "tack", Kit::Rig::Tack("GenericTack_RootBone"), 5, { "bjSaddle", "bjReins" } },
    };
    for (const RigCase& c : cases) {
        SCOPED_TRACE(c.plan);
        EXPECT_EQ(c.rig.Count(), c.bones);
        EXPECT_EQ(c.rig.Parent(0), -1);
        // A parent stored before its children lets one forward pass work out world positions,
        // since the parent's is ready when a child needs it.
        for (int b = 1; b < c.rig.Count(); ++b)
            EXPECT_LT(c.rig.Parent(b), b) << c.rig.Name(b);
        for (const char* name : c.named)
            EXPECT_GE(c.rig.Find(name), 0) << name;
    }
}

TEST(ModelKit, ASkinnedMeshReadsBackWithWeightsOfOneOnTheBonesItNames)
{
    Kit::Rig rig = Kit::Rig::Quadruped("Cat_SinewRootBone", {});
    Kit::ModelFile file("cat.scene");
    // The mesh and the model are both built on the rig that AddRig returns, so bone indices taken
    // from it mean the same in each.
    const Kit::Rig& kept = file.AddRig(rig);
    Kit::Geometry geometry;
    // The capsule's skin passes from the leg bone to the foot bone, while the box below hangs on
    // the head alone. The 0 and 1 pick the first and second material in the list given to AddMesh.
    geometry.AddCapsule(kept.WorldPosition(kept["bjFrontLeg_L"]), kept.WorldPosition(kept["bjFrontFoot_L"]), 0.05f, 0,
        Kit::Skin::Between(kept["bjFrontLeg_L"], kept["bjFrontFoot_L"]));
    geometry.AddBox(kept.WorldPosition(kept["bjHead"]), Vector3(0.1f, 0.1f, 0.1f), 1, Kit::Skin::Rigid(kept["bjHead"]));
    SinewMesh* mesh
        = file.AddMesh("Cat_bodyShape", geometry, { file.Material("Cat_FrontLegs"), file.Material("Cat_Head") }, kept);
    file.AddModel(kept, { mesh });
    const std::string bytes = file.Bytes();
    const LoadedFile loaded = Read(bytes);
    ASSERT_NE(loaded, nullptr);
    const SinewFileInfo* info = SinewGetFileInfo(loaded.get());
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->Models.Count, 1);
    EXPECT_STREQ(info->Models.Items[0]->Name, "Cat_SinewRootBone");
    EXPECT_EQ(info->Models.Items[0]->Skeleton->Bones.Count, rig.Count());
    const SinewMesh* read = info->Models.Items[0]->MeshBindings.Items[0].Mesh;
    // The skeleton keeps its 19 bones, but the mesh binds just the three its skin uses. The head
    // comes first though its box was added last, so the bindings do not follow the order of the
    // shapes.
    ASSERT_EQ(read->BoneBindings.Count, 3);
    EXPECT_STREQ(read->BoneBindings.Items[0].BoneName, "bjHead");
    EXPECT_EQ(SinewGetMeshTriangleGroupCount(read), 2);
    EXPECT_STREQ(read->MaterialBindings.Items[1].Material->Name, "Cat_Head");

    const int count = SinewGetMeshVertexCount(read);
    ASSERT_GT(count, 0);
    SinewVariant weights, indices;
    const void* vertices = read->PrimaryVertexData->Vertices.Items;
    // The vertex size comes from the type stored in the file, so the walk below does not depend on
    // a fixed vertex layout.
    const int32_t size = SinewGetTotalObjectSize(read->PrimaryVertexData->Vertices.Type);
    int shared = 0;
    for (int v = 0; v < count; ++v) {
        const auto* vertex = static_cast<const uint8_t*>(vertices) + size_t(v) * size_t(size);
        ASSERT_TRUE(SinewFindMatchingMember(read->PrimaryVertexData->Vertices.Type, vertex, "BoneWeights", &weights));
        ASSERT_TRUE(SinewFindMatchingMember(read->PrimaryVertexData->Vertices.Type, vertex, "BoneIndices", &indices));
        const auto* w = static_cast<const uint8_t*>(weights.Object);
        const auto* i = static_cast<const uint8_t*>(indices.Object);
        // Weights are bytes, with 255 standing for one. Rounding each alone would break the sum:
        // two halves of 127.5 would both become 128 and give 256.
        EXPECT_EQ(w[0] + w[1] + w[2] + w[3], 255) << "vertex " << v;
        // Indices count within the mesh's three bindings and not within the skeleton, so 3 is the
        // limit here and not 19.
        EXPECT_LT(i[0], 3);
        EXPECT_LT(i[1], 3);
        shared += w[0] != 0 && w[1] != 0 ? 1 : 0;
    }
    EXPECT_GT(shared, 0) << "the leg bends between its two bones";
}

TEST(ModelKit, ClipsKeepTheirLengthAndTheirKeysAndTracksSortedByBone)
{
    const Kit::Rig rig = Kit::Rig::Bird("Bird");
    Kit::Clip clip("bird_fly", 1.25f);
    clip.Swing("bjWing_L", Vector3(0, 0, 1), 0.8f, 0.0f, 2).Swing("bjWing_R", Vector3(0, 0, 1), -0.8f, 0.0f, 2);
    // The first key is left empty and stands for the rest pose; the second turns the head by 0.5
    // radians and lifts it by 0.01.
    clip.Key("bjHead", 0.0f, {})
        .Key("bjHead", 0.5f, { Kit::Turn::About(Vector3(1, 0, 0), 0.5f), Vector3(0, 0.01f, 0) });
    Kit::ModelFile file("bird_fly.anim");
    file.AddAnimation(clip, rig, "Bird");
    const LoadedFile loaded = Read(file.Bytes());
    ASSERT_NE(loaded, nullptr);
    const SinewFileInfo* info = SinewGetFileInfo(loaded.get());
    ASSERT_EQ(info->Animations.Count, 1);
    const SinewAnimation* animation = info->Animations.Items[0];
    EXPECT_STREQ(animation->Name, "bird_fly");
    EXPECT_FLOAT_EQ(animation->Duration, 1.25f);
    const SinewTrackGroup* group = animation->TrackGroups.Items[0];
    EXPECT_STREQ(group->Name, "Bird");
    // Only the three bones the clip moves get a track, out of the bird's ten. The head was keyed
    // last yet must come first, as tracks are sorted by name.
    ASSERT_EQ(group->TransformTracks.Count, 3);
    EXPECT_STREQ(group->TransformTracks.Items[0].Name, "bjHead");
    EXPECT_STREQ(group->TransformTracks.Items[2].Name, "bjWing_R");

    // The head holds its second key to the end; it stands at its rest
    // offset plus the key's move.
    float position[3];
    // Time 1.25 is the clip's end, well past the head's last key at 0.5.
    SinewEvaluateCurveAtT(3, false, false, &group->TransformTracks.Items[0].PositionCurve, false, 1.25f, 1.0f, position,
        SinewCurveIdentityPosition);
    const Vector3 rest = rig.Offset(rig["bjHead"]);
    EXPECT_NEAR(position[1], rest.y + 0.01f, 1e-5f);
    float turn[4];
    SinewEvaluateCurveAtT(4, true, false, &group->TransformTracks.Items[0].OrientationCurve, false, 1.25f, 0.5f, turn,
        SinewCurveIdentityOrientation);
    // A rotation's quaternion holds the sine of half the angle along its axis: 0.5 radians about x
    // gives sin(0.25) = 0.247 in the first component.
    EXPECT_NEAR(turn[0], std::sin(0.25f), 1e-4f);
}

TEST(ModelKit, BoneAttributesReadAsTheTypesTheyWereGiven)
{
    Kit::Rig rig("House");
    rig.Attributes(0).Int("SHADER", 3).Float("WATERLEVEL", -0.5f).Text("LOD", "0,40,120");
    Kit::ModelFile file("house.scene");
    // A model without any mesh is still written, and its skeleton carries the attributes.
    file.AddModel(file.AddRig(rig), {});
    const LoadedFile loaded = Read(file.Bytes());
    ASSERT_NE(loaded, nullptr);
    const SinewBone& root = SinewGetFileInfo(loaded.get())->Skeletons.Items[0]->Bones.Items[0];
    SinewVariant found;
    ASSERT_TRUE(SinewFindMatchingMember(root.ExtendedData.Type, root.ExtendedData.Object, "SHADER", &found));
    // The stored type is checked before the value is read through a pointer of that type.
    EXPECT_EQ(found.Type->Type, SinewInt32Member);
    EXPECT_EQ(*static_cast<const int32_t*>(found.Object), 3);
    ASSERT_TRUE(SinewFindMatchingMember(root.ExtendedData.Type, root.ExtendedData.Object, "WATERLEVEL", &found));
    EXPECT_FLOAT_EQ(*static_cast<const float*>(found.Object), -0.5f);
    ASSERT_TRUE(SinewFindMatchingMember(root.ExtendedData.Type, root.ExtendedData.Object, "LOD", &found));
    const char* text = nullptr;
    // The member holds a pointer to the text and not the characters themselves, so the pointer is
    // copied out first.
    std::memcpy(&text, found.Object, sizeof text);
    EXPECT_STREQ(text, "0,40,120");
}

TEST(ModelKit, AnEmbeddedPictureDecodesCloseToWhatWasDrawnAndTheBytesRepeat)
{
    Kit::Picture picture(32, 32, Kit::Rgba { 200, 120, 40, 255 });
    picture.FillRect(0, 0, 16, 32, Kit::Rgba { 30, 90, 200, 255 });
    // Each call builds a new file from the same picture, so equal results show that the bytes do
    // not depend on an earlier run or on addresses in memory.
    const auto write = [&picture] {
        Kit::ModelFile file("tree.scene");
        file.Material("Bark", "bark.tga", picture);
        return file.Bytes();
    };
    const std::string bytes = write();
    EXPECT_EQ(bytes, write());
    const LoadedFile loaded = Read(bytes);
    ASSERT_NE(loaded, nullptr);
    const SinewTexture* texture = SinewGetFileInfo(loaded.get())->Textures.Items[0];
    EXPECT_EQ(texture->Encoding, SinewRippleTextureEncoding);
    std::vector<uint8_t> pixels(32 * 32 * 4);
    // The 128 is the length of a row in bytes, 32 pixels of 4 bytes, and matches the indexing
    // below.
    ASSERT_TRUE(SinewCopyTextureImage(texture, 0, 0, SinewRGBA8888PixelFormat, 32, 32, 128, pixels.data()));
    // Row 5, column 4, third byte. Blue on the left and red on the right are both 200, while left
    // red is 30 and right blue is 40, so swapped channels or sides would fail. Both points lie
    // well away from the colour edge at column 16, and the tolerance of 12 allows for loss in
    // encoding.
    EXPECT_NEAR(pixels[(5 * 32 + 4) * 4 + 2], 200, 12) << "blue on the left";
    EXPECT_NEAR(pixels[(5 * 32 + 28) * 4 + 0], 200, 12) << "red on the right";
}

} // namespace
