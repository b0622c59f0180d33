// The particle element: made by its class name, run only at the engine's
// quality level or above, drawn only while visible, and placed by the
// system's transform.
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/World/Effects/ConstantEmitter.h"
#include "Library/World/Effects/GeParticleSystem.h"
#include "tests/Library/World/Effects/EffectsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Makes a particle element through the element factory, steps it by hand, and judges it by its
// live particles and the draw calls the null device recorded. Element() does the set-up for both
// tests, which then call Update before Render, since a system without live particles has nothing
// to draw. The engine's quality is shared by the whole process, so TearDown sets it back to high
// for the tests that follow.
class GeParticleSystemTest : public EffectsTest
{
protected:
    void TearDown() override
    {
        CommonSettings::Instance()->SetQuality(CommonSettings::QualityHigh);
        EffectsTest::TearDown();
    }

    // A "GeParticleSystem" of that quality emitting ten long-lived
    // particles a second.
    static std::unique_ptr<GeParticleSystem> Element(int quality)
    {
        std::unique_ptr<GameElementBase> made(GameElementFactory::Instance()->Create("GeParticleSystem", true));
        // Ownership passes from the base pointer to one of the element's own type, which the tests
        // need to reach its particle system.
        auto element = std::unique_ptr<GeParticleSystem>(dynamic_cast<GeParticleSystem*>(made.release()));
        QueuedSerializer settings;
        settings.ints["quality"] = { quality };
        settings.ints["maxParticles"] = { 8 };
        settings.floats["emitter"] = { 10.0f };
        element->Serialize(settings, "chimney");
        ParticleSystem* system = element->GetParticleSystem();
        // Set after Serialize so that reading the settings cannot replace it; 100 seconds far
        // outlasts the half second step.
        system->LifeTimeEmitter().SetEmitter(std::make_unique<ConstantEmitter>(100.0f));
        system->SetGenerateParticles(true);
        return element;
    }
};

TEST_F(GeParticleSystemTest, AnElementAboveTheEnginesQualityNeitherUpdatesNorDraws)
{
    CommonSettings::Instance()->SetQuality(CommonSettings::QualityMedium);
    for (const int quality : { 0, 1, 2 }) {
        const auto element = Element(quality);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->IsLateRender()) << "drawn in the second element pass";
        // Drops the calls of the previous round, so the count below is this element's alone.
        Null().ClearCalls();
        element->Update(0.5f);
        element->Render();
        // Medium stands at 1, so qualities 0 and 1 run and 2 does not.
        const bool runs = quality <= 1;
        EXPECT_EQ(element->GetParticleSystem()->GetLiveCount() > 0, runs) << "quality " << quality;
        EXPECT_EQ(Draws().size(), runs ? 1u : 0u) << "quality " << quality;
    }
}

TEST_F(GeParticleSystemTest, AHiddenElementKeepsSimulatingButDrawsNothing)
{
    const auto element = Element(0);
    // Clears the visible bit alone and keeps the other flags.
    element->SetStatusFlags(element->GetStatusFlags() & ~GeParticleSystem::VisibleStatusBit);
    element->Update(0.5f);
    element->Render();
    EXPECT_GT(element->GetParticleSystem()->GetLiveCount(), 0);
    EXPECT_TRUE(Draws().empty());

    const Matrix4 moved = Matrix4::Translation(3.0f, 0.0f, 0.0f);
    element->SetTransform(moved);
    EXPECT_TRUE(*element->GetParticleSystem()->GetTransform() == moved) << "the element's place is the system's";
}

} // namespace
