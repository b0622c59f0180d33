// A particle effect placed in a level: it takes the element's place, runs
// and draws with the transparent elements, and nothing collides with it.
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Ray.h"
#include "Library/World/Effects/ConstantEmitter.h"
#include "Library/World/TerrainParticles.h"
#include "Support/QueuedSerializer.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Loads a level with one smoking chimney and checks how its particle system follows, draws and
// stays out of collisions. LoadChimney sets up the particles on the level text's element, which is
// written to a file and read back, so the element the tests receive is a different object from the
// one configured. The drawing test must set the camera with LookFromFront before Update, which
// both emits particles and fills the transparent list that RenderTransparent draws.
class TerrainParticlesTest : public TerrainTest
{
protected:
    // "Chimney" of the level, a box with a collision sphere, smoking: eight
    // long-lived particles at ten a second.
    TerrainParticles* LoadChimney(const Vector3& position)
    {
        ArchetypeModel chimney("Chimney");
        chimney.Lod("ChimneyL0");
        // Gives the archetype a real collision shape. Without it the collision test would pass for
        // any element.
        chimney.Bone("COL_Sphere", Vector3()).Float("RADIUS", 2.0f);
        Save(chimney, "Chimney");
        Kit::LevelText level;
        // Casting to a reference throws if the level text made another type, so a wrong class name
        // ends the test here and not with a null pointer later.
        auto& element = dynamic_cast<TerrainParticles&>(level.Add("TerrainParticles", "Smoke", "Chimney", position));
        ParticleSystem& particles = element.GetParticles();
        particles.SetMaxParticles(8);
        particles.SetEmissionRate(10.0f);
        particles.SetGenerateParticles(true);
        LoadLevel(level);
        TerrainParticles* smoke = Find<TerrainParticles>("Smoke");
        // Set on the loaded element and not through the file. A life of 100 seconds outlasts the
        // updates of the tests, so no particle dies while it is being counted. If the element
        // wasn't found, null goes back for the caller to assert on.
        if (smoke != nullptr)
            smoke->GetParticles().LifeTimeEmitter().SetEmitter(std::make_unique<ConstantEmitter>(100.0f));
        return smoke;
    }

    // The camera at (0, 2, -20) looking at the origin.
    static void LookFromFront()
    {
        GraphicsManager* graphics = GraphicsManager::Instance();
        graphics->SetMatrix(
            Matrix4::LookAt(Vector3(0.0f, 2.0f, -20.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)),
            MatrixStack::View);
        graphics->SetMatrix(Matrix4::PerspectiveFov(1.5f, 1.0f, 0.5f, 5000.0f, true), MatrixStack::Projection);
    }
};

TEST_F(TerrainParticlesTest, TheSmokeRisesWhereTheElementStandsAndIsDrawnWithTheTransparentElements)
{
    TerrainParticles* smoke = LoadChimney(Vector3(1.0f, 0.0f, 2.0f));
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->GetParticles().GetMaxParticles(), 8) << "the particles were read with the element";
    EXPECT_TRUE(*smoke->GetParticles().GetTransform() == Matrix4::Translation(1.0f, 0.0f, 2.0f));

    LookFromFront();
    // Half a second at ten a second makes about five particles, below the limit of eight, so there
    // is something to draw.
    manager->Update(0.5f);
    ASSERT_EQ(manager->GetTransparentCount(), 1) << "always blended";
    EXPECT_EQ(manager->GetTransparent(0), smoke);
    EXPECT_GT(smoke->GetParticles().GetLiveCount(), 0);
    const size_t before = Draws().size();
    manager->RenderTransparent();
    EXPECT_EQ(Draws().size(), before + 2) << "the chimney's mesh, then one draw of every quad";

    // Moved by the editor: the system follows at the next update.
    smoke->SetTransform(Matrix4::Translation(4.0f, 0.0f, 2.0f));
    // SetTransform alone isn't relied on to move the particles; the element's Update is what must
    // bring their transform into line.
    smoke->Update(0.1f);
    EXPECT_TRUE(*smoke->GetParticles().GetTransform() == Matrix4::Translation(4.0f, 0.0f, 2.0f));
}

TEST_F(TerrainParticlesTest, NothingCollidesWithTheSmokeWhateverItsArchetypesShapes)
{
    TerrainParticles* smoke = LoadChimney(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(smoke, nullptr);
    // The archetype's sphere has radius 1 around the origin. This sphere overlaps it and the ray
    // below runs from x = -5 to 5 straight through it, so an ordinary element would be hit by
    // both.
    const Sphere inside(Vector3(0.0f, 0.5f, 0.0f), 1.0f);
    std::vector<CollisionContact> contacts;
    CollisionContact hit;
    const Ray through(Vector3(-5.0f, 0.5f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 10.0f);
    EXPECT_FALSE(smoke->IntersectsSphere(inside));
    EXPECT_FALSE(smoke->CollideSphere(inside, contacts));
    EXPECT_FALSE(smoke->CollideShape(Capsule2D(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), 0.5f, 0.5f), contacts));
    EXPECT_FALSE(smoke->IntersectsRay(through));
    EXPECT_FALSE(smoke->IntersectRay(through, hit));
    EXPECT_FALSE(smoke->ContainsPoint(Vector3(0.0f, 0.5f, 0.0f)));
    // The collide calls must not only return false but also append nothing, as callers may gather
    // contacts from several elements in one vector.
    EXPECT_TRUE(contacts.empty());
}

} // namespace
