// The particle system: when particles are emitted and lost, how they age
// and take their colours, where their quads are drawn, and what reading
// settings does to a running system.
#include "Library/World/Effects/ConstantEmitter.h"
#include "Library/World/Effects/ParticleSystem.h"
#include "Support/ConsoleCapture.h"
#include "tests/Library/Core/Math/MathExpectations.h"
#include "tests/Library/World/Effects/EffectsFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

class ParticleSystemTest : public EffectsTest
{
protected:
    // A started system whose particles live the given seconds and do not
    // move, spin or grow.
    static std::unique_ptr<ParticleSystem> Started(int maxParticles, float life)
    {
        auto system = std::make_unique<ParticleSystem>(maxParticles, "");
        system->LifeTimeEmitter().SetEmitter(std::make_unique<ConstantEmitter>(life));
        system->AngleEmitter().SetEmitter(std::make_unique<ConstantEmitter>(0.0f));
        system->DeltaSizeEmitter().SetEmitter(std::make_unique<ConstantEmitter>(0.0f));
        system->SetGravity(Vector3(0.0f, 0.0f, 0.0f));
        system->Init();
        return system;
    }
};

TEST_F(ParticleSystemTest, AParticleIsEmittedAtOnceThenAboutEveryFifthOfASecond)
{
    const auto system = Started(50, 100.0f);
    system->SetGenerateParticles(true);
    std::vector<int> emittedAt;
    for (int step = 1; step <= 72; ++step) {
        const int before = system->GetLiveCount();
        system->Update(1.0f / 60.0f);
        if (system->GetLiveCount() > before)
            emittedAt.push_back(step);
    }
    ASSERT_EQ(emittedAt.size(), 6u);
    EXPECT_EQ(emittedAt.front(), 1);
    for (size_t i = 1; i < emittedAt.size(); ++i)
        EXPECT_NEAR(emittedAt[i] - emittedAt[i - 1], 12, 1) << "emission " << i;
}

TEST_F(ParticleSystemTest, AFullPoolLosesEmissionsAndNoRateEmitsMoreThanItHasFree)
{
    const auto system = Started(3, 1.0f);
    system->SetGenerateParticles(true);
    system->SetEmissionRate(1000.0f);
    for (int step = 0; step < 10; ++step) {
        system->Update(1.0f / 60.0f);
        EXPECT_LE(system->GetLiveCount(), 3);
    }
    EXPECT_EQ(system->GetLiveCount(), 3);

    // An endless rate fills the pool once per update and leaves the next
    // updates able to emit again once particles die.
    system->SetEmissionRate(std::numeric_limits<float>::infinity());
    system->Update(0.5f);
    EXPECT_EQ(system->GetLiveCount(), 3);
    system->Update(0.6f);
    EXPECT_EQ(system->GetLiveCount(), 0) << "emission comes before ageing";
    system->Update(0.01f);
    EXPECT_EQ(system->GetLiveCount(), 3);
}

TEST_F(ParticleSystemTest, ALifeOfNoneMakesNoVisibleParticle)
{
    const auto system = Started(4, 0.0f);
    EXPECT_EQ(system->Spawn(), nullptr);
    EXPECT_EQ(system->GetLiveCount(), 1) << "the record waits for the next update";
    system->Render();
    EXPECT_TRUE(Draws().empty());
    system->Update(0.1f);
    EXPECT_EQ(system->GetLiveCount(), 0);
    EXPECT_EQ(system->GetFirstLive(), nullptr);
}

TEST_F(ParticleSystemTest, AParticleTakesItsColourByTheShareOfLifeLeftAndDiesAtTheEnd)
{
    const auto system = Started(1, 2.0f);
    const Particle* particle = system->Spawn();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(ParticleSystem::ColorEntry(*particle), 255);
    for (const int entry : { 191, 127, 63 }) {
        system->Update(0.5f);
        ASSERT_EQ(system->GetLiveCount(), 1);
        EXPECT_EQ(ParticleSystem::ColorEntry(*particle), entry);
    }
    system->Update(0.5f);
    EXPECT_EQ(system->GetLiveCount(), 0);
}

TEST_F(ParticleSystemTest, TheColourTableFadesInHoldsThenFadesOut)
{
    const auto system = Started(1, 1.0f);
    system->SetFadeColors(Color(1.0f, 0.0f, 0.0f, 0.0f), Color(0.0f, 1.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f),
        Color(0.0f, 0.0f, 0.0f, 0.0f));
    system->SetFadeTimeFactors(0.2f, 0.3f);
    // Channels as bytes, within one of the expected (the table truncates).
    const auto expectBytes = [&](int entry, std::vector<int> expected) {
        const Color& c = system->GetTableColor(entry);
        const float actual[4] = { c.r, c.g, c.b, c.a };
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(actual[i] * 255.0f, float(expected[size_t(i)]), 1.01f) << "entry " << entry << " channel " << i;
    };
    expectBytes(255, { 255, 0, 0, 0 }); // born with the fade-in's first colour
    expectBytes(230, { 130, 125, 0, 125 }); // a tenth of its life: half way through the fade-in
    expectBytes(204, { 0, 255, 0, 255 }); // a fifth: the fade-in's last colour
    expectBytes(77, { 0, 1, 254, 255 }); // just short of 70 %: almost the fade-out's first
    expectBytes(0, { 0, 0, 0, 0 }); // dies with the fade-out's last colour
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmittedOnlyInWorldSpace)
{
    for (const bool absolute : { true, false }) {
        const auto system = Started(1, 10.0f);
        system->SetAbsolutePosition(absolute);
        system->SizeEmitter().SetEmitter(std::make_unique<ConstantEmitter>(0.5f));
        system->SetTransform(Matrix4::Translation(1.0f, 0.0f, 0.0f));
        ASSERT_NE(system->Spawn(), nullptr);
        system->SetTransform(Matrix4::Translation(5.0f, 0.0f, 0.0f));
        Null().ClearCalls();
        system->Render();
        ASSERT_EQ(Draws().size(), 1u);
        EXPECT_EQ(Draws()[0][5], 2u) << "one quad, two triangles";
        // The view is the identity: right is x, up is y; corners at c + A,
        // c + B, c - A, c - B.
        const float x = absolute ? 1.0f : 5.0f;
        const std::vector<BillboardVertex> quad = Vertices(*system->GetMesh(), 4);
        ExpectNear(quad[0].position, Vector3(x + 0.5f, 0.0f, 0.0f));
        ExpectNear(quad[1].position, Vector3(x, 0.5f, 0.0f));
        ExpectNear(quad[2].position, Vector3(x - 0.5f, 0.0f, 0.0f));
        ExpectNear(quad[3].position, Vector3(x, -0.5f, 0.0f));
        EXPECT_EQ(quad[2].texCoord.x, 1.0f);
        EXPECT_EQ(quad[0].color, PackArgb(system->GetTableColor(255)));
    }
}

TEST_F(ParticleSystemTest, DrawingLeavesTheRenderStatesAsItFoundThem)
{
    const auto system = Started(2, 10.0f);
    system->Spawn();
    graphics->SetRenderState(RenderState(RenderStateId::DepthWrite, RenderValue::On));
    graphics->SetRenderState(RenderState(RenderStateId::AlphaBlend, RenderValue::Off));
    system->Render();
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::DepthWrite).value, uint32_t(RenderValue::On));
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::AlphaBlend).value, uint32_t(RenderValue::Off));
    EXPECT_EQ(system->GetRenderStates().GetValue(RenderStateId::DepthWrite), uint32_t(RenderValue::Off));
    EXPECT_EQ(system->GetRenderStates().GetValue(RenderStateId::SourceBlend), uint32_t(RenderValue::BlendSourceAlpha));
}

TEST_F(ParticleSystemTest, ReadingSettingsStartsAgainWithinThePoolsCap)
{
    const auto system = Started(5, 10.0f);
    system->Spawn();
    system->Spawn();
    QueuedSerializer settings;
    settings.ints["maxParticles"] = { 100000 };
    ConsoleCapture console;
    system->Serialize(settings, "smoke");
    EXPECT_TRUE(console.Contains("ParticleSystem: maxParticles 100000 is more than 16383, using 16383\n"));
    EXPECT_EQ(system->GetMaxParticles(), ParticleSystem::MaxParticleCap);
    EXPECT_EQ(system->GetLiveCount(), 0) << "reading settings removes the live particles";
    EXPECT_TRUE(system->IsInitialised());

    // A pool of none is started but never updates or draws.
    settings.ints["maxParticles"] = { -4 };
    system->Serialize(settings, "smoke");
    EXPECT_TRUE(system->IsInitialised());
    system->SetGenerateParticles(true);
    system->Update(1.0f);
    EXPECT_EQ(system->Spawn(), nullptr);
    EXPECT_EQ(system->GetLiveCount(), 0);
}

} // namespace
