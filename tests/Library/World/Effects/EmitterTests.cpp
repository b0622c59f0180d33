// Emitters: each kind's point or value, the factories' answers to unknown
// type numbers, and the wrappers that change kind when the settings do.
#include "Library/World/Effects/BoxEmitter.h"
#include "Library/World/Effects/CircleEmitter.h"
#include "Library/World/Effects/ConstantEmitter.h"
#include "Library/World/Effects/FloatEmitterFactory.h"
#include "Library/World/Effects/GenericFloatEmitter.h"
#include "Library/World/Effects/GenericVectorEmitter.h"
#include "Library/World/Effects/LinearEmitter.h"
#include "Library/World/Effects/PointEmitter.h"
#include "Library/World/Effects/SphereEmitter.h"
#include "Library/World/Effects/VectorEmitterFactory.h"
#include "Support/ConsoleCapture.h"
#include "tests/Library/World/Effects/EffectsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Feeds emitters with queued settings and checks what they emit, then which kind the factories and
// wrappers choose for a type number. Settings are queued under a name, and each Serialize call
// that reads a name uses up one entry, so the queue lengths follow the order of the calls. The
// factories map a number to a kind, and the wrappers rely on that mapping when the number they
// read differs from the emitter they hold.
TEST(Emitters, EachKindEmitsWithinItsShape)
{
    QueuedSerializer settings;
    // One position for each Serialize call below: the sphere, the circle, and the circle again
    // with another plane.
    settings.vectors["Position"] = { Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f) };
    // Only the first two reads need a radius; the third emits the centre, where a radius plays no
    // part.
    settings.floats["radius"] = { 2.0f, 2.0f };
    settings.ints["plane"] = { CircleEmitter::PlaneXZ };
    SphereEmitter sphere;
    sphere.Serialize(settings, "");
    CircleEmitter circle;
    circle.Serialize(settings, "");
    for (int i = 0; i < 50; ++i) {
        Vector3 point;
        sphere.Emit(point);
        // The points lie on the surface, not inside: their distance from the centre is the radius
        // itself.
        EXPECT_NEAR((point - Vector3(1.0f, 2.0f, 3.0f)).Length(), 2.0f, 1e-4f);
        circle.Emit(point);
        EXPECT_FLOAT_EQ(point.y, 2.0f) << "the xz plane";
        EXPECT_NEAR(std::hypot(point.x - 1.0f, point.z - 3.0f), 2.0f, 1e-4f);
    }

    // A plane the editor does not offer emits the centre.
    settings.ints["plane"] = { 5 };
    circle.Serialize(settings, "");
    Vector3 point;
    circle.Emit(point);
    EXPECT_TRUE(point == Vector3(1.0f, 2.0f, 3.0f));

    // The second number is the reach to either side of the first: 4 and 0.1 give 3.9 to 4.1.
    LinearEmitter linear(4.0f, 0.1f);
    for (int i = 0; i < 50; ++i) {
        const float value = linear.Emit();
        EXPECT_TRUE(value >= 3.9f && value <= 4.1f) << value;
    }
}

TEST(Emitters, AnUnknownTypeIsLoggedAndGivesTheFirstKind)
{
    // Must exist before the factories are called, or their messages are not captured.
    ConsoleCapture console;
    const std::unique_ptr<FloatEmitter> floats = FloatEmitterFactory::Create(7);
    const std::unique_ptr<VectorEmitter> vectors = VectorEmitterFactory::Create(-1);
    EXPECT_TRUE(console.Contains("FloatEmitterFactory: illegale type (7)\n"));
    EXPECT_TRUE(console.Contains("VectorEmitterFactory: illegale type (-1)\n"));
    EXPECT_STREQ(floats->GetClassName(), "ConstantEmitter");
    EXPECT_EQ(floats->GetType(), FloatEmitterFactory::Constant);
    EXPECT_STREQ(vectors->GetClassName(), "PointEmitter");
    EXPECT_EQ(VectorEmitterFactory::Create(VectorEmitterFactory::Circle)->GetType(), VectorEmitterFactory::Circle);

    // Replace tells whether the slot took another kind: Linear over Linear gives false, Constant
    // over Linear gives true and leaves the new emitter in the slot.
    std::unique_ptr<FloatEmitter> slot = FloatEmitterFactory::Create(FloatEmitterFactory::Linear);
    EXPECT_FALSE(FloatEmitterFactory::Replace(slot, FloatEmitterFactory::Linear));
    EXPECT_TRUE(FloatEmitterFactory::Replace(slot, FloatEmitterFactory::Constant));
    EXPECT_STREQ(slot->GetClassName(), "ConstantEmitter");
}

// A wrapper writes its emitter's number as "Type" and makes that kind when
// it reads it back: an emitter made in code must carry its own number, or
// its settings read back as another kind and the rest of the block is lost.
TEST(Emitters, EachKindMadeInCodeCarriesItsOwnTypeNumber)
{
    // These are constructed directly, without a factory, so the number has to come from the class
    // itself.
    EXPECT_EQ(ConstantEmitter(2.0f).GetType(), FloatEmitterFactory::Constant);
    EXPECT_EQ(LinearEmitter(5.0f, 1.0f).GetType(), FloatEmitterFactory::Linear);
    EXPECT_EQ(PointEmitter().GetType(), VectorEmitterFactory::Point);
    EXPECT_EQ(BoxEmitter().GetType(), VectorEmitterFactory::Box);
    EXPECT_EQ(SphereEmitter().GetType(), VectorEmitterFactory::Sphere);
    EXPECT_EQ(CircleEmitter().GetType(), VectorEmitterFactory::Circle);
}

TEST(Emitters, AWrapperReadingAnotherTypeTakesThatKindAndSaysItChanged)
{
    GenericVectorEmitter wrapper(VectorEmitterFactory::Create(VectorEmitterFactory::Point));
    QueuedSerializer settings;
    // Two equal entries for two reads: the first turns the point into a sphere, the second finds
    // the sphere already there.
    settings.ints["Type"] = { VectorEmitterFactory::Sphere, VectorEmitterFactory::Sphere };
    settings.floats["radius"] = { 3.0f };
    wrapper.Serialize(settings, "position");
    EXPECT_STREQ(wrapper.GetEmitter()->GetClassName(), "SphereEmitter");
    EXPECT_NE(std::find(settings.options.begin(), settings.options.end(), "changed"), settings.options.end());
    Vector3 point;
    wrapper.Emit(point);
    // No position is queued, so the centre stays at the origin and the point's length equals the
    // radius of 3.
    EXPECT_NEAR(point.Length(), 3.0f, 1e-4f) << "the new emitter read its own settings";

    // Without this the "changed" left by the first read would be found again after the second.
    settings.options.clear();
    wrapper.Serialize(settings, "position");
    EXPECT_EQ(std::find(settings.options.begin(), settings.options.end(), "changed"), settings.options.end());

    GenericFloatEmitter floats(FloatEmitterFactory::Create(FloatEmitterFactory::Constant));
    settings.ints["Type"] = { FloatEmitterFactory::Linear };
    floats.Serialize(settings, "lifeTime");
    EXPECT_STREQ(floats.GetEmitter()->GetClassName(), "LinearEmitter");
}

} // namespace
