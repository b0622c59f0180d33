/*
 * Aims a camera at chosen places on small test models, picks at the centre of the screen and
 * checks the body part, or the surface point and normal, that comes back. The first tests need no
 * model and check how names are turned into body parts. In the others the pick depends on the
 * model's transform, on the pose last sampled by Update and on the camera, so all three must be
 * set before it. Replacing or removing meshes shows what a pick gives when the file's own meshes
 * are gone.
 */
#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Characters/PickableGameModel.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/SinewMesh.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Text/TextManager.h"

#include <memory>

namespace {

constexpr BodyPart Unknown = BodyPart::Unknown;

TEST(BodyPartNames, NamesGiveTheFirstBodyPartTheyHold)
{
    struct Case
    {
        const char* name;
        BodyPart part;
    };
    // Case is ignored and the part may stand anywhere in the name. "RabbitEars" is set aside
    // before the search; otherwise "rabbitears" would give Ears.
    const Case cases[] = {
        { "FrontLegs", BodyPart::FrontLegs },
        { "dog_frontlegs_left", BodyPart::FrontLegs },
        { "BACK", BodyPart::Back },
        { "NeckAndHead", BodyPart::Neck }, // searched in code order
        { "RabbitEars_Head", BodyPart::Head },
        { "rabbitears", BodyPart::Unknown }, // not "Ears"
        { "RabbitEarsEars", BodyPart::Ears }, // only the first is renamed
        { "Ears", BodyPart::Ears },
        { "Fur", BodyPart::Unknown },
        { "", BodyPart::Unknown },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickableGameModel::GetBodyPartCode(c.name), c.part) << c.name;
}

TEST(BodyPartNames, FindBodyPartTakesOnlyTheExactName)
{
    // Unlike GetBodyPartCode above, this lookup minds case and wants the whole name, so "tail" and
    // "Tails" both find nothing.
    EXPECT_EQ(PickableGameModel::FindBodyPart(String("FrontLegs")), BodyPart::FrontLegs);
    EXPECT_EQ(PickableGameModel::FindBodyPart(String("Tail")), BodyPart::Tail);
    EXPECT_EQ(PickableGameModel::FindBodyPart(String("Back")), BodyPart::Back);
    EXPECT_EQ(PickableGameModel::FindBodyPart(String("tail")), Unknown);
    EXPECT_EQ(PickableGameModel::FindBodyPart(String("Tails")), Unknown);
    EXPECT_EQ(PickableGameModel::FindBodyPart(String("Unknown")), Unknown);
}

class PickableGameModelTest : public CritterTest
{
protected:
    void SetUp() override
    {
        CritterTest::SetUp();
        critter = std::make_unique<PickableGameModel>(NewModel("Critter"));
    }

    void TearDown() override
    {
        // The critter goes before the base fixture takes down what it was made from.
        critter.reset();
        CritterTest::TearDown();
    }

    BodyPart PickAt(PickableGameModel& model, const Vector3& target) const
    {
        // Brings the target to the centre of the screen, so the ray through the centre goes to it.
        // The camera stays there until the next LookAt.
        LookAt(target);
        return model.PickBodyPart(CentreX, CentreY);
    }

    std::unique_ptr<PickableGameModel> critter;
};

TEST_F(PickableGameModelTest, TheBodyPartsTextComesFromTheTextTable)
{
    // Each row is a number, a semicolon and the text, ended by a carriage return. The first row is
    // the head's text and the second the back's.
    folder.Write("common/texts.csv", "110031;Kopf\r110034;Ruecken\r");
    TextManager* texts = TextManager::Instance();
    ASSERT_TRUE(texts->LoadFile("<CP>\\texts.csv"));
    String text;
    PickableGameModel::GetBodyPartText(&text, BodyPart::Head);
    EXPECT_STREQ(text.CStr(), "Kopf");
    PickableGameModel::GetBodyPartText(&text, BodyPart::Back);
    EXPECT_STREQ(text.CStr(), "Ruecken");
    // The text manager is shared, so these rows would still be there for later tests.
    texts->Clear();
}

TEST_F(PickableGameModelTest, EachMaterialNamesItsBodyPart)
{
    EXPECT_EQ(PickAt(*critter, Vector3(0.5f, 0.5f, 0.0f)), BodyPart::Chest);
    EXPECT_EQ(PickAt(*critter, Vector3(0.0f, 3.0f, 0.0f)), BodyPart::Head);
    EXPECT_EQ(PickAt(*critter, Vector3(3.0f, 0.0f, 0.0f)), BodyPart::Nose);
    // This point lies beyond the snout, so the ray meets no mesh.
    EXPECT_EQ(PickAt(*critter, Vector3(5.0f, 0.0f, 0.0f)), Unknown);
}

TEST_F(PickableGameModelTest, AMeshNamedForABodyPartGivesItToAllItsMaterials)
{
    // "LeftEars" holds "Ears": its "ChestA" and "HeadB" boxes are both ears.
    PickableGameModel bunny(NewModel("Bunny"));
    EXPECT_EQ(PickAt(bunny, Vector3(-1.0f, 0.0f, 0.0f)), BodyPart::Ears);
    EXPECT_EQ(PickAt(bunny, Vector3(1.0f, 0.0f, 0.0f)), BodyPart::Ears);
}

TEST_F(PickableGameModelTest, PickingSeesThePoseLastSampled)
{
    critter->PlayAnimation("critter_raise", false, 1.0f);
    // Update samples the pose; the head moves from y 3 to y 5, and its old place is then empty.
    critter->Update(1.0f); // the neck is 2 units up
    EXPECT_EQ(PickAt(*critter, Vector3(0.0f, 5.0f, 0.0f)), BodyPart::Head);
    EXPECT_EQ(PickAt(*critter, Vector3(0.0f, 3.0f, 0.0f)), Unknown);
}

TEST_F(PickableGameModelTest, PickingFollowsTheModelsPlace)
{
    critter->SetTransform(Matrix4::Translation(20.0f, 0.0f, 0.0f));
    // The spot where the head was before the move; the pick has to use the model's new place, 20
    // along x.
    EXPECT_EQ(PickAt(*critter, Vector3(0.0f, 3.0f, 0.0f)), Unknown);
    EXPECT_EQ(PickAt(*critter, Vector3(20.0f, 3.0f, 0.0f)), BodyPart::Head);
}

TEST_F(PickableGameModelTest, MeshesThatAreNotTheFilesHaveNoBodyPart)
{
    // A plain copy of the torso takes the first entry: picking it is no
    // body part, and the head behind it keeps its own.
    Anim::SinewModel* model = NewModel("Critter");
    model->ReplaceMesh(0, model->GetSinewMesh(0)->GetTemplate()->CreateStaticMesh(true, true, true), true);
    PickableGameModel patched(model);
    // The same point gives Chest on an unchanged critter.
    EXPECT_EQ(PickAt(patched, Vector3(0.5f, 0.5f, 0.0f)), Unknown);
    EXPECT_EQ(PickAt(patched, Vector3(0.0f, 3.0f, 0.0f)), BodyPart::Head);
    EXPECT_EQ(PickAt(patched, Vector3(3.0f, 0.0f, 0.0f)), BodyPart::Nose);
}

TEST_F(PickableGameModelTest, AModelWithoutMeshesPicksNothing)
{
    Anim::SinewModel* bare = NewModel("Critter");
    // Removing the first mesh until none is left needs no index that shifts as the list shrinks.
    while (bare->GetMeshCount() > 0)
        bare->RemoveMeshAt(0);
    PickableGameModel model(bare);
    EXPECT_EQ(model.PickBodyPart(CentreX, CentreY), Unknown);
    // With no hit PickSurface leaves both results as they were, so a caller must give them values
    // beforehand.
    Vector3 position(7.0f, 7.0f, 7.0f);
    Vector3 normal(7.0f, 7.0f, 7.0f);
    model.PickSurface(Vector2(CentreX, CentreY), &position, &normal);
    EXPECT_EQ(position, Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(normal, Vector3(7.0f, 7.0f, 7.0f));
}

TEST_F(PickableGameModelTest, MeshBoundsAreWidenedForPicking)
{
    const Mesh* torso = critter->GetModel()->GetMesh(0);
    // The torso's corners lie at 1 on each axis, so the farthest is the square root of 3 away;
    // half as much again gives a radius of about 2.6. The box is then a cube reaching that far
    // each way.
    EXPECT_NEAR(torso->GetSphere().radius, 1.5f * std::sqrt(3.0f), 1e-4f);
    EXPECT_NEAR(torso->GetBounds().max.x, 1.5f * std::sqrt(3.0f), 1e-4f);
    EXPECT_NEAR(torso->GetBounds().min.y, -1.5f * std::sqrt(3.0f), 1e-4f);
    // The skull's box is a cube about the mesh's origin, not about the skull.
    const Mesh* skull = critter->GetModel()->GetMesh(1);
    // The skull's farthest corner is about 3.57 from the mesh's origin, which makes the reach
    // about 5.36. The box therefore goes as far below the origin as above it, although the skull
    // is all above.
    const float reach = 1.5f * Vector3(0.5f, 3.5f, 0.5f).Length();
    EXPECT_NEAR(skull->GetBounds().min.y, -reach, 1e-4f);
    EXPECT_NEAR(skull->GetBounds().max.y, reach, 1e-4f);
}

TEST_F(PickableGameModelTest, SurfacePointsAverageTheRaysThatHit)
{
    // Turned half round: the face the camera sees is the model's +z face,
    // so the answer must be carried into the world.
    critter->SetTransform(Matrix4::RotationY(Pi));
    LookAt(Vector3(0.5f, 0.5f, 0.0f));
    Vector3 position;
    Vector3 normal;
    critter->PickSurface(Vector2(CentreX, CentreY), &position, &normal);
    EXPECT_NEAR(position.x, 0.5f, 1e-3f);
    EXPECT_NEAR(position.y, 0.5f, 1e-3f);
    // On a flat face the offsets of the rays around the centre cancel out, so the average is the
    // point aimed at, on the face at z -1.
    EXPECT_NEAR(position.z, -1.0f, 1e-4f);
    EXPECT_NEAR(normal.x, 0.0f, 1e-5f);
    EXPECT_NEAR(normal.y, 0.0f, 1e-5f);
    // In the model's own space this normal is +z; -1 shows that the half turn was applied to it.
    EXPECT_NEAR(normal.z, -1.0f, 1e-5f);
}

TEST_F(PickableGameModelTest, ASurfaceOnlyTheCentreRayMeetsGivesThatHit)
{
    // The snout is 0.1 wide: the rays 5 pixels aside pass it by.
    critter->SetTransform(Matrix4::Translation(2.0f, 0.0f, 0.0f));
    // The snout, at x 3, now stands at x 5. The aim is slightly off its middle, so the result must
    // be the centre ray's own hit and not the middle of the snout.
    LookAt(Vector3(5.01f, 0.02f, 0.0f));
    Vector3 position;
    Vector3 normal;
    critter->PickSurface(Vector2(CentreX, CentreY), &position, &normal);
    EXPECT_NEAR(position.x, 5.01f, 1e-5f);
    EXPECT_NEAR(position.y, 0.02f, 1e-5f);
    EXPECT_NEAR(position.z, -0.05f, 1e-5f);
    // Rays that hit nothing must not count in the average; if they did, the normal would come out
    // shorter than 1.
    EXPECT_NEAR(normal.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(normal.z, -1.0f, 1e-5f);
}

} // namespace
